// How the desktop knows the program. The application name is ASCII: Qt takes the X11 window
// class (WM_CLASS "dornvale", "dornvale") and the names of the XDG folders from it. The
// application id names the menu entry, the icon and the AppStream metainfo; docks and task
// bars match the window to its menu entry by it, and notifications carry it. No application
// display name is set: Qt would append it to every window caption.
#pragma once

namespace dornvale {

inline constexpr char kApplicationName[] = "dornvale";
inline constexpr char kApplicationId[] = "org.dornvale.vodavo";

}  // namespace dornvale
