/*
 * Maps the Settings struct onto keys of a single profile section. ReadSettings takes each key with
 * the struct's own default as fallback, and WriteSettings changes keys in a ProfileFile in place.
 * LoadSettingsFile and SaveSettingsFile wrap these around ProfileFile::Load and Save. Saving first
 * reloads the file, so any line the program does not own is kept as it was.
 */
#include "settings/Settings.h"

namespace dornvale {

std::filesystem::path SettingsPathFor(const std::filesystem::path& executable) {
    std::filesystem::path path = executable;
    // For example, "app.exe" becomes "app.ini", and a path with no extension gets ".ini" appended.
    path.replace_extension(".ini");
    return path;
}

Settings ReadSettings(const ProfileFile& file) {
    // A missing key, or a value that is not an integer, falls back to the member initializers of a
    // default-constructed Settings.
    const Settings defaults;
    const std::string_view s = kSettingsSection;
    Settings values;
    values.Top = file.ReadInteger(s, "Top", defaults.Top);
    values.Left = file.ReadInteger(s, "Left", defaults.Left);
    values.Width = file.ReadInteger(s, "Width", defaults.Width);
    // The key keeps the struct's spelling, so files written earlier still match.
    values.Heigth = file.ReadInteger(s, "Heigth", defaults.Heigth);
    values.Maximized = file.ReadBool(s, "Maximized", defaults.Maximized);
    values.ToolBar = file.ReadBool(s, "ToolBar", defaults.ToolBar);
    values.StatusBar = file.ReadBool(s, "StatusBar", defaults.StatusBar);
    values.Separators = file.ReadBool(s, "Separators", defaults.Separators);
    values.PhoneSeparators = file.ReadBool(s, "PhoneSeparators", defaults.PhoneSeparators);
    values.BalloonHint = file.ReadBool(s, "BalloonHint", defaults.BalloonHint);
    values.Theme = file.ReadString(s, "Theme", defaults.Theme);
    values.CloseQuery = file.ReadBool(s, "CloseQuery", defaults.CloseQuery);
    return values;
}

void WriteSettings(ProfileFile& file, const Settings& values) {
    const std::string_view s = kSettingsSection;
    // While maximized, the geometry keys are left alone, so the normal-state geometry from an
    // earlier exit survives.
    if (!values.Maximized) {
        file.WriteInteger(s, "Top", values.Top);
        file.WriteInteger(s, "Left", values.Left);
        file.WriteInteger(s, "Width", values.Width);
        file.WriteInteger(s, "Heigth", values.Heigth);
    }
    file.WriteBool(s, "Maximized", values.Maximized);
    file.WriteBool(s, "ToolBar", values.ToolBar);
    file.WriteBool(s, "StatusBar", values.StatusBar);
    file.WriteBool(s, "Separators", values.Separators);
    file.WriteBool(s, "PhoneSeparators", values.PhoneSeparators);
    file.WriteBool(s, "BalloonHint", values.BalloonHint);
    // The key is there for the user to fill in; a value of theirs is never touched.
    if (!file.ValueExists(s, "Theme")) file.WriteString(s, "Theme", "");
    file.WriteBool(s, "CloseQuery", values.CloseQuery);
}

Settings LoadSettingsFile(const std::filesystem::path& path) {
    return ReadSettings(ProfileFile::Load(path));
}

bool SaveSettingsFile(const std::filesystem::path& path, const Settings& values) {
    // The file is loaded from disk rather than built empty, so only these keys change and Save can
    // refuse when an existing file could not be read.
    ProfileFile file = ProfileFile::Load(path);
    WriteSettings(file, values);
    return file.Save(path);
}

}  // namespace dornvale
