/*
 * Decides where the settings file lives and makes its folder. SettingsFileFor prefers the file
 * beside the executable, and DefaultSettingsFile feeds it the running program's path and the XDG
 * config folder. MakeSettingsFolder makes that folder when it is missing.
 */
#include "app/SettingsLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <system_error>

#include "app/Identity.h"
#include "settings/Settings.h"

namespace dornvale {

namespace fs = std::filesystem;

fs::path SettingsFileFor(const fs::path& executable, const fs::path& configFolder) {
    const fs::path beside = SettingsPathFor(executable);
    struct stat entry {};
    const fs::path folder = beside.has_parent_path() ? beside.parent_path() : fs::path(".");
    // lstat counts even a dangling link as present, so an existing entry keeps the file beside the
    // executable in a read-only folder. With no entry there and an unwritable folder, the same
    // file name goes to configFolder.
    if (::lstat(beside.c_str(), &entry) == 0 || ::access(folder.c_str(), W_OK) == 0) {
        return beside;
    }
    return configFolder / beside.filename();
}

fs::path DefaultSettingsFile() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QLatin1Char('/') + QLatin1String(kApplicationName);
    return SettingsFileFor(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                           QFile::encodeName(config).toStdString());
}

bool MakeSettingsFolder(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    // Each missing folder on the way is made private to its user.
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        // mkdir's failures are ignored; only the final is_directory check decides the result, so a
        // folder made meanwhile by another process also counts.
        if (!fs::exists(made, error)) ::mkdir(made.c_str(), 0700);
    }
    return fs::is_directory(folder, error);
}

}  // namespace dornvale
