#include "app/mainwindow/WindowSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "app/Texts.h"
#include "app/look/Theme.h"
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
    return SettingsPathFor(
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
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
    const Settings values = LoadSettingsFile(SettingsPath());

    QRect place(values.Left, values.Top, values.Width, values.Heigth);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens()) screens << screen->geometry();
        place = PlaceOnScreens(place, screens, primary->availableGeometry());
    }
    frmMain.move(place.topLeft());
    frmMain.resize(place.size());
    if (values.Maximized) frmMain.setWindowState(frmMain.windowState() | Qt::WindowMaximized);

    frmMain.setToolBarVisible(values.ToolBar);
    frmMain.setStatusBarVisible(values.StatusBar);
    frmMain.setGridLineWidth(values.Separators ? 1 : 0);
    frmMain.setPhoneSeparatorsOn(values.PhoneSeparators);
    frmMain.setBalloonsOn(values.BalloonHint);

    if (!values.Theme.empty()) {
        // The path exactly as written; a relative one is relative to the current folder.
        const QString theme = cp1251ToQString(values.Theme);
        if (LoadTheme(theme) == ThemeResult::Missing) {
            // Shown only while balloons are on: BalloonHint has been applied above.
            frmMain.ShowTrayMessage(MissingThemeTitle(), MissingThemeText(theme),
                                    BalloonKind::Warning);
        }
    }

    frmMain.CloseQueryOn = values.CloseQuery;
}

void SaveSettings(const TfrmMain& frmMain) {
    Settings values;
    values.Maximized = frmMain.windowState().testFlag(Qt::WindowMaximized);
    values.Top = frmMain.pos().y();
    values.Left = frmMain.pos().x();
    values.Width = frmMain.width();
    values.Heigth = frmMain.height();
    values.ToolBar = frmMain.toolBarVisible();
    values.StatusBar = frmMain.statusBarVisible();
    values.Separators = frmMain.gridLineWidth() == 1;
    values.PhoneSeparators = frmMain.PhoneSeparatorsOn();
    values.BalloonHint = frmMain.balloonsOn();
    values.CloseQuery = frmMain.CloseQueryOn;
    // A file or folder that cannot be written is left as it is, without a message.
    SaveSettingsFile(SettingsPath(), values);
}

}  // namespace dornvale
