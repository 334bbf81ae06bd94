// The program's settings: the keys of its settings file, their defaults, and the rules for
// reading and writing them. The window applies the values; this file knows only the text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "settings/ProfileFile.h"

namespace dornvale {

// The one section of the settings file. Its version is part of the fixed name; it does not
// follow the program's version.
inline constexpr std::string_view kSettingsSection = "DORNVALE PHONES 0.93 CONFIG";

// The values, with the defaults that a missing file or key gives. Members are in the order
// in which the keys are read and applied.
struct Settings {
    int Top = 50;
    int Left = 50;
    int Width = 700;
    int Heigth = 539;  // the key is spelled so in the file; a key "Height" is not read
    bool Maximized = true;
    bool ToolBar = true;
    bool StatusBar = true;
    bool Separators = false;
    bool PhoneSeparators = true;
    bool BalloonHint = true;
    std::string Theme;  // Windows-1251; never written except as an empty key when missing
    bool CloseQuery = true;

    bool operator==(const Settings&) const = default;
};

// The settings file of an executable: its path with the extension ".ini".
std::filesystem::path SettingsPathFor(const std::filesystem::path& executable);

Settings ReadSettings(const ProfileFile& file);

// Writes Top, Left, Width and Heigth only when not maximized (a maximized exit keeps the
// geometry of the last exit in the normal state), then Maximized, ToolBar, StatusBar,
// Separators, PhoneSeparators and BalloonHint, an empty Theme only when the key is
// missing, and CloseQuery.
void WriteSettings(ProfileFile& file, const Settings& values);

// Reads the file at `path` (a missing or unreadable one gives the defaults).
Settings LoadSettingsFile(const std::filesystem::path& path);

// Writes the values into the file at `path`, keeping everything else in it. Returns false,
// having written nothing, when the file or its folder is not writable.
bool SaveSettingsFile(const std::filesystem::path& path, const Settings& values);

}  // namespace dornvale
