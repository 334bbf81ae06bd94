// The main window's tray side: the icon and its menu, clicks that hide and bring back the
// window, balloons as the window shows them, and dialing the selected row.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/dialogs/MessageUnit.h"
#include "app/look/Images.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/ResultGrid.h"
#include "app/mainwindow/ResultModel.h"
#include "app/tray/BalloonPopup.h"
#include "app/tray/BalloonPresenter.h"
#include "app/tray/MainTray.h"
#include "app/tray/TrayClickRule.h"
#include "support/RecordingTelephony.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

// Lists the visible entries of a menu in order, with each separator as a dash, so a whole menu
// compares as one string list.
QStringList entries(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return out;
}

QImage image(const QIcon& icon) {
    // Icons are compared through their 16 by 16 images.
    return icon.pixmap(16, 16).toImage();
}

// The phone with dashes, worked out here from the digits: d-dd-dd or dd-dd-dd.
QString dashed(const QString& digits) {
    const qsizetype n = digits.size();
    // The last four digits become two pairs and whatever precedes them goes first: "12345" gives
    // "1-23-45", and "123456" gives "12-34-56".
    return digits.left(n - 4) + u'-' + digits.mid(n - 4, 2) + u'-' + digits.right(2);
}

// The first data row whose phone has `length` digits (dashes off in the grid).
int rowWithPhoneOf(const TfrmMain& w, int length) {
    // Column 1 holds the phone; with dashes off, its length is the digit count. Returns -1 when no
    // row matches.
    for (int r = 0; r < w.resultModel()->rowCount(); ++r)
        if (w.resultModel()->index(r, 1).data().toString().size() == length) return r;
    return -1;
}

// What the next message dialog looked like when answerNext's callback ran; asked stays false if no
// dialog reached the callback.
struct Question {
    bool asked = false;
    QString caption, text, first, second;
    bool firstVisible = false, checkVisible = false, questionIcon = false;
};

// Answers the next dialog with `yes` and records how it looked.
void answerNext(Question& q, bool yes) {
    // q is captured by reference, so it must outlive the dialog being answered; cleanup clears the
    // callback afterwards.
    TMessageForm::setNextAnswer([&q, yes](TMessageForm& f) {
        auto* b1 = f.findChild<QPushButton*>(QStringLiteral("bsSkinButton1"));
        // Filled by aggregate initialization, so the values must stay in the order of Question's
        // fields; reordering the struct would shift them without any error.
        q = {true,
             f.windowTitle(),
             f.findChild<QLabel*>(QStringLiteral("bsSkinStdLabel"))->text(),
             b1->text(),
             f.findChild<QPushButton*>(QStringLiteral("bsSkinButton2"))->text(),
             b1->isVisibleTo(&f),
             f.checkBox()->isVisibleTo(&f),
             f.findChild<QLabel*>(QStringLiteral("Image2"))->isVisibleTo(&f)};
        // The returned value is the dialog's answer: true goes on to the call, false is the second
        // button.
        return yes;
    });
}

}  // namespace

class MainTrayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::setUpApplication(); }
    // Each test gets a new window on the shipped directory, with its telephony replaced by a
    // recorder.
    void init() {
        w = std::make_unique<TfrmMain>();
        w->setDirectory(test::shippedDirectory());
        // The list is shared with the recorder, so the test can still read the requests after the
        // window takes ownership of the telephony object.
        calls = std::make_shared<QList<test::CallRequest>>();
        w->setTelephony(std::make_unique<test::RecordingTelephony>(calls));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup() {
        // Clears any unused answer so it cannot answer a dialog in the next test, then destroys
        // the window.
        TMessageForm::setNextAnswer(nullptr);
        w.reset();
    }

    void trayIconAndItsMenu() {
        QCOMPARE(test::child<QSystemTrayIcon>(*w, "tiTrayIcon")->objectName(),
                 QStringLiteral("tiTrayIcon"));
        QCOMPARE(test::child<QSystemTrayIcon>(*w, "tiTrayIcon")->toolTip(),
                 QStringLiteral("Телефонный справочник г. Дорнвейла"));
        QVERIFY(!test::child<QSystemTrayIcon>(*w, "tiTrayIcon")->icon().pixmap(32, 32).isNull());
        QCOMPARE(test::child<QSystemTrayIcon>(*w, "tiTrayIcon")->contextMenu(),
                 test::child<QMenu>(*w, "pmTrayIcon"));
        QCOMPARE(entries(test::child<QMenu>(*w, "pmTrayIcon")),
                 test::texts({"Показать/спрятать окно", "—", "Поиск", "—", "Все частные абоненты",
                              "Все организации", "—", "Позвонить", "—", "О программе...", "—",
                              "Выход"}));
        // Small image indices for the seven entries that are not separators, in menu order; the
        // index advances only on such entries.
        const int images[] = {9, 2, 10, 11, 4, 7, 1};
        int i = 0;
        for (QAction* a : test::child<QMenu>(*w, "pmTrayIcon")->actions()) {
            if (a->isSeparator()) continue;
            QCOMPARE(image(a->icon()), image(SmallImage(images[i++])));
        }
        // The entries with a picture of their own run their commands.
        for (QAction* action :
             {test::child<QAction>(*w, "ASearch"), test::child<QAction>(*w, "AMakeCall"),
              test::child<QAction>(*w, "AAbout")}) {
            QSignalSpy spy(action, &QAction::triggered);
            // A command that opens a modal window is answered from inside its loop.
            QTimer::singleShot(0, w.get(), [] {
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            });
            // Triggers the menu entry with the same text; the spy counting one proves that the
            // entry reaches the named action.
            for (QAction* a : test::child<QMenu>(*w, "pmTrayIcon")->actions())
                if (a->text() == action->text()) a->trigger();
            QCOMPARE(spy.count(), 1);
        }
    }

    void singleClickHidesAndBringsBackDoubleClickDoesNothing() {
        MainTray* tray = w->Tray();
        // With a tray present, show/hide hides the window; the next test covers the case without a
        // tray.
        tray->setTrayAvailable(true);
        w->showMaximized();
        emit test::child<QSystemTrayIcon>(*w, "tiTrayIcon")->activated(QSystemTrayIcon::Trigger);
        QVERIFY(w->isVisible());  // not before the double-click interval has passed
        // elapse stands for the double-click interval running out, which is when a pending single
        // click acts.
        tray->clickRule().elapse();
        QVERIFY(!w->isVisible());

        emit test::child<QSystemTrayIcon>(*w, "tiTrayIcon")->activated(QSystemTrayIcon::Trigger);
        // A double click before the interval ends cancels the pending single click, so the window
        // stays hidden.
        emit test::child<QSystemTrayIcon>(*w, "tiTrayIcon")
            ->activated(QSystemTrayIcon::DoubleClick);
        tray->clickRule().elapse();
        QVERIFY(!w->isVisible());

        emit test::child<QSystemTrayIcon>(*w, "tiTrayIcon")->activated(QSystemTrayIcon::Trigger);
        tray->clickRule().elapse();
        QVERIFY(w->isVisible());
        // Bringing the window back keeps the maximized state it had before hiding.
        QVERIFY(w->isMaximized());

        // The menu entry does the same at once.
        test::child<QAction>(*w, "AShowHideMainForm")->trigger();
        QVERIFY(!w->isVisible());
        test::child<QAction>(*w, "AShowHideMainForm")->trigger();
        QVERIFY(w->isVisible());
    }

    void withoutTrayShowHideMinimizesAndRestores() {
        // Without a tray a hidden window could not be reached, so the entry minimizes and restores
        // instead.
        w->Tray()->setTrayAvailable(false);
        test::child<QAction>(*w, "AShowHideMainForm")->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(w->isMinimized());
        test::child<QAction>(*w, "AShowHideMainForm")->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(!w->isMinimized());
    }

    void balloonsFollowTheSwitchAndGoWithANewList() {
        BalloonPresenter& balloons = w->Tray()->balloons();
        // Checks for a popup first, since popup() may be empty before any balloon was shown.
        const auto showing = [&] { return balloons.popup() && balloons.popup()->isVisible(); };

        w->setBalloonsOn(false);
        w->ShowTrayMessage(QStringLiteral("Тема оформления не подключена"), QStringLiteral("x"),
                           BalloonKind::Warning);
        QVERIFY(!showing());

        w->setBalloonsOn(true);
        w->ShowTrayMessage(QStringLiteral("Dornvale Vodavo - поиск завершен"),
                           QStringLiteral("Найдено абонентов: 3"), BalloonKind::Information);
        QVERIFY(showing());
        QCOMPARE(balloons.popup()->title(), QStringLiteral("Dornvale Vodavo - поиск завершен"));
        w->setBalloonsOn(false);
        w->HideTrayMessage();  // removes it whatever the switch says
        QVERIFY(!showing());

        w->setBalloonsOn(true);
        w->ShowTrayMessage(QStringLiteral("t"), QStringLiteral("x"), BalloonKind::Information);
        QTest::keyClick(w.get(), Qt::Key_F6);  // every new list removes a balloon
        QVERIFY(!showing());
    }

    void dialsTheSelectedRecord_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("viaTrayMenu");
        // The four rows cover both tables, both phone lengths and both ways to start the call.
        QTest::newRow("residential, 5 digits") << int(Qt::Key_F5) << 5 << false;
        QTest::newRow("residential, 6 digits") << int(Qt::Key_F5) << 6 << true;
        QTest::newRow("organization, 5 digits") << int(Qt::Key_F6) << 5 << true;
        QTest::newRow("organization, 6 digits") << int(Qt::Key_F6) << 6 << false;
    }

    void dialsTheSelectedRecord() {
        QFETCH(int, key);
        QFETCH(int, digits);
        QFETCH(bool, viaTrayMenu);
        w->setPhoneSeparatorsOn(false);  // the call uses dashes whatever the grid shows
        QTest::keyClick(w.get(), Qt::Key(key));
        // With dashes off the cell is bare digits, so its length is the digit count and the same
        // text is the expected call destination.
        const int row = rowWithPhoneOf(*w, digits);
        // Skips rather than fails when the shipped data has no phone of this length.
        if (row < 0) QSKIP("the shipped table has no phone of this length");
        test::child<ResultGrid>(*w, "dgTable")->selectRow(row);
        const QString phone = w->resultModel()->index(row, 1).data().toString();
        QVERIFY(phone.size() == digits);

        Question q;
        answerNext(q, true);
        if (viaTrayMenu) {
            for (QAction* a : test::child<QMenu>(*w, "pmTrayIcon")->actions())
                if (a->text() == QStringLiteral("Позвонить")) a->trigger();
        } else {
            test::child<QAction>(*w, "AMakeCall")->trigger();
        }
        QVERIFY(q.asked);
        QCOMPARE(q.caption, QString());
        // The question shows the phone with dashes, built here by dashed rather than read from the
        // grid.
        QCOMPARE(q.text, QStringLiteral("Вы действительно хотите позвонить по номеру ") +
                             dashed(phone) + u'?');
        QCOMPARE(q.first, QStringLiteral("Позвонить"));
        QCOMPARE(q.second, QStringLiteral("Отмена"));
        QVERIFY(q.firstVisible && !q.checkVisible && q.questionIcon);

        // A yes answer gives exactly one request. Its destination is the bare digits, while the
        // application name carries the dashed form.
        QCOMPARE(calls->size(), 1);
        const test::CallRequest& call = calls->front();
        QCOMPARE(call.destination, phone);
        QCOMPARE(call.appName, QStringLiteral("Звонок по номеру: ") + dashed(phone));
        QCOMPARE(call.calledParty, QStringLiteral("Пользователь этого компьютера"));
        QCOMPARE(call.comment, QString());
    }

    void cancelOrNoRecordDialsNothing() {
        QTest::keyClick(w.get(), Qt::Key_F5);
        test::child<ResultGrid>(*w, "dgTable")->selectRow(3);
        Question q;
        answerNext(q, false);  // "Отмена"
        test::child<QAction>(*w, "AMakeCall")->trigger();
        QVERIFY(q.asked);
        // The question was asked but answered with its second button, so no request is made.
        QVERIFY(calls->isEmpty());

        // The empty list at start has no record at all.
        w.reset();
        init();
        test::child<ResultGrid>(*w, "dgTable")->selectRow(0);
        q = {};
        answerNext(q, true);
        test::child<QAction>(*w, "AMakeCall")->trigger();
        QVERIFY(!q.asked);
        QVERIFY(calls->isEmpty());
    }

private:
    // Window under test, rebuilt by init before each test.
    std::unique_ptr<TfrmMain> w;
    // Call requests recorded by the telephony recorder, shared with it.
    std::shared_ptr<QList<test::CallRequest>> calls;
};

QTEST_MAIN(MainTrayTest)
#include "MainTrayTest.moc"
