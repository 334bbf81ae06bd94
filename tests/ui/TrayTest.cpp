// The tray icon's click rule, show/hide of the window, and the telephony request.
#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "app/mainwindow/Telephony.h"
#include "app/tray/MainTray.h"
#include "app/tray/TrayClickRule.h"

using namespace dornvale;

// Declaring the metatype lets addColumn and QFETCH carry Qt::WindowStates in test data.
Q_DECLARE_METATYPE(Qt::WindowStates)

namespace {

// Activation reasons are non-negative enum values, so -1 can share the event list with them
// without clashing.
constexpr int kElapse = -1;  // in a click sequence: the double-click interval passes

// QDesktopServices invokes the handler's slot by its name, "open", with the URL, so open must stay
// a slot taking a QUrl.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

}  // namespace

class TrayTest : public QObject {
    Q_OBJECT
private slots:
    void clickRule_data();
    void clickRule();
    void singleClickWaitsForTheDoubleClickInterval();

    void showHide_data();
    void showHide();

    void desktopTelephonyOpensTelUri();
};

void TrayTest::clickRule_data() {
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<int>("clicks");
    // The reasons are stored as ints so they fit the QList<int> column alongside kElapse.
    const int T = QSystemTrayIcon::Trigger, D = QSystemTrayIcon::DoubleClick;
    const int C = QSystemTrayIcon::Context, M = QSystemTrayIcon::MiddleClick;
    // A trigger only becomes a single click once the interval ends: {T, elapse} gives 1, and {T}
    // alone gives 0. A second trigger or a double click inside the interval cancels the pending
    // click.
    QTest::newRow("single click") << QList<int>{T, kElapse} << 1;
    QTest::newRow("nothing before the interval") << QList<int>{T} << 0;
    QTest::newRow("double click as two triggers") << QList<int>{T, T, kElapse} << 0;
    QTest::newRow("double click as trigger, double") << QList<int>{T, D, kElapse} << 0;
    QTest::newRow("two single clicks") << QList<int>{T, kElapse, T, kElapse} << 2;
    QTest::newRow("click after a double click") << QList<int>{T, D, kElapse, T, kElapse} << 1;
    // Context and middle-click activations never count as single clicks.
    QTest::newRow("right and middle buttons") << QList<int>{C, M, kElapse} << 0;
}

void TrayTest::clickRule() {
    QFETCH(QList<int>, events);
    QFETCH(int, clicks);
    // Events go straight to activated() and elapse(), so the count depends only on their order and
    // not on timing.
    TrayClickRule rule(nullptr, 60000);  // the interval never passes by itself here
    QSignalSpy spy(&rule, &TrayClickRule::singleClick);
    for (int e : events) {
        if (e == kElapse)
            rule.elapse();
        else
            rule.activated(static_cast<QSystemTrayIcon::ActivationReason>(e));
    }
    QCOMPARE(spy.count(), clicks);
}

void TrayTest::singleClickWaitsForTheDoubleClickInterval() {
    TrayClickRule rule;
    // A default-constructed rule takes its interval from the platform's double-click interval.
    QCOMPARE(rule.interval(), QApplication::doubleClickInterval());
    QSignalSpy spy(&rule, &TrayClickRule::singleClick);
    rule.activated(QSystemTrayIcon::Trigger);
    QVERIFY(rule.pending());
    QCOMPARE(spy.count(), 0);
    // QTRY_COMPARE polls the spy until it matches or its timeout passes, so the wait lasts about
    // one interval.
    QTRY_COMPARE(spy.count(), 1);  // the real timer, not the seam
    QVERIFY(!rule.pending());
}

void TrayTest::showHide_data() {
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<Qt::WindowStates>("state");
    // After one run, then after a second run.
    QTest::addColumn<bool>("shown1");
    QTest::addColumn<Qt::WindowStates>("state1");
    QTest::addColumn<bool>("shown2");
    QTest::addColumn<Qt::WindowStates>("state2");

    // minMax is a minimized window that was maximized before, which should come back maximized
    // when restored.
    const Qt::WindowStates normal = Qt::WindowNoState, max = Qt::WindowMaximized,
                           min = Qt::WindowMinimized, minMax = min | max;
    // With a tray, the first call hides the window and keeps its state. The second shows it again,
    // turning minimized into normal and minimized-from-maximized into maximized.
    QTest::newRow("tray: normal") << true << true << normal << false << normal << true << normal;
    QTest::newRow("tray: maximized") << true << true << max << false << max << true << max;
    QTest::newRow("tray: minimized") << true << true << min << false << min << true << normal;
    QTest::newRow("tray: minimized from maximized")
        << true << true << minMax << false << minMax << true << max;
    // Without a tray the window stays visible: it is minimized, then restored, and a hidden window
    // is first shown.
    QTest::newRow("no tray: normal") << false << true << normal << true << min << true << normal;
    QTest::newRow("no tray: maximized") << false << true << max << true << minMax << true << max;
    QTest::newRow("no tray: hidden") << false << false << normal << true << normal << true << min;
}

void TrayTest::showHide() {
    QFETCH(bool, tray);
    QFETCH(bool, shown);
    QFETCH(Qt::WindowStates, state);
    QFETCH(bool, shown1);
    QFETCH(Qt::WindowStates, state1);
    QFETCH(bool, shown2);
    QFETCH(Qt::WindowStates, state2);
    QWidget window;
    // The state is set before setVisible, so the window appears in that state from the start.
    window.setWindowState(state);
    window.setVisible(shown);
    const std::pair<bool, Qt::WindowStates> expected[] = {{shown1, state1}, {shown2, state2}};
    for (const auto& [visible, windowState] : expected) {
        ShowHideWindow(window, tray);
        QCOMPARE(window.isVisible(), visible);
        // WindowActive is masked out because activation depends on window system focus, not on
        // ShowHideWindow.
        QCOMPARE(window.windowState() & ~Qt::WindowActive, windowState);
    }
}

void TrayTest::desktopTelephonyOpensTelUri() {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &catcher, "open");
    DesktopTelephony telephony;
    telephony.RequestMakeCall(QStringLiteral("123456"),
                              QStringLiteral("Звонок по номеру: 12-34-56"),
                              QStringLiteral("Пользователь этого компьютера"), QString());
    // The handler is removed before the checks, so a failing QCOMPARE, which returns early, cannot
    // leave it installed for later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    QCOMPARE(catcher.urls.size(), 1);
    // Only the number reaches the URI; the call's other text arguments do not appear in it.
    QCOMPARE(catcher.urls[0].toString(), QStringLiteral("tel:123456"));
}

QTEST_MAIN(TrayTest)
#include "TrayTest.moc"
