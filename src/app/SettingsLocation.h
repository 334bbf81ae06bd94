// Where the settings file lives. Run from its build folder or a portable folder, the
// program keeps it beside the executable, as the executable's path with ".ini"; installed
// where its user cannot write, the same file name in the user's config folder
// ($XDG_CONFIG_HOME/dornvale/). Either way the file has the same format and rules.
#pragma once

#include <filesystem>

namespace dornvale {

// Beside `executable` when a file (or a link) is already there or its folder may be written
// by this process; otherwise the same name in `configFolder`.
std::filesystem::path SettingsFileFor(const std::filesystem::path& executable,
                                      const std::filesystem::path& configFolder);

// The settings file of this run: for the running executable and $XDG_CONFIG_HOME/dornvale
// (~/.config/dornvale when the variable is not set).
std::filesystem::path DefaultSettingsFile();

// Makes the folder that is to hold `file` when it is missing, as the XDG folders are made
// (mode 0700 for the folders made here). False when it is not there afterwards.
bool MakeSettingsFolder(const std::filesystem::path& file);

}  // namespace dornvale
