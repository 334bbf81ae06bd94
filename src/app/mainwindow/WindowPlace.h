// The main window's place as the settings file keeps it: the window's inside (its client
// area, without the frame a window manager draws around it), at a screen position and with a
// size. Start-up restores exactly what closing saves, so a window nobody moved comes back
// where it was, however thick the desktop's frame.
#pragma once

#include <QRect>

class QWidget;

namespace dornvale {

// Puts the window's inside at `stored`, or onto the screens where it would not show
// (PlaceOnScreens). Once a window manager has framed the shown window, a frame that does not
// fit the screen's work area is moved and shrunk into it (a window of the default size on a
// small or scaled screen would run off its bottom). A window that fits is left as it is.
void RestoreWindowPlace(QWidget& window, const QRect& stored);

// The place to save: the inside of the window in its normal (not maximized) state.
QRect SavedWindowPlace(const QWidget& window);

// A frame at `frame` moved and, where it must be, shrunk to lie within `area`.
QRect FitInto(const QRect& frame, const QRect& area);

}  // namespace dornvale
