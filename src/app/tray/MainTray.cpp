/*
 * Builds the tray icon and its menu from the window's actions, and toggles the window between
 * shown and hidden, or minimized where no tray exists. Clicks on the icon go through the click
 * rule, whose single click triggers the show/hide action. The right button opens the menu.
 */
#include "app/tray/MainTray.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "app/look/MenuEntry.h"
#include "app/tray/BalloonPresenter.h"
#include "app/tray/TrayClickRule.h"

namespace dornvale {

namespace {

void bringBack(QWidget& window) {
    // Clears only the minimized flag: showNormal() would also end a maximized state.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    // Shown, raised and activated, so the window comes back in front and active, not only visible.
    window.show();
    window.raise();
    window.activateWindow();
}

// A tray menu entry with a picture of its own.
void addEntry(QMenu* menu, QAction* action, int image) {
    AddMenuEntry(menu, action, image, QStringLiteral("TrayItem"));
}

}  // namespace

void ShowHideWindow(QWidget& window, bool trayAvailable) {
    if (trayAvailable) {
        if (window.isVisible())
            window.hide();  // minimized or not: the tray icon brings it back
        else
            bringBack(window);
        return;
    }
    // A maximized window becomes Maximized|Minimized here; bringBack removes only Minimized, which
    // gives Maximized again.
    if (window.isVisible() && !window.isMinimized())
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
    else
        bringBack(window);
}

// The tray object is a child of the window and the menu is parented to the window, so both are
// deleted with it.
MainTray::MainTray(QWidget& window, const Actions& actions)
    : QObject(&window),
      tiTrayIcon(new QSystemTrayIcon(this)),
      pmTrayIcon(new QMenu(&window)),
      window_(window),
      balloons_(new BalloonPresenter(this)),
      clickRule_(new TrayClickRule(this)) {
    pmTrayIcon->setObjectName(QStringLiteral("pmTrayIcon"));
    pmTrayIcon->addAction(actions.showHide);
    pmTrayIcon->addSeparator();
    addEntry(pmTrayIcon, actions.search, 2);
    pmTrayIcon->addSeparator();
    pmTrayIcon->addAction(actions.allResidents);
    pmTrayIcon->addAction(actions.allOrganizations);
    pmTrayIcon->addSeparator();
    addEntry(pmTrayIcon, actions.makeCall, 4);
    pmTrayIcon->addSeparator();
    addEntry(pmTrayIcon, actions.about, 7);
    pmTrayIcon->addSeparator();
    addEntry(pmTrayIcon, actions.close, 1);

    tiTrayIcon->setObjectName(QStringLiteral("tiTrayIcon"));
    tiTrayIcon->setIcon(QIcon(QStringLiteral(":/icons/tray.svg")));
    tiTrayIcon->setToolTip(QStringLiteral("Телефонный справочник г. Дорнвейла"));
    tiTrayIcon->setContextMenu(pmTrayIcon);  // the right button
    connect(tiTrayIcon, &QSystemTrayIcon::activated, clickRule_, &TrayClickRule::activated);
    // Connected through the click rule rather than to activated directly, so a double click
    // triggers nothing.
    connect(clickRule_, &TrayClickRule::singleClick, actions.showHide, &QAction::trigger);
    tiTrayIcon->show();
}

MainTray::~MainTray() = default;

void MainTray::ShowHide() {
    ShowHideWindow(window_, trayAvailable());
}

bool MainTray::trayAvailable() const {
    // A value set by a test wins; otherwise the desktop is asked on each call.
    return trayAvailable_.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

}  // namespace dornvale
