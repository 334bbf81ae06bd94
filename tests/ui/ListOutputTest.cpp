// Saving and printing the list the grid shows: the file dialog's choices, a failed write
// reported with its reason and nothing left behind, and the printed pages read back as text.
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include "app/dialogs/MessageUnit.h"
#include "app/mainwindow/ListPrinter.h"
#include "app/mainwindow/ListSaver.h"
#include "app/mainwindow/MainUnit.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

// An unreadable file gives an empty string, so the later comparisons fail instead of the test
// crashing.
QString readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The pages of a PDF as text, one string per page.
QStringList pdfPages(const QString& pdf) {
    QProcess p;
    // With -layout and "-" as output, pdftotext writes the text to standard output with pages
    // parted by form feeds.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Returns an empty list when pdftotext takes longer than 60 seconds or exits with an error.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The text ends with a form feed, which leaves an empty last piece; it is dropped so there is
    // one string per page.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

}  // namespace

class ListOutputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::setUpApplication();
        // Fails the run at the start when pdftotext is not on the path, before any print test
        // depends on it.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils) is missing: run scripts/install-deps");
    }

    void init() {
        w = std::make_unique<TfrmMain>();
        w->setDirectory(test::shippedDirectory());
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        grid = w->findChild<QTableView*>(QStringLiteral("dgTable"));
        QVERIFY(grid);
    }
    void cleanup() { w.reset(); }

    // A .csv or .tsv ending wins over the chosen type in any letter case; with another ending or
    // none the chosen type decides, so "a.txt" with tsv chosen gives tsv.
    void theFileTypeFollowsTheNameThenTheChosenType_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tsvChosen");
        QTest::addColumn<bool>("tsv");
        QTest::newRow("csv name, tsv type") << "a.csv" << true << false;
        QTest::newRow("tsv name in capitals") << "a.TSV" << false << true;
        QTest::newRow("other name, tsv type") << "a.txt" << true << true;
        QTest::newRow("no ending, csv type") << "a" << false << false;
    }
    void theFileTypeFollowsTheNameThenTheChosenType() {
        QFETCH(QString, name);
        QFETCH(bool, tsvChosen);
        QFETCH(bool, tsv);
        const ListFormat chosen = tsvChosen ? ListFormat::kTsv : ListFormat::kCsv;
        QCOMPARE(ChosenListFormat(name, chosen) == ListFormat::kTsv, tsv);
    }

    void theDialogSavesTheListInTheChosenType() {
        QTemporaryDir dir;
        w->resultList().AORGShowAllBaseExecute();
        bool sawDialog = false;
        // The timer fires inside the file dialog's modal loop while SaveListAs blocks, and acts
        // there as a user would.
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            sawDialog = true;
            QCOMPARE(d->nameFilters().size(), 2);
            // The type as a user picks it, then a name without an ending.
            auto* type = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(type);
            // One step down in the type box picks the second filter, the tsv one.
            QTest::keyClick(type, Qt::Key_Down);
            QVERIFY(d->selectedNameFilter().contains(QStringLiteral("*.tsv")));
            d->setDirectory(dir.path());
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            // The name has no ending, so the saved file must be "список.tsv", its ending taken
            // from the chosen type.
            name->setText(QStringLiteral("список"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(
            SaveListAs(*w, *test::shippedDirectory(), w->resultList(), true, *w->MessageForm()));
        QVERIFY(sawDialog);
        const QStringList lines = readAll(dir.filePath(QStringLiteral("список.tsv")))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // SkipEmptyParts drops the piece after the last newline, leaving 9956 data lines plus the
        // caption line.
        QCOMPARE(lines.size(), 9956 + 1);
        QCOMPARE(lines.front(), QStringLiteral("№ п/п\tТелефон\tОрганизация\tОтдел\tНаселенный "
                                               "пункт\tАдрес"));
        // The phone in the first data line still holds its dashes.
        QVERIFY(lines.at(1).section(QLatin1Char('\t'), 1, 1).contains(QLatin1Char('-')));
    }

    void aFailedWriteSaysWhyAndLeavesNothing() {
        QTemporaryDir dir;
        // A folder named like a csv file, so the target path exists but cannot be written as a
        // file.
        const QString folder = dir.filePath(QStringLiteral("папка.csv"));
        QVERIFY(QDir().mkdir(folder));
        w->resultList().AKVShowAllBaseExecute();
        QString said;
        // Collects every label's text from the message form and answers true to close it.
        TMessageForm::setNextAnswer([&](TMessageForm& form) {
            for (QLabel* l : form.findChildren<QLabel*>()) said += l->text();
            return true;
        });
        QVERIFY(!SaveListToFile(folder, ListFormat::kCsv, *test::shippedDirectory(),
                                w->resultList(), true, *w->MessageForm()));
        QVERIFY2(said.contains(QStringLiteral("это папка, а не файл")), qPrintable(said));
        // The temporary folder holds only the folder made above, and that folder stays empty: no
        // partial file is left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("папка.csv")});
        QVERIFY(QDir(folder).isEmpty());
    }

    void theOrganizationListPrintsToPdfWithItsHeaderAndPageNumbers() {
        w->resultList().AORGShowAllBaseExecute();
        // A hidden column is not printed.
        grid->hideColumn(3);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("org.pdf")));
        // A fixed date keeps the expected header text the same on every run.
        const QString header = ListHeaderLine(Table::Organization, 9956, QDate(2026, 12, 13));
        QCOMPARE(header, QStringLiteral("Телефоны организаций — Абонентов: 9956 — 13.12.2026"));
        // PrintList returns the number of pages it laid out; this list must need more than one.
        const int pages = PrintList(printer, *grid, w->resultList().ResultCount(), header);
        QVERIFY(pages > 1);

        const QStringList text = pdfPages(printer.outputFileName());
        QCOMPARE(text.size(), pages);
        const auto cellOf = [this](int row, int column) {
            return grid->model()->index(row, column).data().toString();
        };
        for (int p = 0; p < pages; ++p) {
            const QString& page = text.at(p);
            QVERIFY2(page.contains(header), qPrintable(page.left(300)));
            // Every caption whole, also over a narrow column.
            QVERIFY(page.contains(QStringLiteral("№ п/п")));
            QVERIFY(page.contains(QStringLiteral("Организация")));
            // Column 3 was hidden, so its caption must appear on no page.
            QVERIFY(!page.contains(QStringLiteral("Отдел")));
            QVERIFY(page.contains(QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages)));
        }
        // Rows in the list's order, the first on the first page, the last on the last.
        QVERIFY(text.front().contains(cellOf(0, 1)));
        // Row 9955 is the list's last, and its phone and row number 9956 must both be on the final
        // page.
        QVERIFY(text.back().contains(cellOf(9955, 1)));
        QVERIFY(text.back().contains(QStringLiteral("9956")));
    }

    void aPageRangePrintsThosePagesOnly() {
        w->resultList().AORGShowAllBaseExecute();
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("part.pdf")));
        // Only pages 2 and 3 go to the PDF, yet each footer still counts all the pages PrintList
        // returns.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        const int pages =
            PrintList(printer, *grid, w->resultList().ResultCount(), QStringLiteral("x"));
        const QStringList text = pdfPages(printer.outputFileName());
        QCOMPARE(text.size(), 2);
        QVERIFY(text.at(0).contains(QStringLiteral("Страница 2 из %1").arg(pages)));
        QVERIFY(text.at(1).contains(QStringLiteral("Страница 3 из %1").arg(pages)));
    }

private:
    std::unique_ptr<TfrmMain> w;
    QTableView* grid = nullptr;
};

QTEST_MAIN(ListOutputTest)
#include "ListOutputTest.moc"
