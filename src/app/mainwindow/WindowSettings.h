// LoadSettings and SaveSettings: the settings file applied to the main window and taken
// from it.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <filesystem>

namespace dornvale {

class TfrmMain;

// The settings file of this run: beside the executable (its path with ".ini") unless
// start-up or a test names another.
std::filesystem::path SettingsPath();
void setSettingsPath(std::filesystem::path path);

// Reads the settings file and applies it to the window, key by key in the file's order:
// place and size, the maximized state, tool bar, status bar, grid lines, phone dashes,
// balloons, the theme, the exit question. A theme named but missing is reported in a balloon
// (while balloons are on); a theme that cannot be loaded keeps the built-in look and stops
// nothing.
void LoadSettings(TfrmMain& frmMain);

// Writes the window's settings into the settings file; nothing when it cannot be written.
void SaveSettings(const TfrmMain& frmMain);

// The warning for a theme file that does not exist.
QString MissingThemeTitle();
QString MissingThemeText(const QString& theme);

// Where a window stored at `stored` is shown, given the screens' rectangles: where it was,
// while a part of it shows on some screen; otherwise, or when its size is not positive or
// larger than all screens together, centred on the primary screen's work area.
QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& screens, const QRect& primaryArea);

}  // namespace dornvale
