// The main window as a person uses it: keys, menus, the grid, the status bar, the column
// entries and view toggles, the modal guard, and what a screen reader can read.
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/dialogs/MessageUnit.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/ResultGrid.h"
#include "app/mainwindow/ResultModel.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

// Display text of a model cell, empty for the start list's empty row.
QString cell(const TfrmMain& w, int row, int column) {
    return w.resultModel()->index(row, column).data().toString();
}

// Header texts of the current list, which change with the table shown.
QStringList headers(const TfrmMain& w) {
    QStringList out;
    for (int c = 0; c < w.resultModel()->columnCount(); ++c)
        out << w.resultModel()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Lists the visible entries in order, with each separator as a dash, so a menu compares as one
// string list.
QStringList entries(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return out;
}

// The checks treat a non-null icon on an entry as its on mark.
bool marked(const QAction* a) {
    return !a->icon().isNull();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::setUpApplication(); }

    // Waits for the window to be active, not only exposed, since the tests send keys to it.
    void init() {
        w = std::make_unique<TfrmMain>();
        w->setDirectory(test::shippedDirectory());
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); }

    void startsWithAnEmptyResidentialListAndTheCounts() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Телефонный справочник города Дорнвейла"));
        QCOMPARE(test::child<QLabel>(*w, "spActiveDataBase")->text(),
                 QStringLiteral("Абонентов: 0"));
        QCOMPARE(test::child<QLabel>(*w, "spKVDataBase")->text(),
                 QStringLiteral("Квартирных телефонов: 64952"));
        QCOMPARE(test::child<QLabel>(*w, "spORGDataBase")->text(),
                 QStringLiteral("Организаций: 9956"));
        QCOMPARE(test::child<QLabel>(*w, "spInfo")->text(), QString());
        QCOMPARE(test::child<QLabel>(*w, "spKVDataBase")->toolTip(),
                 QStringLiteral("Количество частных абонентов в базе данных "));
        QCOMPARE(headers(*w),
                 (test::texts({"№ п/п", "Телефон", "ФИО", "Населенный пункт", "Адрес"})));
        // One empty row: not even its number shows.
        QCOMPARE(w->resultModel()->rowCount(), 1);
        for (int c = 0; c < 5; ++c) QCOMPARE(cell(*w, 0, c), QString());
    }

    void f5AndF6ListWholeTablesInTableOrder() {
        QTest::keyClick(w.get(), Qt::Key_F5);
        QCOMPARE(test::child<QLabel>(*w, "spActiveDataBase")->text(),
                 QStringLiteral("Абонентов: 64952"));
        QCOMPARE(w->resultModel()->rowCount(), 64952);
        // Row numbers start at 1, so the last of 64952 rows shows 64952.
        QCOMPARE(cell(*w, 0, 0), QStringLiteral("1"));
        QCOMPARE(cell(*w, 64951, 0), QStringLiteral("64952"));
        QVERIFY(!cell(*w, 64951, 2).isEmpty());
        // The first phone matches the d-dd-dd or dd-dd-dd form exactly when dashes are on,
        // whichever state the settings left.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}-\\d\\d-\\d\\d$"))
                    .match(cell(*w, 0, 1))
                    .hasMatch() == w->PhoneSeparatorsOn());

        // F6 switches to organizations, which adds a department column and numbers the rows from 1
        // again.
        QTest::keyClick(w.get(), Qt::Key_F6);
        QCOMPARE(test::child<QLabel>(*w, "spActiveDataBase")->text(),
                 QStringLiteral("Абонентов: 9956"));
        QCOMPARE(w->resultModel()->rowCount(), 9956);
        QCOMPARE(headers(*w), (test::texts({"№ п/п", "Телефон", "Организация", "Отдел",
                                            "Населенный пункт", "Адрес"})));
        QCOMPARE(cell(*w, 9955, 0), QStringLiteral("9956"));
        QCOMPARE(test::child<QLabel>(*w, "spInfo")->text(), QString());
    }

    void theModelIsAConsistentItemModelAcrossLists() {
        // The tester watches the model's signals for the rest of the test. Each switch below,
        // between tables, of dashes and to an empty list, must keep the model consistent. The
        // empty list ends with its one empty row.
        QAbstractItemModelTester tester(w->resultModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        w->AORGShowAllBaseExecute();
        w->AKVShowAllBaseExecute();
        w->setPhoneSeparatorsOn(!w->PhoneSeparatorsOn());
        w->resultList().BeginList(kOrganizationBase, "…");
        w->resultList().EndList();
        QCOMPARE(w->resultModel()->rowCount(), 1);
    }

    void phoneDashesFollowTheToggle() {
        w->AORGShowAllBaseExecute();
        w->setPhoneSeparatorsOn(true);
        // Dashes are turned on first, so the toggle below removes them and a second toggle
        // restores the exact text.
        const QString dashed = cell(*w, 0, 1);
        QVERIFY(dashed.contains(QLatin1Char('-')));
        w->APhoneSeparatorsExecute();
        QCOMPARE(cell(*w, 0, 1), QString(dashed).remove(QLatin1Char('-')));
        QVERIFY(!marked(test::child<QAction>(*w, "APhoneSeparators")));
        w->APhoneSeparatorsExecute();
        QCOMPARE(cell(*w, 0, 1), dashed);
        QVERIFY(marked(test::child<QAction>(*w, "APhoneSeparators")));
    }

    void viewTogglesSwitchAndTheirMarksFollow() {
        // Grid lines start at width 0, so the separators entry begins unmarked. Triggering it sets
        // width 1 and turns the grid on.
        w->setGridLineWidth(0);
        w->setToolBarVisible(true);
        w->setStatusBarVisible(true);
        QVERIFY(marked(test::child<QAction>(*w, "AToolPanel")) &&
                marked(test::child<QAction>(*w, "AStatusBar")) &&
                !marked(test::child<QAction>(*w, "ASeparators")));
        test::child<QAction>(*w, "AToolPanel")->trigger();
        QVERIFY(test::child<QToolBar>(*w, "ToolBar")->isHidden());
        QVERIFY(!marked(test::child<QAction>(*w, "AToolPanel")));
        test::child<QAction>(*w, "AStatusBar")->trigger();
        QVERIFY(test::child<QStatusBar>(*w, "bsSkinStatusBar")->isHidden());
        QVERIFY(!marked(test::child<QAction>(*w, "AStatusBar")));
        test::child<QAction>(*w, "ASeparators")->trigger();
        QCOMPARE(w->gridLineWidth(), 1);
        QVERIFY(test::child<ResultGrid>(*w, "dgTable")->showGrid());
        QVERIFY(marked(test::child<QAction>(*w, "ASeparators")));
        test::child<QAction>(*w, "AToolPanel")->trigger();
        QVERIFY(!test::child<QToolBar>(*w, "ToolBar")->isHidden());
        QVERIFY(marked(test::child<QAction>(*w, "AToolPanel")));
        // A switch made from outside the commands (the settings reader) shows too.
        w->setBalloonsOn(false);
        QVERIFY(!test::child<QAction>(*w, "ATrayHint")->isChecked());
        test::child<QAction>(*w, "ATrayHint")->trigger();
        QVERIFY(test::child<QAction>(*w, "ATrayHint")->isChecked());
        QVERIFY(test::child<QAction>(*w, "ATrayHint")->isVisible());
        // Its check mark is drawn into the icon's "on" state, which differs from "off".
        const QIcon icon = test::child<QAction>(*w, "ATrayHint")->icon();
        QVERIFY(icon.pixmap(16, 16, QIcon::Normal, QIcon::On).toImage() !=
                icon.pixmap(16, 16, QIcon::Normal, QIcon::Off).toImage());
    }

    void columnEntriesHideShowAndEveryNewListResetsThem() {
        QCOMPARE(test::child<QAction>(*w, "AData2")->text(), QStringLiteral("ФИО"));
        // The residential list has five columns, 0 to 4, so the sixth column entry is hidden.
        QVERIFY(!test::child<QAction>(*w, "AData5")->isVisible());
        test::child<ResultGrid>(*w, "dgTable")->setColumnWidth(2, 300);  // widened by the user
        test::child<QAction>(*w, "AData2")->trigger();
        QVERIFY(test::child<ResultGrid>(*w, "dgTable")->isColumnHidden(2));
        QVERIFY(!marked(test::child<QAction>(*w, "AData2")));
        test::child<QAction>(*w, "AData2")->trigger();
        QVERIFY(!test::child<ResultGrid>(*w, "dgTable")->isColumnHidden(2));
        QCOMPARE(test::child<ResultGrid>(*w, "dgTable")->columnWidth(2),
                 126);  // the default, not the dragged width
        QVERIFY(marked(test::child<QAction>(*w, "AData2")));
        test::child<ResultGrid>(*w, "dgTable")
            ->setColumnWidth(3, 20);  // narrowed: still shown, still marked
        // Updating the entries after narrowing keeps column 3 marked: a narrow column counts as
        // shown, and only a hidden one counts as off.
        w->UDataUpdate();
        QVERIFY(marked(test::child<QAction>(*w, "AData3")));

        // Hides columns 0 and 4. The new list below must bring every column back at its default
        // width with every entry marked.
        test::child<QAction>(*w, "AData0")->trigger();
        test::child<QAction>(*w, "AData4")->trigger();
        w->AORGShowAllBaseExecute();
        // Default widths of the six organization columns, in column order.
        const int orgWidths[] = {45, 74, 250, 200, 150, 200};
        for (int c = 0; c < 6; ++c) {
            QVERIFY(!test::child<ResultGrid>(*w, "dgTable")->isColumnHidden(c));
            QCOMPARE(test::child<ResultGrid>(*w, "dgTable")->columnWidth(c), orgWidths[c]);
            QVERIFY(marked(test::child<QAction>(*w, QStringLiteral("AData%1").arg(c))));
        }
        QVERIFY(test::child<QAction>(*w, "AData5")->isVisible());
        QCOMPARE(test::child<QAction>(*w, "AData5")->text(), QStringLiteral("Адрес"));
        QCOMPARE(test::child<QAction>(*w, "AData2")->text(), QStringLiteral("Организация"));
        // Returning to residential hides the sixth entry again and retitles the others with its
        // headers.
        w->AKVShowAllBaseExecute();
        QVERIFY(!test::child<QAction>(*w, "AData5")->isVisible());
        QCOMPARE(test::child<QAction>(*w, "AData3")->text(), QStringLiteral("Населенный пункт"));
        // The grid's menu starts with the column entries.
        const QList<QAction*> table = test::child<QMenu>(*w, "pmTable")->actions();
        // The first kMaxColumns entries of the grid's menu are those same column actions, not
        // copies of them.
        for (int c = 0; c < kMaxColumns; ++c)
            QCOMPARE(table.at(c), test::child<QAction>(*w, QStringLiteral("AData%1").arg(c)));
    }

    void menusListTheirEntriesInOrder() {
        const QList<QMenu*> menus = w->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
        QStringList titles;
        // Menu bar titles, in order.
        for (QAction* a : w->menuBar()->actions()) titles << a->text();
        QCOMPARE(titles, (test::texts({"Файл", "Операции", "Настройки", "Помощь"})));
        auto menu = [this](const char* name) { return w->findChild<QMenu*>(QLatin1String(name)); };
        QCOMPARE(entries(menu("MainMenuFile")),
                 (test::texts({"Сохранить список...", "Печать...", "—", "Выход"})));
        QCOMPARE(entries(menu("MainMenuOperations")),
                 (test::texts(
                     {"Поиск", "—", "Все частные абоненты", "Все организации", "—", "Позвонить"})));
        QCOMPARE(entries(menu("MainMenuSettings")),
                 (test::texts({"Панель управления", "Строка состояния", "—", "Разделители",
                               "Телефонные разделители", "—", "Данные", "Cообщения"})));
        QCOMPARE(entries(menu("MainMenuHelp")), (test::texts({"Справка", "—", "О программе..."})));
        QCOMPARE(entries(test::child<QMenu>(*w, "pmAllBase")),
                 (test::texts({"Все частные абоненты", "Все организации"})));
        // The menus show no keys.
        for (QAction* a : w->findChildren<QAction*>()) QVERIFY(a->shortcut().isEmpty());
        // Entries with a picture of their own.
        QVERIFY(!menu("MainMenuOperations")->actions().first()->icon().isNull());
        // The first entry of the operations menu carries a picture while ASearch has none, so that
        // entry is a distinct action object.
        QVERIFY(test::child<QAction>(*w, "ASearch")->icon().isNull());
    }

    void toolBarHoldsItsItemsInOrderAndWidths() {
        QStringList names;
        QList<int> widths;
        // Records the widget each toolbar action became and its width, separators included.
        for (QAction* a : test::child<QToolBar>(*w, "ToolBar")->actions()) {
            QWidget* item = test::child<QToolBar>(*w, "ToolBar")->widgetForAction(a);
            names << item->objectName();
            widths << item->width();
        }
        QCOMPARE(names, (test::texts({"sbSearch", "sbAllDataBase", "sbMakeCall", "Bevel1", "sbHelp",
                                      "Bevel2", "sbClose", "QuickSearchEdit"})));
        // Only the first seven widths are pinned, the bevels at 10 each; the quick-search edit at
        // the end is left out.
        QCOMPARE(widths.mid(0, 7), (QList<int>{76, 128, 99, 10, 89, 10, 80}));
        auto* all = w->findChild<QToolButton*>(QStringLiteral("sbAllDataBase"));
        QCOMPARE(all->menu(), test::child<QMenu>(*w, "pmAllBase"));
        // The all-base button drops its menu on any press, with no separate arrow.
        QCOMPARE(all->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(w->findChild<QToolButton*>(QStringLiteral("sbMakeCall"))->text(),
                 QStringLiteral("Позвонить"));
        QCOMPARE(w->findChild<QToolButton*>(QStringLiteral("sbClose"))->text(),
                 QStringLiteral("Выход"));
    }

    void hintsGoToTheInfoPanelOnlyWhileNoListIsBuilt() {
        // A status tip sent to a status bar label goes into spInfo while no list is being built.
        // The status bar's own message stays empty, so its panels remain.
        QStatusTipEvent tip(test::child<QLabel>(*w, "spKVDataBase")->statusTip());
        QApplication::sendEvent(test::child<QLabel>(*w, "spKVDataBase"), &tip);
        QCOMPARE(test::child<QLabel>(*w, "spInfo")->text(),
                 QStringLiteral("Количество частных абонентов в базе данных "));
        QVERIFY(test::child<QStatusBar>(*w, "bsSkinStatusBar")
                    ->currentMessage()
                    .isEmpty());  // the panels stay
        // An empty tip clears the info panel again.
        QStatusTipEvent none{QString()};
        QApplication::sendEvent(test::child<QLabel>(*w, "spKVDataBase"), &none);
        QCOMPARE(test::child<QLabel>(*w, "spInfo")->text(), QString());

        // While a list is being built, the panel keeps the building text and a tip does not
        // replace it. EndList finishes the build so later steps start clean.
        w->resultList().BeginList(kResidentialBase, "Построение...");
        QApplication::sendEvent(test::child<QLabel>(*w, "spKVDataBase"), &tip);
        QCOMPARE(test::child<QLabel>(*w, "spInfo")->text(), QStringLiteral("Построение..."));
        w->resultList().EndList();
    }

    void noCommandRunsWhileAModalWindowIsOpen() {
        bool checked = false;
        // Runs inside the dialog's modal loop started below. There every command, from actions or
        // the F6 key, must do nothing: the list stays empty, the toolbar shown and the window
        // open.
        QTimer::singleShot(0, this, [&] {
            QVERIFY(TfrmMain::CommandsBlocked());
            // What the tray menu or a key would start while the question is open.
            test::child<QAction>(*w, "AKVShowAllBase")->trigger();
            test::child<QAction>(*w, "AORGShowAllBase")->trigger();
            test::child<QAction>(*w, "AToolPanel")->trigger();
            test::child<QAction>(*w, "AClose")->trigger();
            QTest::keyClick(w.get(), Qt::Key_F6);
            QCOMPARE(test::child<QLabel>(*w, "spActiveDataBase")->text(),
                     QStringLiteral("Абонентов: 0"));
            QVERIFY(!test::child<QToolBar>(*w, "ToolBar")->isHidden());
            QVERIFY(w->isVisible());
            checked = true;
            // Clicking the second button ends the loop with a false answer, which the InitDialog
            // check expects.
            w->MessageForm()->findChild<QPushButton*>(QStringLiteral("bsSkinButton2"))->click();
        });
        QVERIFY(!w->MessageForm()->InitDialog(QString(), QStringLiteral("?"), QStringLiteral("Да"),
                                              QStringLiteral("Отмена"), DialogIconKind::Question,
                                              false, true));
        // Proves the timer ran, so the checks inside it were made.
        QVERIFY(checked);
        QVERIFY(!TfrmMain::CommandsBlocked());
        test::child<QAction>(*w, "AKVShowAllBase")->trigger();
        QCOMPARE(test::child<QLabel>(*w, "spActiveDataBase")->text(),
                 QStringLiteral("Абонентов: 64952"));
    }

    void closingTheWindowEndsTheProgramAndHidingItDoesNot() {
        // The program does not quit when its last window closes, so hiding the main window leaves
        // it running.
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        bool quitRequested = false;
        auto connection =
            connect(qApp, &QCoreApplication::aboutToQuit, this, [&] { quitRequested = true; });
        w->hide();
        QCoreApplication::processEvents();
        QVERIFY(!quitRequested);
        // The lambda holds a reference to a local, so the connection is cut before the function
        // returns.
        disconnect(connection);
    }

    void aScreenReaderCanNameEveryControlAndReadTheGrid() {
        w->AKVShowAllBaseExecute();
        const QList<QWidget*> controls = {
            w->findChild<QToolButton*>(QStringLiteral("sbSearch")),
            w->findChild<QToolButton*>(QStringLiteral("sbAllDataBase")),
            w->findChild<QToolButton*>(QStringLiteral("sbMakeCall")),
            w->findChild<QToolButton*>(QStringLiteral("sbHelp")),
            w->findChild<QToolButton*>(QStringLiteral("sbClose")),
            test::child<QLabel>(*w, "spActiveDataBase"),
            test::child<QLabel>(*w, "spKVDataBase"),
            test::child<QLabel>(*w, "spORGDataBase"),
            test::child<ResultGrid>(*w, "dgTable")};
        // Each listed control must give a screen reader a non-empty name; the object name is
        // printed when one fails.
        for (QWidget* c : controls) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
            QVERIFY(iface);
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(c->objectName()));
        }
        for (QAction* a : w->menuBar()->actions()) QVERIFY(!a->text().isEmpty());

        QAccessibleInterface* grid =
            QAccessible::queryAccessibleInterface(test::child<ResultGrid>(*w, "dgTable"));
        // The grid must offer table navigation: the five residential columns, every row of the
        // list, headers as column descriptions and cells named by their display text.
        QAccessibleTableInterface* table = grid->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->columnCount(), 5);
        QCOMPARE(table->rowCount(), 64952);
        QCOMPARE(table->columnDescription(2), QStringLiteral("ФИО"));
        QAccessibleInterface* first = table->cellAt(0, 2);
        QVERIFY(first);
        QCOMPARE(first->text(QAccessible::Name), cell(*w, 0, 2));
    }

    void editFieldsOfferExactlyTheProgramsContextMenu() {
        // A bare line edit with no parent must still show exactly the program's entries in this
        // order, so the menu comes from outside the main window.
        QLineEdit edit;
        edit.setText(QStringLiteral("ПЕТРОВ"));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &event);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(entries(menu), (test::texts({"Отменить", "—", "Вырезать", "Копировать", "Вставить",
                                              "Удалить", "—", "Выделить все"})));
        // Closes the popup so it does not stay open into the next test.
        menu->close();
    }

private:
    // Window under test, rebuilt by init before each test.
    std::unique_ptr<TfrmMain> w;
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
