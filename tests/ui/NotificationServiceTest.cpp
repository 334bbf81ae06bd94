// Balloons through the desktop's notification service, against a fake service of this test
// on a private session bus (the test runs under dbus-run-session).
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include "app/tray/BalloonPopup.h"
#include "app/tray/BalloonPresenter.h"

using namespace dornvale;

namespace {

// Records what it is asked and answers as a notification service does.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Keeps every argument of a Notify call except the action list, so tests can check each field
    // sent.
    struct Notification {
        uint replacesId;
        QString appName, icon, summary, body;
        QVariantMap hints;
        int timeout;
    };
    // Every Notify call in arrival order.
    QList<Notification> notified;
    // Every id asked to close, whether or not it was open.
    QList<uint> closed;
    // Ids that are showing now; Notify adds to it and CloseNotification removes from it.
    QList<uint> open;
    // When set, GetCapabilities advertises body markup, which decides whether the presenter
    // escapes the body.
    bool markup = false;

public slots:
    QStringList GetCapabilities() {
        return markup ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                      : QStringList{QStringLiteral("body")};
    }
    // The non-const reference parameters are exported by QtDBus as extra output arguments, as the
    // notification specification's reply of four strings needs.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }
    uint Notify(const QString& appName, uint replacesId, const QString& icon,
                const QString& summary, const QString& body, const QStringList& /*actions*/,
                const QVariantMap& hints, int timeout) {
        notified.append({replacesId, appName, icon, summary, body, hints, timeout});
        // A replacesId is reused only while it is still open; otherwise a new id is handed out.
        // For example, replacesId 0 on an empty list gives id 1, and a later replacesId 1 gives 1
        // again with open staying {1}.
        const uint id = open.contains(replacesId) ? replacesId : nextId_++;
        if (!open.contains(id)) open.append(id);
        return id;
    }
    void CloseNotification(uint id) {
        closed.append(id);
        // The signal goes out only for an id that was open; reason 3 is the specification's
        // "closed by a call to CloseNotification".
        if (open.removeOne(id)) emit NotificationClosed(id, 3);
    }

signals:
    void NotificationClosed(uint id, uint reason);

private:
    // Counting starts at 1, so no notification gets 0, the value that means "replace nothing".
    uint nextId_ = 1;
};

const QString kService = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

class NotificationServiceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newBalloonReplacesTheOldOneAndHideClosesIt();
    void requestsMadeDuringACallCollapseToTheNewest();
    void markupServiceGetsEscapedBody();
    void withoutTheServiceThePopupShowsAndGivesWayToIt();

private:
    bool startService();
    void stopService();

    // Built from an empty name, this connection stays unconnected until init assigns the real one.
    QDBusConnection serviceBus_{QString()};
    FakeNotifications* fake_ = nullptr;
};

// Exports the fake at the specification's object path, then claims the well-known name; the result
// is false if the name could not be taken.
bool NotificationServiceTest::startService() {
    serviceBus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), fake_,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    return serviceBus_.registerService(kService);
}

// The reverse of startService; it is harmless when the service was never started, which lets
// cleanup call it every time.
void NotificationServiceTest::stopService() {
    serviceBus_.unregisterService(kService);
    serviceBus_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

void NotificationServiceTest::init() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(),
             "no session bus: run this test under dbus-run-session");
    // The service lives on a connection of its own, as another program's would.
    serviceBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                QStringLiteral("fake-notifications"));
    QVERIFY(serviceBus_.isConnected());
    // A fresh fake for each test, so its lists start empty.
    fake_ = new FakeNotifications;
}

void NotificationServiceTest::cleanup() {
    stopService();
    delete fake_;
    fake_ = nullptr;
    // Dropping the named connection lets the next init's connectToBus open a new one rather than
    // reuse this one.
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
}

void NotificationServiceTest::newBalloonReplacesTheOldOneAndHideClosesIt() {
    QVERIFY(startService());
    BalloonPresenter balloons;
    // Nothing is showing, so no CloseNotification reaches the service; the check at 269 confirms
    // it.
    balloons.hide();  // nothing shows: nothing is sent
    balloons.show(QStringLiteral("Dornvale Vodavo - поиск завершен"),
                  QStringLiteral("Найдено абонентов: 12"), BalloonKind::Information);
    // Calls to the service are asynchronous, so the count is polled until the call arrives.
    QTRY_COMPARE(fake_->notified.size(), 1);
    const auto first = fake_->notified[0];
    QCOMPARE(first.replacesId, 0u);
    QCOMPARE(first.appName, QStringLiteral("Dornvale Vodavo"));
    QCOMPARE(first.icon, QStringLiteral("dialog-information"));
    QCOMPARE(first.summary, QStringLiteral("Dornvale Vodavo - поиск завершен"));
    QCOMPARE(first.body, QStringLiteral("Найдено абонентов: 12"));
    // -1 leaves the expiry to the server, as the notification specification defines it.
    QCOMPARE(first.timeout, -1);
    // The desktop groups it with the menu entry; the icon stays the message kind's.
    QCOMPARE(first.hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("org.dornvale.vodavo"));
    QVERIFY(fake_->closed.isEmpty());

    // The 70-character title is cut to 63 characters, and each "\n\r" pair in the body becomes a
    // single "\n".
    balloons.show(QString(70, QChar(u'З')), QStringLiteral("a\n\rb\n\rc"), BalloonKind::Warning);
    QTRY_COMPARE(fake_->notified.size(), 2);
    const auto second = fake_->notified[1];
    // The presenter passes the id the first reply gave it, so the fake reuses id 1 and open stays
    // {1}.
    QCOMPARE(second.replacesId, 1u);
    QCOMPARE(second.icon, QStringLiteral("dialog-warning"));
    QCOMPARE(second.summary, QString(63, QChar(u'З')));
    QCOMPARE(second.body, QStringLiteral("a\nb\nc"));
    QCOMPARE(fake_->open, QList<uint>{1});

    balloons.hide();
    QTRY_COMPARE(fake_->closed, QList<uint>{1});
    QVERIFY(fake_->open.isEmpty());
    // After the close, the presenter holds no id any more, so the next show sends replacesId 0 and
    // the fake gives it id 2.
    balloons.hide();  // harmless: nothing further is sent
    balloons.show(QStringLiteral("t"), QString(), BalloonKind::Error);
    QTRY_COMPARE(fake_->notified.size(), 3);
    QCOMPARE(fake_->notified[2].replacesId, 0u);
    QCOMPARE(fake_->notified[2].icon, QStringLiteral("dialog-error"));
    QCOMPARE(fake_->closed, QList<uint>{1});
    // While the service answers, the fallback popup is never created.
    QVERIFY(!balloons.popup());
}

