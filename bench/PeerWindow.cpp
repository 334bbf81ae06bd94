// The peer of the main window for dornvale-screen-bench: the directory window built the
// usual way, a QTableView over a QSqlQueryModel on an in-memory SQLite database that holds
// the same rows, with the same keys:
//   F5   every residential subscriber,   F6   every organization line,
//   F3   a search dialog with a surname field; Enter lists the subscribers whose surname
//        holds the text (GLOB '*TEXT*', upper case) or, when none has it, every organization,
//        as the program's own fallback does for a surname alone.
// The rows are the grid's texts, made by the core (phones with dashes); the view's row
// header stands for the "№ п/п" column, and the status bar shows the list's size.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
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
#include <QVBoxLayout>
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

// kv(tel, fio, town, address, fam) and org(tel, name, dept, town, address): the grid's
// texts of every record in table order, and the surname in upper case for the search.
bool load(const Directory& dir) {
    QSqlQuery query;
    if (!query.exec(QStringLiteral("CREATE TABLE kv(tel, fio, town, address, fam)")) ||
        !query.exec(QStringLiteral("CREATE TABLE org(tel, name, dept, town, address)")))
        return false;
    QSqlDatabase::database().transaction();
    ResultList list;
    list.AKVShowAllBaseExecute();
    query.prepare(QStringLiteral("INSERT INTO kv VALUES(?, ?, ?, ?, ?)"));
    for (int row = 1; row <= list.ResultCount(); ++row) {
        for (int column = 1; column <= 4; ++column)
            query.addBindValue(text(GetCellText(dir, list, true, column, row)));
        query.addBindValue(
            QString::fromStdString(cp1251ToUtf8(dir.KVBase[list.entry(row)].FAM)).toUpper());
        if (!run(query)) return false;
    }
    list.AORGShowAllBaseExecute();
    query.prepare(QStringLiteral("INSERT INTO org VALUES(?, ?, ?, ?, ?)"));
    for (int row = 1; row <= list.ResultCount(); ++row) {
        for (int column = 1; column <= 5; ++column)
            query.addBindValue(text(GetCellText(dir, list, true, column, row)));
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
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Фамилия"), this));
        surname = new QLineEdit(this);
        layout->addWidget(surname);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QLineEdit* surname;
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
        addCommand(menu, QStringLiteral("Все частные абоненты"), Qt::Key_F5, [this] {
            QSqlQuery query(kKVColumns);
            showList(std::move(query), QStringLiteral("SELECT COUNT(*) FROM kv"), {}, true);
        });
        addCommand(menu, QStringLiteral("Все организации"), Qt::Key_F6, [this] { showAllORG(); });
    }

private:
    template <typename F>
    void addCommand(QMenu* menu, const QString& name, int key, F f) {
        QAction* action = menu->addAction(name);
        action->setShortcut(QKeySequence(key));
        connect(action, &QAction::triggered, this, f);
    }

    void showAllORG() {
        QSqlQuery query(kORGColumns);
        showList(std::move(query), QStringLiteral("SELECT COUNT(*) FROM org"), {}, false);
    }

    void search() {
        if (!dialog_) dialog_ = new SearchDialog(this);
        if (dialog_->exec() != QDialog::Accepted) return;
        const QString pattern =
            QLatin1Char('*') + dialog_->surname->text().toUpper() + QLatin1Char('*');
        QSqlQuery query;
        query.prepare(kKVColumns + QStringLiteral(" WHERE fam GLOB ?"));
        query.addBindValue(pattern);
        if (!run(query)) return;
        showList(std::move(query), QStringLiteral("SELECT COUNT(*) FROM kv WHERE fam GLOB ?"),
                 pattern, true);
        if (model_.rowCount() == 0) showAllORG();
    }

    // The list in the grid with the table's column widths, its size in the status bar.
    void showList(QSqlQuery&& query, const QString& countSql, const QString& pattern, bool kv) {
        model_.setQuery(std::move(query));
        const std::span<const std::int16_t> widths =
            DefaultColumnWidths(kv ? kResidentialBase : kOrganizationBase);
        for (std::size_t c = 1; c < widths.size(); ++c)
            view_.setColumnWidth(static_cast<int>(c - 1), widths[c]);
        QSqlQuery count;
        count.prepare(countSql);
        if (!pattern.isEmpty()) count.addBindValue(pattern);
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
