// The peer of the main window for dornvale-screen-bench: the directory window built the
// usual way, a QTableView over a QSqlQueryModel on an in-memory SQLite database that holds
// the same rows, with the same keys:
//   F5   every residential subscriber,   F6   every organization line,
//   F3   a search dialog with phone, first-name and patronymic initials and surname fields
//        (in that order, as ours); Enter lists the subscribers whose fields hold the texts
//        (GLOB '*TEXT*', upper case; an initial GLOB 'T') or, when none matches, the
//        organizations whose phone holds the phone's text, as the program's own fallback
//        searches the other table by the phone alone.
// The rows are the grid's texts, made by the core (phones with dashes); the view's row
// header stands for the "№ п/п" column, and the status bar shows the list's size.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStatusBar>
#include <QTableView>
#include <cstdio>
#include <span>

#include "data/LoadDataBase.h"
#include "view/CellText.h"
#include "view/ResultList.h"

namespace {

using namespace dornvale;

QString text(const Cp1251String& cell) {
    return QString::fromStdString(cp1251ToUtf8(cell));
}

bool run(QSqlQuery& query) {
    if (query.exec()) return true;
    std::fprintf(stderr, "peer: %s\n", qPrintable(query.lastError().text()));
    return false;
}

// kv(tel, fio, town, address, fam, i, o, phone) and org(tel, name, dept, town, address,
// phone): the grid's texts of every record in table order, then the fields searched (names
// in upper case, the phone's digits).
bool load(const Directory& dir) {
    QSqlQuery query;
    if (!query.exec(QStringLiteral("CREATE TABLE kv(tel, fio, town, address, fam, i, o, phone)")) ||
        !query.exec(QStringLiteral("CREATE TABLE org(tel, name, dept, town, address, phone)")))
        return false;
    QSqlDatabase::database().transaction();
    ResultList list;
    list.AKVShowAllBaseExecute();
    auto upper = [](std::string_view cp1251) {
        return QString::fromStdString(cp1251ToUtf8(cp1251)).toUpper();
    };
    query.prepare(QStringLiteral("INSERT INTO kv VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int row = 1; row <= list.ResultCount(); ++row) {
        for (int column = 1; column <= 4; ++column)
            query.addBindValue(text(GetCellText(dir, list, true, column, row)));
        const TKVBase k = dir.KVBase[list.entry(row)];
        query.addBindValue(upper(k.FAM));
        query.addBindValue(upper(std::string_view(&k.I, 1)));
        query.addBindValue(upper(std::string_view(&k.O, 1)));
        query.addBindValue(QString::fromStdString(std::string(k.TEL)));
        if (!run(query)) return false;
    }
    list.AORGShowAllBaseExecute();
    query.prepare(QStringLiteral("INSERT INTO org VALUES(?, ?, ?, ?, ?, ?)"));
    for (int row = 1; row <= list.ResultCount(); ++row) {
        for (int column = 1; column <= 5; ++column)
            query.addBindValue(text(GetCellText(dir, list, true, column, row)));
        query.addBindValue(QString::fromStdString(std::string(dir.ORGBase[list.entry(row)].TEL)));
        if (!run(query)) return false;
    }
    return QSqlDatabase::database().commit();
}

const QString kKVColumns = QStringLiteral(
    "SELECT tel AS \"Телефон\", fio AS \"ФИО\", town AS \"Населенный пункт\", "
    "address AS \"Адрес\" FROM kv");
const QString kORGColumns = QStringLiteral(
    "SELECT tel AS \"Телефон\", name AS \"Организация\", dept AS \"Отдел\", "
    "town AS \"Населенный пункт\", address AS \"Адрес\" FROM org");

class SearchDialog : public QDialog {
public:
    explicit SearchDialog(QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Поиск"));
        auto* layout = new QFormLayout(this);
        auto field = [&](const QString& label, int length) {
            auto* edit = new QLineEdit(this);
            if (length) edit->setMaxLength(length);
            layout->addRow(label, edit);
            return edit;
        };
        phone = field(QStringLiteral("Телефон"), 0);
        first = field(QStringLiteral("И"), 1);
        patronymic = field(QStringLiteral("О"), 1);
        surname = field(QStringLiteral("Фамилия"), 0);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QLineEdit *phone, *first, *patronymic, *surname;
};

class PeerWindow : public QMainWindow {
public:
    PeerWindow() {
        setWindowTitle(QStringLiteral("Телефонный справочник"));
        view_.setModel(&model_);
        view_.setSelectionBehavior(QAbstractItemView::SelectRows);
        view_.setEditTriggers(QAbstractItemView::NoEditTriggers);
        view_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view_.verticalHeader()->setDefaultSectionSize(20);
        setCentralWidget(&view_);
        statusBar()->addWidget(&count_);

        QMenu* menu = menuBar()->addMenu(QStringLiteral("Операции"));
        addCommand(menu, QStringLiteral("Поиск"), Qt::Key_F3, [this] { search(); });
        addCommand(menu, QStringLiteral("Все частные абоненты"), Qt::Key_F5,
                   [this] { showList({}, kKVColumns, QStringLiteral("kv"), true); });
        addCommand(menu, QStringLiteral("Все организации"), Qt::Key_F6,
                   [this] { showList({}, kORGColumns, QStringLiteral("org"), false); });
    }

private:
    template <typename F>
    void addCommand(QMenu* menu, const QString& name, int key, F f) {
        QAction* action = menu->addAction(name);
        action->setShortcut(QKeySequence(key));
        connect(action, &QAction::triggered, this, f);
    }

    // A condition per filled field: " WHERE a GLOB ? AND b GLOB ?" and its patterns.
    struct Where {
        QString sql;
        QStringList patterns;
        void add(const char* column, const QString& pattern) {
            sql += (sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                   QLatin1String(column) + QStringLiteral(" GLOB ?");
            patterns << pattern;
        }
        void contains(const char* column, const QString& typed) {
            if (!typed.isEmpty())
                add(column, QLatin1Char('*') + typed.toUpper() + QLatin1Char('*'));
        }
    };

    void search() {
        if (!dialog_) dialog_ = new SearchDialog(this);
        if (dialog_->exec() != QDialog::Accepted) return;
        Where kv;
        kv.contains("fam", dialog_->surname->text());
        if (!dialog_->first->text().isEmpty()) kv.add("i", dialog_->first->text().toUpper());
        if (!dialog_->patronymic->text().isEmpty())
            kv.add("o", dialog_->patronymic->text().toUpper());
        kv.contains("phone", dialog_->phone->text());
        if (showList(kv, kKVColumns, QStringLiteral("kv"), true) > 0) return;
        Where org;
        org.contains("phone", dialog_->phone->text());
        showList(org, kORGColumns, QStringLiteral("org"), false);
    }

    // The rows of `table` that meet `where`; returns 0 when there is none.
    int showList(const Where& where, const QString& columns, const QString& table, bool kv) {
        QSqlQuery query;
        query.prepare(columns + where.sql);
        for (const QString& p : where.patterns) query.addBindValue(p);
        if (!run(query)) return 0;
        QSqlQuery count;
        count.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + table + where.sql);
        for (const QString& p : where.patterns) count.addBindValue(p);
        showList(std::move(query), std::move(count), kv);
        return model_.rowCount();
    }

    // The list in the grid with the table's column widths, its size in the status bar.
    void showList(QSqlQuery&& query, QSqlQuery&& count, bool kv) {
        model_.setQuery(std::move(query));
        const std::span<const std::int16_t> widths =
            DefaultColumnWidths(kv ? kResidentialBase : kOrganizationBase);
        for (std::size_t c = 1; c < widths.size(); ++c)
            view_.setColumnWidth(static_cast<int>(c - 1), widths[c]);
        if (run(count) && count.next())
            count_.setText((kv ? QStringLiteral("Абонентов: ") : QStringLiteral("Организаций: ")) +
                           count.value(0).toString());
    }

    QSqlQueryModel model_;
    QTableView view_;
    QLabel count_;
    SearchDialog* dialog_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open() || !load(LoadDataBase(ResourceSet::embedded(), nullptr))) {
        std::fprintf(stderr, "peer: the database could not be built\n");
        return 1;
    }
    PeerWindow window;
    window.move(0, 0);
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
