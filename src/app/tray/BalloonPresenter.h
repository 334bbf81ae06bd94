// Balloon messages. A balloon goes to the desktop's notification service
// (org.freedesktop.Notifications on the session bus); where the bus has no such service,
// the program's own pop-up shows it. Either way there is at most one balloon: a new one
// replaces the old one, and hide() removes it (harmless when nothing shows).
//
// The calls to the service are asynchronous, so that a slow or stuck service never holds
// up the window. While a call is under way, later requests wait; only the newest waiting
// request is sent when the call returns, with the id of the balloon it replaces. The
// service's capabilities are asked once (again only when another process takes over the
// service's name). A balloon that the service has not taken within a second shows in the
// pop-up instead, and whatever the service shows of it later is closed.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

class QDBusPendingCallWatcher;

#include "app/tray/BalloonKind.h"

namespace dornvale {

class BalloonPopup;

class BalloonPresenter : public QObject {
    Q_OBJECT
public:
    explicit BalloonPresenter(QObject* parent = nullptr);
    // Tests pass a private bus, or a connection that is not connected to force the pop-up.
    BalloonPresenter(const QDBusConnection& bus, QObject* parent = nullptr);
    ~BalloonPresenter() override;

    // Shows a balloon: the title cut to 63 and the text to 255 Windows-1251 bytes, the kind
    // 0 (no icon), 1 (information), 2 (warning) or 3 (error).
    void show(const QString& title, const QString& text, BalloonKind kind);
    void hide();

    // Whether a call to the service is under way (its reply not yet in).
    bool busy() const { return busy_; }

    // The pop-up, once it has been needed (null before).
    BalloonPopup* popup() const { return popup_.get(); }

private:
    struct Balloon {
        QString title;
        QString text;
        BalloonKind kind = BalloonKind::None;
    };

    bool serviceAvailable() const;
    QString serviceOwner() const;
    void showPopup(const Balloon& balloon);
    void hidePopup();
    void pump();
    void sendNotify(const Balloon& balloon);
    void closeNotification(uint id);
    void onCapabilities(QDBusPendingCallWatcher* watcher);
    void onNotified(QDBusPendingCallWatcher* watcher);
    void onDeadline();

    QDBusConnection bus_;
    std::unique_ptr<BalloonPopup> popup_;

    bool busy_ = false;                // a call to the service is under way
    std::optional<bool> markup_;       // the service renders markup in the body
    QString markupOwner_;              // the service process that markup_ is of
    QTimer deadline_;                  // the wait of the newest balloon for the service
    std::optional<Balloon> wanted_;    // waits for the call under way to return
    bool hideWanted_ = false;          // likewise, a removal
    std::optional<Balloon> inFlight_;  // sent, its id not yet known
    uint shownId_ = 0;                 // the service's id of the balloon on screen
};

}  // namespace dornvale
