// The tray icon's left-click rule: a single click runs its command once the double-click
// interval has passed without a second click; a double click runs nothing.
//
// Desktops report clicks differently: a StatusNotifierItem host sends a Trigger for every
// click, an XEmbed tray sends Trigger and then DoubleClick. So a Trigger starts the wait,
// and a second Trigger or a DoubleClick within it cancels the pending click.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

namespace dornvale {

class TrayClickRule : public QObject {
    Q_OBJECT
public:
    // The interval is the desktop's double-click time unless given.
    explicit TrayClickRule(QObject* parent = nullptr, int intervalMs = -1);

    void activated(QSystemTrayIcon::ActivationReason reason);

    bool pending() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    // Ends the wait now, as if the interval had passed (the timing seam of tests).
    void elapse();

signals:
    void singleClick();

private:
    QTimer timer_;
};

}  // namespace dornvale
