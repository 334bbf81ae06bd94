// The main window's notification-area icon tiTrayIcon with its menu pmTrayIcon, the
// balloons it carries, and what its clicks do to the window.
#pragma once

#include <QObject>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace dornvale {

class BalloonPresenter;
class TrayClickRule;

// Hides a shown window and shows a hidden one. A hidden top-level window has no taskbar
// entry. Shown again, a window that was minimized returns to its previous state, maximized
// included. Without a tray (trayAvailable false) the window is minimized instead of hidden:
// a hidden window without a tray icon could not be brought back.
void ShowHideWindow(QWidget& window, bool trayAvailable);

class MainTray : public QObject {
    Q_OBJECT
public:
    // The window's commands the tray menu offers, in the menu's order; a single click on the
    // icon triggers showHide.
    struct Actions {
        QAction* showHide;
        QAction* search;
        QAction* allResidents;
        QAction* allOrganizations;
        QAction* makeCall;
        QAction* about;
        QAction* close;
    };

    // Builds the icon and its menu from the window's actions and shows the icon; where the
    // desktop has no tray yet, it appears when one does.
    MainTray(QWidget& window, const Actions& actions);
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
    QWidget& window_;
    BalloonPresenter* balloons_;
    TrayClickRule* clickRule_;
    std::optional<bool> trayAvailable_;
};

}  // namespace dornvale
