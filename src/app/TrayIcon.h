// The main window's notification-area icon and what its clicks do to the window.
#pragma once

class QWidget;

namespace dornvale {

// Hides a shown window and shows a hidden one. A hidden top-level window has no taskbar
// entry. Shown again, a window that was minimized returns to its previous state, maximized
// included. Without a tray (trayAvailable false) the window is minimized instead of hidden:
// a hidden window without a tray icon could not be brought back.
void ShowHideWindow(QWidget& window, bool trayAvailable);

}  // namespace dornvale
