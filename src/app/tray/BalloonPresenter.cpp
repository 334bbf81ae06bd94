#include "app/tray/BalloonPresenter.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include "app/Identity.h"
#include "app/tray/BalloonPopup.h"
#include "app/tray/BalloonText.h"

namespace dornvale {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kAppName = QStringLiteral("Dornvale Vodavo");
// How long a balloon waits for the service before the pop-up shows it, and how long a call
// to the service may take: a balloon the service shows later than the wait is closed again
// once its id comes in.
constexpr int kServiceWaitMs = 1000;
constexpr int kCallTimeoutMs = 2500;

QString iconName(BalloonKind kind) {
    switch (kind) {
        case BalloonKind::Information:
            return QStringLiteral("dialog-information");
        case BalloonKind::Warning:
            return QStringLiteral("dialog-warning");
        case BalloonKind::Error:
            return QStringLiteral("dialog-error");
        default:
            return {};
    }
}

QDBusMessage serviceCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

BalloonPresenter::BalloonPresenter(QObject* parent)
    : BalloonPresenter(QDBusConnection::sessionBus(), parent) {}

BalloonPresenter::BalloonPresenter(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    deadline_.setInterval(kServiceWaitMs);
    connect(&deadline_, &QTimer::timeout, this, &BalloonPresenter::onDeadline);
}

BalloonPresenter::~BalloonPresenter() {
    if (shownId_ != 0) closeNotification(shownId_);
}

void BalloonPresenter::show(const QString& title, const QString& text, BalloonKind kind) {
    const Balloon balloon{CutToCp1251Bytes(title, kBalloonTitleBytes),
                          BalloonLines(CutToCp1251Bytes(text, kBalloonTextBytes)), kind};
    if (serviceAvailable()) {
        hidePopup();
        wanted_ = balloon;
        hideWanted_ = false;
        deadline_.start();
    } else {
        wanted_.reset();
        deadline_.stop();
        hideWanted_ = true;  // a balloon the service may still show goes first
        showPopup(balloon);
    }
    pump();
}

void BalloonPresenter::hide() {
    hidePopup();
    wanted_.reset();
    deadline_.stop();
    hideWanted_ = true;
    pump();
}

bool BalloonPresenter::serviceAvailable() const {
    if (!bus_.isConnected()) return false;
    const QDBusConnectionInterface* bus = bus_.interface();
    if (!bus) return false;
    if (bus->isServiceRegistered(kService).value()) return true;
    const QDBusReply<QStringList> activatable = bus->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

// The unique name of the process that owns the service now; empty while nobody does (an
// activatable service is started by the first call).
QString BalloonPresenter::serviceOwner() const {
    const QDBusConnectionInterface* bus = bus_.interface();
    if (!bus) return {};
    const QDBusReply<QString> owner = bus->serviceOwner(kService);
    return owner.isValid() ? owner.value() : QString();
}

void BalloonPresenter::showPopup(const Balloon& balloon) {
    if (!popup_) {
        popup_ = std::make_unique<BalloonPopup>();
        popup_->setWindowTitle(QString::fromUtf8(kApplicationTitle));
    }
    popup_->showBalloon(balloon.title, balloon.text, balloon.kind);
}

void BalloonPresenter::hidePopup() {
    if (popup_) popup_->hideBalloon();
}

// Sends what waits, unless a call is under way (its reply calls this again).
void BalloonPresenter::pump() {
    if (busy_ || !bus_.isConnected()) return;
    if (wanted_) {
        const QString owner = serviceOwner();
        if (!markup_ || (markupOwner_ != owner && !owner.isEmpty())) {
            busy_ = true;
            markupOwner_ = owner;
            auto* watcher = new QDBusPendingCallWatcher(
                bus_.asyncCall(serviceCall(QStringLiteral("GetCapabilities")), kCallTimeoutMs),
                this);
            connect(watcher, &QDBusPendingCallWatcher::finished, this,
                    &BalloonPresenter::onCapabilities);
            return;
        }
        busy_ = true;
        sendNotify(*wanted_);
        wanted_.reset();
        return;
    }
    if (hideWanted_) {
        hideWanted_ = false;
        if (shownId_ != 0) closeNotification(shownId_);
        shownId_ = 0;
    }
}

void BalloonPresenter::sendNotify(const Balloon& balloon) {
    QDBusMessage call = serviceCall(QStringLiteral("Notify"));
    // A service that renders markup would take '<' and '&' of a directory text as markup.
    // The menu entry's id lets the desktop group the balloon with the program.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QString::fromLatin1(kApplicationId)}};
    call << kAppName << shownId_ << iconName(balloon.kind) << balloon.title
         << (*markup_ ? balloon.text.toHtmlEscaped() : balloon.text) << QStringList() << hints
         << qint32(-1);  // -1: the service's own display time
    inFlight_ = balloon;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &BalloonPresenter::onNotified);
}

void BalloonPresenter::closeNotification(uint id) {
    QDBusMessage call = serviceCall(QStringLiteral("CloseNotification"));
    call << id;
    bus_.send(call);  // the reply says nothing we need
}

void BalloonPresenter::onCapabilities(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    const QDBusPendingReply<QStringList> reply = *watcher;
    // A service that does not answer gets plain text, and is not asked again.
    markup_ = !reply.isError() && reply.value().contains(QStringLiteral("body-markup"));
    busy_ = false;
    pump();
}

void BalloonPresenter::onNotified(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    busy_ = false;
    const Balloon sent = *inFlight_;
    inFlight_.reset();
    if (reply.isError()) {
        // The service has gone (or is stuck): the balloon shows in the pop-up, unless a
        // newer request has already taken its place, or the pop-up already shows it.
        shownId_ = 0;
        if (!wanted_ && !hideWanted_) {
            deadline_.stop();
            showPopup(sent);
        }
    } else {
        shownId_ = reply.value();
        if (!wanted_) deadline_.stop();
    }
    pump();
}

void BalloonPresenter::onDeadline() {
    // The newest balloon has waited a second: the pop-up shows it, and what the service
    // may still show of it, or of an older one, is closed once its id is known.
    const std::optional<Balloon> late = wanted_ ? wanted_ : inFlight_;
    if (!late) return;
    wanted_.reset();
    hideWanted_ = true;
    showPopup(*late);
    pump();
}

}  // namespace dornvale
