#include "app/tray/BalloonPresenter.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include "app/tray/BalloonPopup.h"
#include "app/tray/BalloonText.h"

namespace dornvale {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kAppName = QStringLiteral("Dornvale Vodavo");
constexpr int kCallTimeoutMs = 5000;  // then the pop-up shows the balloon instead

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
    : QObject(parent), bus_(bus) {}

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
    } else {
        wanted_.reset();
        hideWanted_ = true;  // a balloon the service may still show goes first
        showPopup(balloon);
    }
    pump();
}

void BalloonPresenter::hide() {
    hidePopup();
    wanted_.reset();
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

void BalloonPresenter::showPopup(const Balloon& balloon) {
    if (!popup_) popup_ = std::make_unique<BalloonPopup>();
    popup_->showBalloon(balloon.title, balloon.text, balloon.kind);
}

void BalloonPresenter::hidePopup() {
    if (popup_) popup_->hideBalloon();
}

// Sends what waits, unless a call is under way (its reply calls this again).
void BalloonPresenter::pump() {
    if (busy_ || !bus_.isConnected()) return;
    if (wanted_) {
        busy_ = true;
        if (!markup_) {
            auto* watcher = new QDBusPendingCallWatcher(
                bus_.asyncCall(serviceCall(QStringLiteral("GetCapabilities")), kCallTimeoutMs),
                this);
            connect(watcher, &QDBusPendingCallWatcher::finished, this,
                    &BalloonPresenter::onCapabilities);
            return;
        }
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
    call << kAppName << shownId_ << iconName(balloon.kind) << balloon.title
         << (*markup_ ? balloon.text.toHtmlEscaped() : balloon.text) << QStringList()
         << QVariantMap() << qint32(-1);  // -1: the service's own display time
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
        // newer request has already taken its place. The next service may differ.
        shownId_ = 0;
        markup_.reset();
        if (!wanted_ && !hideWanted_) showPopup(sent);
    } else {
        shownId_ = reply.value();
    }
    pump();
}

}  // namespace dornvale
