#include "app/TrayIcon.h"

#include <QWidget>

namespace dornvale {

namespace {

void bringBack(QWidget& window) {
    // Clears only the minimized flag: showNormal() would also end a maximized state.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

void ShowHideWindow(QWidget& window, bool trayAvailable) {
    if (trayAvailable) {
        if (window.isVisible())
            window.hide();  // minimized or not: the tray icon brings it back
        else
            bringBack(window);
        return;
    }
    if (window.isVisible() && !window.isMinimized())
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
    else
        bringBack(window);
}

}  // namespace dornvale
