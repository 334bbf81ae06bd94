// The everyday path in the main window: the quick search line, the first row chosen with
// every list, copying rows, sorting by a header click, and the save and print commands.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "app/dialogs/MessageUnit.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/Telephony.h"
#include "app/search/SearchUnit.h"
#include "support/KeyInput.h"
#include "support/RecordingTelephony.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

// Collects the texts of the visible actions only, with each separator written as a dash, so an
// expected list matches what a user would see when the menu opens.
QStringList entries(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return out;
}

}  // namespace

// Each test gets a fresh main window in init and drops it in cleanup, so no list, sort, focus or
// switch setting carries over from one test to the next.
class ListActionsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfrmMain> w;
    QTableView* grid = nullptr;
    QLineEdit* line = nullptr;
    // Shared with the RecordingTelephony installed in init: the window holds the recorder, the
    // test holds this list, and both see each call request the window makes.
    std::shared_ptr<QList<test::CallRequest>> calls;

    template <class T>
    T* child(const char* name) {
        // A missing child stops the whole run with qFatal instead of returning null, so a renamed
        // object shows up at once.
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c) qFatal("no child %s", name);
        return c;
    }
    void trigger(const char* action) { child<QAction>(action)->trigger(); }
    QString cell(int row, int column) const {
        return grid->model()->index(row, column).data().toString();
    }
    QString count() { return child<QLabel>("spActiveDataBase")->text(); }
    // Returns -1 both when nothing is chosen and when several rows are, so a test can tell "no row
    // chosen" from row 0.
    int selectedRow() const {
        const QModelIndexList rows = grid->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }
    void clickHeader(int column) {
        QHeaderView* header = grid->horizontalHeader();
        // Clicks 10 pixels into the section at half the header's height; the section must be wider
        // than 10 pixels for the click to land in it.
        const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // Runs `answer` once the next modal window is open; closes it if the answer does not.
    void whenModalOpens(std::function<void(QWidget&)> answer) {
        // A zero-delay timer fires only once the event loop runs again, which here is the modal's
        // own loop, so it must be set up before the action that opens the window. A failed QVERIFY
        // returns only from the lambda.
        QTimer::singleShot(0, w.get(), [answer] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            answer(*modal);
            // Without this close, an answer that leaves the window open would keep the modal loop
            // running and the test would hang.
            if (modal->isVisible()) modal->close();
        });
    }

