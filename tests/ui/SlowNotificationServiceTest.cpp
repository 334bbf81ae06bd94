// Balloons against a notification service that answers late or never, on a private session
// bus (the test runs under dbus-run-session): the window never waits for it, the pop-up
// shows a balloon the service has not taken within a second, and the service is asked for
// its capabilities once.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "app/tray/BalloonPopup.h"
#include "app/tray/BalloonPresenter.h"

using namespace dornvale;

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// Takes every call and answers it after `delayMs`, or never when that is negative.
class SlowNotifications : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    int delayMs = -1;
    int capabilitiesAsked = 0;
    QStringList notified;  // summaries
    QList<uint> closed;

public slots:
    QStringList GetCapabilities() {
        ++capabilitiesAsked;
        answerLater(QVariant::fromValue(QStringList{QStringLiteral("body")}));
        return {};
    }
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString&,
                const QStringList&, const QVariantMap&, int) {
        notified << summary;
        answerLater(QVariant::fromValue(uint(notified.size())));
        return 0;
    }
    void CloseNotification(uint id) { closed << id; }

private:
    void answerLater(const QVariant& value) {
        setDelayedReply(true);
        if (delayMs < 0) return;  // the caller's own timeout is all it gets
        const QDBusMessage reply = message().createReply(value);
        QDBusConnection bus = connection();
        QTimer::singleShot(delayMs, this, [bus, reply]() mutable { bus.send(reply); });
    }
};

}  // namespace

class SlowNotificationServiceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void serviceThatNeverAnswersGivesWayToThePopupWithinASecond();
    void lateAnswerLeavesOnlyThePopup();

private:
    QDBusConnection serviceBus_{QString()};
    SlowNotifications* fake_ = nullptr;
};

void SlowNotificationServiceTest::init() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(),
             "no session bus: run this test under dbus-run-session");
    serviceBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                QStringLiteral("slow-notifications"));
    QVERIFY(serviceBus_.isConnected());
    fake_ = new SlowNotifications;
    QVERIFY(serviceBus_.registerObject(kPath, fake_, QDBusConnection::ExportAllSlots));
    QVERIFY(serviceBus_.registerService(kService));
}

void SlowNotificationServiceTest::cleanup() {
    serviceBus_.unregisterService(kService);
    serviceBus_.unregisterObject(kPath);
    delete fake_;
    fake_ = nullptr;
    QDBusConnection::disconnectFromBus(QStringLiteral("slow-notifications"));
}

void SlowNotificationServiceTest::serviceThatNeverAnswersGivesWayToThePopupWithinASecond() {
    BalloonPresenter balloons;
    for (const QString& title : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        QElapsedTimer clock;
        clock.start();
        balloons.show(title, QStringLiteral("x"), BalloonKind::Information);
        QVERIFY2(clock.elapsed() < 500, "show() waited for the service");
        // In the pop-up after a second (it took ten before).
        QTRY_VERIFY_WITH_TIMEOUT(
            balloons.popup() && balloons.popup()->isVisible() && balloons.popup()->title() == title,
            2000);
        QVERIFY(clock.elapsed() >= 900);                   // the service had its second
        QTRY_VERIFY_WITH_TIMEOUT(!balloons.busy(), 5000);  // the call has timed out
        QVERIFY(balloons.popup()->isVisible());
    }
    // The first balloon went while the capabilities were asked; the others were offered.
    QCOMPARE(fake_->capabilitiesAsked, 1);
    QCOMPARE(fake_->notified, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

void SlowNotificationServiceTest::lateAnswerLeavesOnlyThePopup() {
    fake_->delayMs = 0;
    BalloonPresenter balloons;
    balloons.show(QStringLiteral("ready"), QString(), BalloonKind::Information);
    QTRY_VERIFY(!balloons.busy() && fake_->notified.size() == 1);  // capabilities known
    QVERIFY(!balloons.popup());

    fake_->delayMs = 1500;  // now the service shows the balloon, but answers too late
    balloons.show(QStringLiteral("late"), QString(), BalloonKind::Information);
    QTRY_VERIFY_WITH_TIMEOUT(balloons.popup() && balloons.popup()->isVisible(), 2500);
    QCOMPARE(balloons.popup()->title(), QStringLiteral("late"));
    // Its late id arrives: the service's copy is closed, the pop-up stays.
    QTRY_COMPARE_WITH_TIMEOUT(fake_->closed, QList<uint>{2}, 3000);
    QVERIFY(balloons.popup()->isVisible());
    QCOMPARE(fake_->notified, (QStringList{QStringLiteral("ready"), QStringLiteral("late")}));
    QCOMPARE(fake_->capabilitiesAsked, 1);
}

QTEST_MAIN(SlowNotificationServiceTest)
#include "SlowNotificationServiceTest.moc"
