#include "app/Application.h"

#include <QApplication>
#include <QHelpEvent>
#include <QThreadPool>
#include <QWidget>

#include "app/Identity.h"
#include "app/Texts.h"
#include "app/dialogs/LogoUnit.h"
#include "app/dialogs/MessageUnit.h"
#include "app/help/HelpFile.h"
#include "app/help/HelpSystem.h"
#include "app/look/AppSetup.h"
#include "app/look/Theme.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/WindowSettings.h"
#include "app/search/SearchExecute.h"
#include "data/AtomicFile.h"

namespace dornvale {

bool HintTimeFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->toolTipDuration() < 0) widget->setToolTipDuration(kHintTimeMs);
    }
    return false;
}

Application::Application(QApplication& app) {
    // The ASCII name and the menu entry's id; no display name, which Qt would append to
    // every caption (Identity.h).
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    app.installEventFilter(new HintTimeFilter(&app));
    // The program ends only through the main window's close path.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallTranslations(app);
    ApplyApplicationFont(app);
    ApplyBuiltInLook();

    frmMain_ = std::make_unique<TfrmMain>();
    messageForm_ = std::make_unique<TMessageForm>(frmMain_.get());
    frmMain_->setMessageForm(messageForm_.get());
    frmLogo_ = std::make_unique<TfrmLogo>(frmMain_.get());
    frmLogo_->setWindowTitle(QString::fromUtf8(kApplicationTitle));
    frmMain_->setLogoForm(frmLogo_.get());
    // The search dialog, frmSearch, is created here, after frmLogo.
    frmMain_->frmSearch();

    // Help: the help file is written beside the program on first use; its errors go to the
    // message dialog.
    HelpSystem::Options helpOptions;
    helpOptions.reportError = HelpSystem::reportThrough(*messageForm_);
    help_ = std::make_unique<HelpSystem>(std::move(helpOptions));
    help_->setOwnerWindow(frmMain_.get());
    frmMain_->setHelp(help_.get());
}

Application::~Application() {
    // Children of the main window, they go first.
    help_.reset();
    frmLogo_.reset();
    messageForm_.reset();
    frmMain_.reset();
}

bool Application::Start(const ResourceSet& resources) {
    frmLogo_->ShowSplash();
    frmMain_->setDirectory(std::make_shared<const Directory>(LoadDataBase(resources, this)));
    HandListsToSearchForm(*frmMain_->frmSearch(), *frmMain_->directory());
    // A damaged program ends here: before the message loop, nothing else may happen, and
    // closing the main window would ask and save.
    if (damaged_) return false;
    // What a run killed while saving left beside the settings file goes first.
    RemoveAbandonedTemporaryFiles(SettingsPath());
    // And what help left behind in runs that were killed.
    RemoveAbandonedHelpTemporaries();
    LoadSettings(*frmMain_);
    // The painter hands large fills to Qt's global thread pool. Its threads stay: after a
    // pause the first drawing would otherwise wait for new ones to start.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    frmLogo_->CloseWindow();
    return true;
}

void Application::ShowMainWindow() {
    frmMain_->show();
}

void Application::reportDamage() {
    damaged_ = true;
    frmLogo_->CloseWindow();
    messageForm_->InitDialog(utf8ToQString(kDamageCaption), utf8ToQString(kDamageText), QString(),
                             QStringLiteral("OK"), DialogIconKind::Error, false, false);
}

}  // namespace dornvale
