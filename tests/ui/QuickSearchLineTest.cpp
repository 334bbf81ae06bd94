// The quick search line over a result list: typed words become a new list of the table the
// list shows, a burst of keys costs one search, Esc and Enter, and a quiet clear.
#include <QSignalSpy>

#include "app/mainwindow/QuickSearchLine.h"
#include "data/Cp1251.h"
#include "support/KeyInput.h"
#include "support/UiFixtures.h"
#include "view/CellText.h"

using namespace dornvale;

namespace {

// Counts the lists the result list completes.
class CountingView : public ListView {
public:
    int lists = 0;
    void listAboutToChange() override {}
    void hideBalloon() override {}
    void columnsLaidOut(std::span<const std::int16_t>) override {}
    void statusTextChanged(std::string_view) override {}
    void countTextChanged(std::string_view) override {}
    void rowCountChanged(int) override {}
    void listChanged() override { ++lists; }
};

// Every record of the list, its cells as the grid shows them, upper-cased.
QStringList listedRows(const ResultList& list) {
    QStringList rows;
    const Directory& dir = *test::shippedDirectory();
    for (int r = 0; r < list.ResultCount(); ++r) {
        QString row;
        for (int c = 1; c < list.columnCount(); ++c)
            row += QString::fromUtf8(cp1251ToUtf8(
                       RecordCellText(dir, list.ActiveBase(), list.recordAt(r), c, true))) +
                   QLatin1Char('|');
        rows << row.toUpper();
    }
    return rows;
}

}  // namespace

class QuickSearchLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::setUpApplication(); }

    void init() {
        list = std::make_unique<ResultList>(&view);
        list->Start();
        line = std::make_unique<QuickSearchLine>(*list);
        line->setDirectory(test::shippedDirectory());
        line->show();
        QVERIFY(QTest::qWaitForWindowActive(line.get()));
        view.lists = 0;
    }
    void cleanup() {
        line.reset();
        list.reset();
    }

    void aBurstOfKeysIsOneSearchOnEveryKeyTyped() {
        test::typeAtFullSpeed(line->windowHandle(), QStringLiteral("садов петров"));
        QCOMPARE(line->text(), QStringLiteral("садов петров"));
        QCOMPARE(view.lists, 0);  // nothing searched while keys were queued
        QTRY_COMPARE(view.lists, 1);
        QCOMPARE(list->ActiveBase(), Table::Residential);
        const QStringList rows = listedRows(*list);
        QVERIFY(!rows.isEmpty());
        for (const QString& row : rows) {
            QVERIFY2(
                row.contains(QStringLiteral("ПЕТРОВ")) && row.contains(QStringLiteral("САДОВ")),
                qPrintable(row));
        }
        // One key more, one search more, on the whole text.
        test::typeAtFullSpeed(line->windowHandle(), QStringLiteral("а"));
        QTRY_COMPARE(view.lists, 2);
        for (const QString& row : listedRows(*list))
            QVERIFY(row.contains(QStringLiteral("ПЕТРОВА")));
    }

    void theTableTheListShowsIsSearched() {
        list->AORGShowAllBaseExecute();
        const QString phone = listedRows(*list).front().section(QLatin1Char('|'), 0, 0);
        QVERIFY(phone.contains(QLatin1Char('-')));
        test::typeAtFullSpeed(line->windowHandle(), phone);
        QTRY_COMPARE(view.lists, 2);
        QCOMPARE(list->ActiveBase(), Table::Organization);
        QVERIFY(list->ResultCount() > 0);
        for (const QString& row : listedRows(*list))
            QVERIFY(row.startsWith(phone + QLatin1Char('|')));
    }

    void escClearsTheLineAndShowsTheWholeTable() {
        test::typeAtFullSpeed(line->windowHandle(), QStringLiteral("петров"));
        QTRY_COMPARE(view.lists, 1);
        test::pressKey(line->windowHandle(), Qt::Key_Escape);
        QCOMPARE(line->text(), QString());
        QTRY_COMPARE(view.lists, 2);
        QCOMPARE(list->ResultCount(), 64952);
        // Esc in an empty line changes nothing.
        test::pressKey(line->windowHandle(), Qt::Key_Escape);
        QTest::qWait(0);
        QCOMPARE(view.lists, 2);
    }

    void enterSearchesWhatIsPendingAndHandsOverToTheList() {
        QSignalSpy leave(line.get(), &QuickSearchLine::leaveToList);
        test::typeAtFullSpeed(line->windowHandle(), QStringLiteral("петров"));
        test::pressKey(line->windowHandle(), Qt::Key_Return);
        QCOMPARE(leave.size(), 1);
        QCOMPARE(view.lists, 1);  // at once, before the grid takes the keys
        QTest::qWait(0);
        QCOMPARE(view.lists, 1);
    }

    void aQuietClearSearchesNothing() {
        test::typeAtFullSpeed(line->windowHandle(), QStringLiteral("петров"));
        line->clearQuietly();  // F5 came before the search
        QTest::qWait(0);
        QCOMPARE(line->text(), QString());
        QCOMPARE(view.lists, 0);
    }

private:
    CountingView view;
    std::unique_ptr<ResultList> list;
    std::unique_ptr<QuickSearchLine> line;
};

QTEST_MAIN(QuickSearchLineTest)
#include "QuickSearchLineTest.moc"