private slots:
    void initTestCase() { test::setUpApplication(); }

    void init() {
        w = std::make_unique<TfrmMain>();
        w->setDirectory(test::shippedDirectory());
        calls = std::make_shared<QList<test::CallRequest>>();
        // The recording telephony replaces the real one before the window is shown, so no call
        // action can reach a real line.
        w->setTelephony(std::make_unique<test::RecordingTelephony>(calls));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        grid = child<QTableView>("dgTable");
        line = child<QLineEdit>("QuickSearchEdit");
    }
    void cleanup() { w.reset(); }

    void theQuickSearchLineEndsTheToolBarAndCtrlFReachesIt() {
        auto* bar = child<QToolBar>("ToolBar");
        // The widget behind the toolbar's last action must be the quick search line itself.
        QCOMPARE(bar->widgetForAction(bar->actions().back()), line);
        QCOMPARE(line->placeholderText(), QStringLiteral("Быстрый поиск (Ctrl+F)"));
        grid->setFocus();
        // Ctrl+F is sent to the grid, so the shortcut must work even when focus is elsewhere.
        QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(line->hasFocus());
    }

    void typingListsTheFindsAndEnterGoesToTheGrid() {
        line->setFocus();
        test::typeAtFullSpeed(w->windowHandle(), QStringLiteral("петров садов"));
        // QTRY_VERIFY polls until results appear, so the search need not finish within the typing
        // call.
        QTRY_VERIFY(w->resultList().ResultCount() > 0);
        const int found = w->resultList().ResultCount();
        // Fewer than 1000 finds shows the two words narrowed the list rather than leaving the
        // whole directory.
        QVERIFY(found < 1000);
        QCOMPARE(count(), QStringLiteral("Абонентов: %1").arg(found));
        // Column 2 holds the name in capitals; every find must start with the first typed word.
        for (int r = 0; r < found; ++r) QVERIFY(cell(r, 2).startsWith(QStringLiteral("ПЕТРОВ")));
        test::pressKey(w->windowHandle(), Qt::Key_Return);
        QVERIFY(grid->hasFocus());
        QCOMPARE(selectedRow(), 0);
        // Enter moves focus and picks row 0, but the typed text stays in the line.
        QCOMPARE(line->text(), QStringLiteral("петров садов"));
    }

    // Three ways to bring up another list: the F5 key, the F6 key and accepting the search dialog.
    void anotherListEmptiesTheLine_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("F5") << "F5";
        QTest::newRow("F6") << "F6";
        QTest::newRow("the search dialog") << "dialog";
    }
    void anotherListEmptiesTheLine() {
        QFETCH(QString, how);
        line->setFocus();
        test::typeAtFullSpeed(w->windowHandle(), QStringLiteral("петров"));
        QTRY_VERIFY(w->resultList().ResultCount() > 0);
        if (how == QLatin1String("dialog")) {
            // The answer is set up first because triggering ASearch blocks inside the dialog's
            // modal loop.
            whenModalOpens([](QWidget& d) { static_cast<QDialog&>(d).accept(); });
            trigger("ASearch");
        } else {
            QTest::keyClick(w.get(), how == QLatin1String("F5") ? Qt::Key_F5 : Qt::Key_F6);
        }
        QCOMPARE(line->text(), QString());
        // Nothing typed is searched afterwards.
        const int shown = w->resultList().ResultCount();
        // Letting pending events run shows that emptying the line did not start a new search that
        // would change the count.
        QTest::qWait(0);
        QCOMPARE(w->resultList().ResultCount(), shown);
    }

    void everyListComesWithRowOneChosenSoCallWorksAtOnce() {
        QCOMPARE(selectedRow(), -1);  // the empty list at start
        trigger("AORGShowAllBase");
        QCOMPARE(selectedRow(), 0);
        QCOMPARE(grid->currentIndex().row(), 0);
        // The next message form answers true, so AMakeCall goes on to place the call with no one
        // at the screen.
        TMessageForm::setNextAnswer([](TMessageForm&) { return true; });
        trigger("AMakeCall");
        QCOMPARE(calls->size(), 1);
        QString digits = cell(0, 1);
        // The phone cell may hold dashes; with them removed its digits must end the dialled
        // destination.
        digits.remove(QLatin1Char('-'));
        QVERIFY2(calls->front().destination.endsWith(digits), qPrintable(digits));

        // Enter and a double click in the grid dial nothing.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        // Double-clicks the centre of the second row's name cell, a different row from the chosen
        // one.
        const QRect second = grid->visualRect(grid->model()->index(1, 2));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(calls->size(), 1);

        // A list that finds nothing has no row to choose.
        line->setFocus();
        // A string with no match: the count must drop to 0 and the choice to -1.
        test::typeAtFullSpeed(w->windowHandle(), QStringLiteral("ъъъъъ"));
        QTRY_COMPARE(w->resultList().ResultCount(), 0);
        QCOMPARE(selectedRow(), -1);
    }

    void theGridMenuOffersTheRowActionsAfterTheColumns() {
        trigger("AKVShowAllBase");
        auto* menu = child<QMenu>("pmTable");
        // Emitting aboutToShow runs whatever is connected to it, as opening the menu would,
        // without showing a popup.
        emit menu->aboutToShow();
        QCOMPARE(entries(menu),
                 (test::texts({"№ п/п", "Телефон", "ФИО", "Населенный пункт", "Адрес", "—",
                               "Позвонить", "Копировать номер", "Копировать строку"})));
    }

    void copyingTakesTheRowAsShown() {
        // Separators on, so the phone cell shows dashes and the first copy must keep them.
        w->setPhoneSeparatorsOn(true);
        trigger("AKVShowAllBase");
        grid->selectRow(4);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Ctrl+C copies all five cells of row 4 as shown, joined by tabs.
        QCOMPARE(clipboard->text(),
                 QStringList({cell(4, 0), cell(4, 1), cell(4, 2), cell(4, 3), cell(4, 4)})
                     .join(QLatin1Char('\t')));
        QVERIFY(cell(4, 1).contains(QLatin1Char('-')));

        // A hidden column is left out; the phone follows the dashes switch.
        trigger("AData3");
        trigger("APhoneSeparators");
        trigger("ACopyRow");
        QCOMPARE(
            clipboard->text(),
            QStringList({cell(4, 0), cell(4, 1), cell(4, 2), cell(4, 4)}).join(QLatin1Char('\t')));
        trigger("ACopyPhone");
        QCOMPARE(clipboard->text(), cell(4, 1));
        QVERIFY(!clipboard->text().contains(QLatin1Char('-')));
    }

    void aHeaderClickSortsASecondReversesANewListForgets() {
        trigger("AKVShowAllBase");
        // The tester checks the model stays consistent through the resorting the header clicks
        // cause.
        QAbstractItemModelTester tester(grid->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QHeaderView* header = grid->horizontalHeader();
        grid->selectRow(7);
        // The phone of row 7 is kept to show that the choice follows its record to a new position.
        const QString chosen = cell(7, 1);

        clickHeader(2);
        QCOMPARE(w->resultList().SortColumn(), 2);
        QVERIFY(!w->resultList().SortDescending());
        QCOMPARE(header->sortIndicatorSection(), 2);
        // The first click's indicator order is stored and not assumed, and the second click only
        // has to differ from it.
        const Qt::SortOrder ascending = header->sortIndicatorOrder();
        const QString first = cell(0, 2);
        // The chosen row goes with its record.
        QCOMPARE(cell(selectedRow(), 1), chosen);
        // Column 0 numbers rows in their shown order, so after sorting the top row is still 1.
        QCOMPARE(cell(0, 0), QStringLiteral("1"));  // rows are numbered as they stand

        clickHeader(2);
        QVERIFY(w->resultList().SortDescending());
        QCOMPARE(header->sortIndicatorSection(), 2);
        QVERIFY(header->sortIndicatorOrder() != ascending);
        // After reversing, the name that led the ascending order must sit at row 64951.
        QCOMPARE(cell(64951, 2), first);
        QCOMPARE(cell(selectedRow(), 1), chosen);

        // Showing another list clears the sort: column -1 in the result list and no header
        // indicator.
        trigger("AORGShowAllBase");
        QCOMPARE(w->resultList().SortColumn(), -1);
        QCOMPARE(header->sortIndicatorSection(), -1);
    }

    void fileMenuSavesAndPrintsAboveExit() {
        QCOMPARE(entries(child<QMenu>("MainMenuFile")),
                 (test::texts({"Сохранить список...", "Печать...", "—", "Выход"})));
        trigger("AORGShowAllBase");
        bool saw = false;
        // The answer only records the window's type; whenModalOpens then closes the file dialog,
        // so Ctrl+S returns.
        whenModalOpens([&](QWidget& d) { saw = qobject_cast<QFileDialog*>(&d) != nullptr; });
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(saw);
        saw = false;
        // The closed dialog may leave the window inactive; it is activated again so Ctrl+P reaches
        // it.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        whenModalOpens(
            [&](QWidget& d) { saw = qobject_cast<QPrintPreviewDialog*>(&d) != nullptr; });
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(saw);
    }
};

QTEST_MAIN(ListActionsTest)
#include "ListActionsTest.moc"
