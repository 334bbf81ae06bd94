// The main window's notification-area icon tiTrayIcon with its menu pmTrayIcon, the
// balloons it carries, and what its clicks do to the window.
#pragma once

#include <QObject>
#include <optional>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace dornvale {

class BalloonPresenter;
class TfrmMain;
class TrayClickRule;

// Hides a shown window and shows a hidden one. A hidden top-level window has no taskbar
// entry. Shown again, a window that was minimized returns to its previous state, maximized
// included. Without a tray (trayAvailable false) the window is minimized instead of hidden:
// a hidden window without a tray icon could not be brought back.
void ShowHideWindow(QWidget& window, bool trayAvailable);

class MainTray : public QObject {
    Q_OBJECT
public:
    // Builds the icon and its menu from the window's actions and shows the icon; where the
    // desktop has no tray yet, it appears when one does.
    explicit MainTray(TfrmMain& window);
    ~MainTray() override;

    QSystemTrayIcon* tiTrayIcon;
    QMenu* pmTrayIcon;

    BalloonPresenter& balloons() { return *balloons_; }
    TrayClickRule& clickRule() { return *clickRule_; }

    // Hides or shows the window (minimizes or restores it where there is no tray).
    void ShowHide();

    // Whether the desktop has a tray: asked each time, unless a test decides.
    bool trayAvailable() const;
    void setTrayAvailable(std::optional<bool> available) { trayAvailable_ = available; }

private:
    TfrmMain& window_;
    BalloonPresenter* balloons_;
    TrayClickRule* clickRule_;
    std::optional<bool> trayAvailable_;
};

}  // namespace dornvale
