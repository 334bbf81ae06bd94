// The search command on the main window with the shipped directory: how it is started, the
// modal dialog, Cancel, and what OK shows in the grid and reports.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/ResultModel.h"
#include "app/search/SearchUnit.h"
#include "app/tray/BalloonPopup.h"
#include "app/tray/BalloonPresenter.h"
#include "app/tray/MainTray.h"
#include "support/KeyInput.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

using Answer = std::function<void(TfrmSearch&)>;

QLineEdit* edit(TfrmSearch& d, const char* name) {
    return d.findChild<QLineEdit*>(QLatin1String(name));
}

// Fills the named fields and closes the dialog with Enter, pressed and released there.
Answer typeAndPressEnter(std::initializer_list<std::pair<const char*, const char*>> fields) {
    // The texts are copied into the returned closure because the initializer list's storage does
    // not outlive this call.
    std::vector<std::pair<QString, QString>> texts;
    for (const auto& [name, text] : fields)
        texts.emplace_back(QLatin1String(name), QString::fromUtf8(text));
    return [texts](TfrmSearch& d) {
        for (const auto& [name, text] : texts) {
            // A field is found by object name as either an editable combo box or a line edit.
            QWidget* field = d.findChild<QWidget*>(name);
            field->setFocus();
            // An editable combo box is cleared through its line edit; any other field is taken to
            // be a QLineEdit.
            if (auto* box = qobject_cast<QComboBox*>(field))
                box->lineEdit()->clear();
            else
                static_cast<QLineEdit*>(field)->clear();
            // The keys go to the dialog's window and reach the field that now has focus.
            test::typeAtFullSpeed(d.windowHandle(), text);
        }
        // Both the press and the release go to the dialog, so the whole keystroke is delivered
        // there.
        test::pressKey(d.windowHandle(), Qt::Key_Return);
        test::releaseKey(d.windowHandle(), Qt::Key_Return);
    };
}

QString cell(const TfrmMain& w, int row, int column) {
    // Reads the display text of a grid cell from the main window's result model.
    return w.resultModel()->index(row, column).data().toString();
}

}  // namespace

class SearchCommandTest : public QObject {
    Q_OBJECT

private:
    // A new main window for each test, made in init and destroyed in cleanup.
    std::unique_ptr<TfrmMain> w;
    // Set only from inside the timer callback, so a false value means the modal dialog was never
    // found.
    bool dialogOpened = false;

    // Runs `answer` inside the dialog's modal loop once it is open; a dialog the answer
    // leaves open is cancelled, so no test can hang in it.
    void whenDialogOpens(Answer answer) {
        dialogOpened = false;
        // The timer is posted before the command starts; when the dialog's modal loop processes
        // events, the callback runs and finds the dialog as the active modal widget. If no modal
        // dialog is up, it does nothing and dialogOpened stays false.
        QTimer::singleShot(0, w.get(), [this, answer] {
            auto* d = qobject_cast<TfrmSearch*>(QApplication::activeModalWidget());
            if (!d) return;
            dialogOpened = true;
            answer(*d);
            // Rejecting any dialog the answer left open ends the modal loop, so the triggering
            // call returns.
            if (d->isVisible()) d->reject();
        });
    }

    void search(Answer answer) {
        whenDialogOpens(std::move(answer));
        // The trigger returns only after the dialog closes, so the checks that follow see the
        // finished search.
        test::child<QAction>(*w, "ASearch")->trigger();
    }

    // The balloon on screen as "title | text", empty when none shows.
    QString balloon() const {
        // The popup is reached through the tray's balloon presenter; a popup that exists but is
        // hidden counts as no balloon.
        const BalloonPopup* popup = w->Tray()->balloons().popup();
        return popup && popup->isVisible() ? popup->title() + QStringLiteral(" | ") + popup->text()
                                           : QString();
    }

private slots:
    void initTestCase() { test::setUpApplication(); }

