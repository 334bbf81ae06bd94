#include "app/mainwindow/WindowSettings.h"

#include <optional>

#include "app/SettingsLocation.h"
#include "app/mainwindow/MainUnit.h"
#include "settings/Settings.h"

namespace dornvale {
namespace {

// How much of a window must show on a screen for it to stay where it was stored: enough to
// take hold of it.
constexpr int kVisiblePart = 40;

std::optional<std::filesystem::path>& PathOverride() {
    static std::optional<std::filesystem::path> path;
    return path;
}

}  // namespace

std::filesystem::path SettingsPath() {
    if (PathOverride()) return *PathOverride();
    return DefaultSettingsFile();
}

void setSettingsPath(std::filesystem::path path) {
    PathOverride() = std::move(path);
}

QString MissingThemeTitle() {
    return QStringLiteral("Тема оформления не подключена");
}

QString MissingThemeText(const QString& theme) {
    return QStringLiteral("Тема оформления \"") + theme +
           QStringLiteral(
               "\" не подключена, указанный файл не существует. Проверьте правильность "
               "указания пути и имени.");
}

QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& screens, const QRect& primaryArea) {
    QRect desktop;
    for (const QRect& screen : screens) desktop |= screen;
    const bool sizeFits = stored.width() > 0 && stored.height() > 0 &&
                          stored.width() <= desktop.width() && stored.height() <= desktop.height();
    bool shows = false;
    for (const QRect& screen : screens) {
        const QRect part = screen & stored;
        shows = shows || (part.width() >= std::min(kVisiblePart, stored.width()) &&
                          part.height() >= std::min(kVisiblePart, stored.height()));
    }
    if (sizeFits && shows) return stored;

    const Settings defaults;
    QSize size = sizeFits ? stored.size() : QSize(defaults.Width, defaults.Heigth);
    size = size.boundedTo(primaryArea.size());
    QRect placed(QPoint(), size);
    placed.moveCenter(primaryArea.center());
    return placed;
}

void LoadSettings(TfrmMain& frmMain) {
    // Read and written at one place, decided once.
    const std::filesystem::path path = SettingsPath();
    frmMain.applySettings(LoadSettingsFile(path));
    // A file or folder that cannot be written is left as it is, without a message.
    QObject::connect(&frmMain, &TfrmMain::closing, &frmMain, [&frmMain, path] {
        MakeSettingsFolder(path);
        SaveSettingsFile(path, frmMain.currentSettings());
    });
}

}  // namespace dornvale
