// What a window asks of the desktop's window manager about its frame.
#pragma once

class QString;
class QWidget;

namespace dornvale {

// Asks the window manager for a border and a title and nothing more: no minimize, maximize
// or close button, no window menu, no resizing. Qt offers no flags for this (with a title
// and no buttons it leaves the decorations to the manager's defaults), so on X11 the
// window's decoration hints (_MOTIF_WM_HINTS) are set directly; elsewhere nothing happens.
// Call it after the window exists and before it is mapped, for instance in showEvent().
void AskForTitleOnly(QWidget& window);

// Shows `caption` in the window's title bar, and an empty title bar for an empty caption,
// where Qt would put the application's name.
void SetCaption(QWidget& window, const QString& caption);

}  // namespace dornvale
