// How the desktop knows the program. The application name is ASCII: Qt takes the X11 window
// class (WM_CLASS "dornvale", "dornvale") and the names of the XDG folders from it. The
// application id names the menu entry, the icon and the AppStream metainfo; docks and task
// bars match the window to its menu entry by it, and notifications carry it. No application
// display name is set: Qt would append it to every window caption.
#pragma once

namespace dornvale {

inline constexpr char kApplicationName[] = "dornvale";
inline constexpr char kApplicationId[] = "org.dornvale.vodavo";
// The program's title, as the menu entry names it. X11 gives a window without a caption of
// its own the application name instead; the windows without a visible caption (the splash
// and about window, the balloon pop-up) carry this title explicitly.
inline constexpr char kApplicationTitle[] = "Телефонный справочник";

}  // namespace dornvale