void NotificationServiceTest::requestsMadeDuringACallCollapseToTheNewest() {
    QVERIFY(startService());
    BalloonPresenter balloons;
    balloons.show(QStringLiteral("1"), QString(), BalloonKind::Information);
    QTRY_COMPARE(fake_->notified.size(), 1);
    // The service has taken "1" before its reply is back: wait for the reply, so that "2"
    // is sent at once rather than waiting behind "1".
    QTRY_VERIFY(!balloons.busy());
    // No event loop runs between these calls: "2" goes out, its reply cannot have come yet,
    // so "3" and "4" wait, and only the newest is sent.
    balloons.show(QStringLiteral("2"), QString(), BalloonKind::Information);
    // These arrive while the call for "2" is still waiting for its reply, so they are held, and
    // each newer one replaces the one held before it.
    balloons.show(QStringLiteral("3"), QString(), BalloonKind::Information);
    balloons.show(QStringLiteral("4"), QString(), BalloonKind::Information);
    QTRY_COMPARE(fake_->notified.size(), 3);
    QCOMPARE(fake_->notified[1].summary, QStringLiteral("2"));
    QCOMPARE(fake_->notified[2].summary, QStringLiteral("4"));
    // "2" replaced id 1 and was given 1 back, so the held "4" replaces that same id.
    QCOMPARE(fake_->notified[2].replacesId, 1u);

    QTRY_VERIFY(!balloons.busy());  // "4" has its id: "5" goes out at once
    balloons.show(QStringLiteral("5"), QString(), BalloonKind::Information);
    // The hide is held until the reply for "5" brings its id, then closes that id without sending
    // "5" again.
    balloons.hide();  // before the reply: the balloon goes once its id is known
    QTRY_COMPARE(fake_->closed, QList<uint>{1});
    QVERIFY(fake_->open.isEmpty());
    QCOMPARE(fake_->notified.size(), 4);
    QVERIFY(!balloons.popup());
}

void NotificationServiceTest::markupServiceGetsEscapedBody() {
    fake_->markup = true;
    QVERIFY(startService());
    BalloonPresenter balloons;
    balloons.show(QStringLiteral("<b>"), QStringLiteral("ООО \"Рога & копыта\" <1>"),
                  BalloonKind::Information);
    QTRY_COMPARE(fake_->notified.size(), 1);
    // The summary is sent unescaped even though the service accepts markup.
    QCOMPARE(fake_->notified[0].summary, QStringLiteral("<b>"));  // titles are plain text
    // The body is escaped for markup: quotes, the ampersand and the angle brackets become
    // entities.
    QCOMPARE(fake_->notified[0].body,
             QStringLiteral("ООО &quot;Рога &amp; копыта&quot; &lt;1&gt;"));
}

// No service is registered yet, so show falls back to the popup window, which is visible as soon
// as show returns.
void NotificationServiceTest::withoutTheServiceThePopupShowsAndGivesWayToIt() {
    BalloonPresenter balloons;
    balloons.show(QStringLiteral("Тема оформления не подключена"), QStringLiteral("x"),
                  BalloonKind::Warning);
    QVERIFY(balloons.popup() && balloons.popup()->isVisible());
    QCOMPARE(balloons.popup()->title(), QStringLiteral("Тема оформления не подключена"));
    QCOMPARE(balloons.popup()->windowTitle(), QStringLiteral("Телефонный справочник"));

    QVERIFY(startService());  // the service appears later
    balloons.show(QStringLiteral("t"), QString(), BalloonKind::Information);
    // Once the service is there, show hides the popup and sends to the service instead.
    QVERIFY(!balloons.popup()->isVisible());
    QTRY_COMPARE(fake_->notified.size(), 1);

    stopService();  // and goes away again
    balloons.show(QStringLiteral("u"), QString(), BalloonKind::Information);
    // With the name gone again, the same presenter falls back to the popup within the show call
    // itself.
    QVERIFY(balloons.popup()->isVisible());
    QCOMPARE(balloons.popup()->title(), QStringLiteral("u"));
}

QTEST_MAIN(NotificationServiceTest)
#include "NotificationServiceTest.moc"
