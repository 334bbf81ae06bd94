// The look of the four windows: the built-in style sheet compiled into the program, or a
// theme file named in the settings.
//
// A theme file is a Qt style sheet in UTF-8 whose first line names the format and its
// version:
//
//     /* dornvale-theme 1 */
//
// A file of another version loads nothing; a file without the line, one that cannot be
// read, and one whose sheet does not parse are not themes either. In every such case the
// built-in look stays.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

class QPalette;

namespace dornvale {

inline constexpr int kThemeFormatVersion = 1;

enum class ThemeResult {
    Loaded,          // the theme now styles every window
    Missing,         // no file of that name (a folder is no theme file)
    Unreadable,      // cannot be read, too large, or not UTF-8
    UnknownVersion,  // a theme of a format version this program does not know
    Broken,          // no format line, or a style sheet that does not parse
};

// The format version that a theme file's first line names, or nullopt when the line is no
// format line.
std::optional<int> ThemeFormatVersion(QStringView firstLine);

// True when the palette draws light text on dark surfaces.
bool PaletteIsDark(const QPalette& palette);

// The built-in style sheet for the application's palette: its colours are palette roles, and
// its pictures the ones that show on that palette.
QString BuiltInStyleSheet();

// Styles every window of the application with the built-in sheet.
void ApplyBuiltInLook();

// Styles every window with the theme file at `path` (relative to the current directory when
// relative, or else found by FindThemeFile), its url(...) pictures checked (ThemeFiles.h);
// on any failure the application keeps, or gets back, the built-in look.
ThemeResult LoadTheme(const QString& path);

}  // namespace dornvale