    void init() {
        w = std::make_unique<TfrmMain>();
        w->setDirectory(test::shippedDirectory());
        // Balloons are switched on, so searches and ShowTrayMessage put up a balloon that the
        // tests can read.
        w->setBalloonsOn(true);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); }

    void everyWayOfStartingOpensTheDialogModallyForTheWindow_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("F3") << 0;
        QTest::newRow("menu entry") << 1;
        QTest::newRow("tool button") << 2;
        QTest::newRow("action (tray menu)") << 3;
    }
    void everyWayOfStartingOpensTheDialogModallyForTheWindow() {
        QFETCH(int, way);
        bool windowModal = false;
        whenDialogOpens([&](TfrmSearch& d) {
            // Recorded for the check at 625: the dialog must be window-modal and parented to the
            // main window.
            windowModal = d.windowModality() == Qt::WindowModal && d.parentWidget() == w.get();
            QCOMPARE(d.windowTitle(), QStringLiteral("Поиск"));
            // Its town and street boxes hold the loader's lists, nothing chosen.
            auto* towns = d.findChild<QComboBox*>(QStringLiteral("TOWNSbsSkinComboBox"));
            auto* streets = d.findChild<QComboBox*>(QStringLiteral("StreetbsSkinComboBox"));
            // These counts are the town and street lists of the shipped directory.
            QCOMPARE(towns->count(), 205);
            QCOMPARE(streets->count(), 2083);
            // An index of -1 means no entry is selected, so the boxes start empty.
            QCOMPARE(towns->currentIndex(), -1);
            QCOMPARE(streets->currentIndex(), -1);
        });
        switch (way) {
            case 0:
                QTest::keyClick(w.get(), Qt::Key_F3);
                break;
            case 1:
                w->findChild<QAction*>(QStringLiteral("ASearchItem"))->trigger();
                break;
            case 2:
                QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("sbSearch")),
                                  Qt::LeftButton);
                break;
            default:
                // The action is triggered directly, as the tray menu does.
                test::child<QAction>(*w, "ASearch")->trigger();
        }
        QVERIFY(dialogOpened);
        QVERIFY(windowModal);
    }

    void nothingWhileAListIsBeingBuilt() {
        // While a list is being built, F3 must not open the dialog; EndList comes after, so the
        // key arrives mid-build.
        w->resultList().BeginList(kResidentialBase, "…");
        whenDialogOpens([](TfrmSearch&) {});
        QTest::keyClick(w.get(), Qt::Key_F3);
        w->resultList().EndList();
        QVERIFY(!dialogOpened);
    }

    void cancelLeavesTheGridAndTheListAlone_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Esc") << 0;
        QTest::newRow("Cancel button") << 1;
        QTest::newRow("window closed") << 2;
    }
    void cancelLeavesTheGridAndTheListAlone() {
        QFETCH(int, way);
        // F6 puts the organization table in the grid, which 662 to 664 expect to find unchanged.
        QTest::keyClick(w.get(), Qt::Key_F6);
        const QString info = test::child<QLabel>(*w, "spInfo")->text();
        // This earlier balloon must survive the cancel, showing that a cancel reports nothing.
        w->ShowTrayMessage(QStringLiteral("Прежнее"), QStringLiteral("сообщение"),
                           BalloonKind::Information);
        search([way](TfrmSearch& d) {
            edit(d, "FAMEdit")->setText(QStringLiteral("ИВАНОВ"));
            if (way == 0) {
                test::pressKey(d.windowHandle(), Qt::Key_Escape);
                test::releaseKey(d.windowHandle(), Qt::Key_Escape);
            } else if (way == 1) {
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CancelbsSkinButton")),
                                  Qt::LeftButton);
            } else {
                d.close();
            }
        });
        QVERIFY(dialogOpened);
        QCOMPARE(balloon(), QStringLiteral("Прежнее | сообщение"));
        QCOMPARE(w->resultList().ActiveBase(), kOrganizationBase);
        QCOMPARE(w->resultList().ResultCount(), ORGCount);
        QCOMPARE(w->resultModel()->rowCount(), ORGCount);
        QCOMPARE(test::child<QLabel>(*w, "spInfo")->text(), info);
        // The typed text waits for the next showing.
        QCOMPARE(edit(*w->frmSearch(), "FAMEdit")->text(), QStringLiteral("ИВАНОВ"));
    }

    void residentialSearchWithLowerCaseAndAWildcardShowsItsMatches() {
        // Starting on the organization table shows that a residential result switches the grid
        // layout.
        QTest::keyClick(w.get(), Qt::Key_F6);  // the other table first: the layout switches
        // Lower-case input with a trailing '?' finds 100 residents whose surname is "АБРАМОВ" plus
        // one more character; the grid shows them in upper case.
        search(typeAndPressEnter({{"FAMEdit", "абрамов?"}}));
        QCOMPARE(balloon(),
                 QStringLiteral("Dornvale Vodavo - поиск завершен | Найдено абонентов: 100"));
        QCOMPARE(w->resultList().ActiveBase(), kResidentialBase);
        // The residential layout has 5 columns, against 6 for the organization layout at 687.
        QCOMPARE(w->resultModel()->columnCount(), 5);
        QCOMPARE(w->resultModel()->rowCount(), 100);
        for (int row : {0, 50, 99})
            QVERIFY2(cell(*w, row, 2).startsWith(QStringLiteral("АБРАМОВ")),
                     qPrintable(cell(*w, row, 2)));
    }

    void aPhoneOnlyAnOrganizationHasShowsThatOrganization() {
        // The number belongs to an organization only, so the grid switches to the organization
        // table.
        search(typeAndPressEnter({{"KVTELEdit", "532169"}}));
        QVERIFY(balloon().endsWith(QStringLiteral("| Найдено абонентов: 1")));
        QCOMPARE(w->resultList().ActiveBase(), kOrganizationBase);
        QCOMPARE(w->resultModel()->columnCount(), 6);
        QCOMPARE(w->resultModel()->rowCount(), 1);
        QCOMPARE(cell(*w, 0, 2), QStringLiteral("АВТОБАЗА N 1"));
    }

    void aSurnameAloneThatFindsNothingFindsNothing() {
        // Not every organization, which a search with no condition would list.
        search(typeAndPressEnter({{"FAMEdit", "ЯЯЯЯЯ"}}));
        QVERIFY(balloon().startsWith(QStringLiteral("Dornvale Vodavo - ничего не найдено | ")));
        QCOMPARE(w->resultList().ActiveBase(), kResidentialBase);
        QCOMPARE(w->resultList().ResultCount(), 0);
    }

    void aCharacterTheCodePageCannotHoldIsNoWildcard() {
        // As '?' it would find the 1,240 residents with "Ж" and a letter after it.
        search(typeAndPressEnter({{"FAMEdit", "ж★"}}));
        QVERIFY(balloon().startsWith(QStringLiteral("Dornvale Vodavo - ничего не найдено | ")));
        QCOMPARE(w->resultList().ResultCount(), 0);
    }

    void nothingAnywhereReportsFailure_data() {
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("text");
        QTest::newRow("substring") << false
                                   << QStringLiteral(
                                          "По данному запросу ничего не найдено. Попробуйте "
                                          "смягчить условия поиска с помощью символов * и ?. "
                                          "Возможно также, что запрашиваемой информации нет в "
                                          "базе данных.");
        QTest::newRow("exact") << true
                               << QStringLiteral(
                                      "По данному запросу ничего не найдено. Попробуйте смягчить "
                                      "условия поиска с помощью символов * и ? или выключить "
                                      "Точный поиск. Возможно также, что запрашиваемой "
                                      "информации нет в базе данных.");
    }
    void nothingAnywhereReportsFailure() {
        QFETCH(bool, exact);
        QFETCH(QString, text);
        // The fill closure is built once, outside the dialog, and then run after the optional
        // click.
        const Answer fill = typeAndPressEnter({{"KVTELEdit", "99999999"}});
        QString switchBalloon;
        search([&](TfrmSearch& d) {
            // The exact-search switch as the user works it.
            if (exact) {
                // The click toggles the main window's exact-search setting (checked at 738) and
                // puts up a balloon at once, read here before the search result replaces it.
                QTest::mouseClick(
                    d.findChild<QCheckBox*>(QStringLiteral("SearchExbsSkinCheckRadioBox")),
                    Qt::LeftButton);
                switchBalloon = balloon();
            }
            fill(d);
        });
        QCOMPARE(w->exactSearch(), exact);
        if (exact) {
            QVERIFY(switchBalloon.startsWith(
                QStringLiteral("Включен Точный поиск | При поиске будут найдены только абоненты")));
            // Two line breaks mean the exact-search balloon's text runs to three lines.
            QCOMPARE(switchBalloon.count(QLatin1Char('\n')), 2);
        }
        QCOMPARE(balloon(), QStringLiteral("Dornvale Vodavo - ничего не найдено | ") + text);
        // The grid is left on the other table, empty.
        QCOMPARE(w->resultList().ActiveBase(), kOrganizationBase);
        // The failed search leaves the grid on the organization table with no rows.
        QCOMPARE(w->resultList().ResultCount(), 0);
    }
};

QTEST_MAIN(SearchCommandTest)
#include "SearchCommandTest.moc"
