// The settings file of the main window: read and applied at start, written back when the
// window closes.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <filesystem>

namespace dornvale {

class TfrmMain;

// The settings file of this run: beside the executable (its path with ".ini") or in the
// user's config folder (SettingsLocation.h), unless start-up or a test names another.
std::filesystem::path SettingsPath();
void setSettingsPath(std::filesystem::path path);

// Reads the settings file and applies it to the window (TfrmMain::applySettings), and has the
// window's settings written into the file when it closes; nothing is written when the file
// cannot be.
void LoadSettings(TfrmMain& frmMain);

// The warning for a theme file that does not exist.
QString MissingThemeTitle();
QString MissingThemeText(const QString& theme);

// Where a window stored at `stored` is shown, given the screens' rectangles: where it was,
// while a part of it shows on some screen; otherwise, or when its size is not positive or
// larger than all screens together, centred on the primary screen's work area.
QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& screens, const QRect& primaryArea);

}  // namespace dornvale
