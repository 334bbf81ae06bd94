/*
 * Builds the program's help from its options and serves the main window's requests. The
 * constructor makes the help control (or none), the help file and the viewer, and registers that
 * one viewer with the manager both as a viewer and as the selector. The viewer reaches the help
 * file through callbacks that capture this object, so it must not outlive it. Context requests go
 * to the manager with the current help file name, and quit deletes the written file.
 */
#include "app/help/HelpSystem.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/dialogs/MessageUnit.h"
#include "app/help/HelpEngineControl.h"
#include "app/help/VexHtmlHelp.h"

namespace dornvale {

namespace {

QString ProgramFile(const QString& given) {
    // An empty path means the running program's own file.
    return given.isEmpty() ? QCoreApplication::applicationFilePath() : given;
}

}  // namespace

namespace {

// The help engine reads a private copy of the embedded help file; a copy that cannot be made
// is reported as a help file that cannot be written.
std::unique_ptr<HelpEngineControl> MakeControl(const HelpSystem::Options& options) {
    // No control when the options switch the engine off or it cannot start; the viewer then drops
    // every request.
    if (!options.startEngine || !HelpEngineControl::canStart()) return nullptr;
    HelpEngineControl::Options control;
    control.source = options.resourcePath;
    if (options.reportError) {
        control.reportError = [report = options.reportError](const QString& text) {
            report(QStringLiteral("Ошибка"), text);
        };
    }
    return std::make_unique<HelpEngineControl>(std::move(control));
}

}  // namespace

// control_ is declared before file_, so MakeControl copies the error report before file_ moves it
// out of options.
HelpSystem::HelpSystem(Options options)
    : control_(MakeControl(options)),
      file_({.executablePath = ProgramFile(options.executablePath),
             .resourcePath = options.resourcePath,
             .reportError = std::move(options.reportError),
             .fallbackFolder = QString()}) {
    TVexHtmlHelpViewer::Environment env;
    env.control = control_.get();
    // Both callbacks capture this, so the viewer reads the help file as it stands at each request.
    env.applicationHelpFile = [this] { return applicationCurrentHelpFile(); };
    env.getHelpFile = [this] { return file_.GetHelpFile(); };
    env.programFolder = QFileInfo(ProgramFile(options.executablePath)).absolutePath();
    viewer_ = std::make_unique<TVexHtmlHelpViewer>(std::move(env));
    manager_.registerViewer(viewer_.get());
    manager_.setSelector(viewer_.get());
}

HelpSystem::~HelpSystem() {
    // The viewer goes first, so its destructor releases it from a manager that still exists.
    viewer_.reset();
}

HelpFile::ErrorReport HelpSystem::reportThrough(TMessageForm& form) {
    return [&form](const QString& caption, const QString& text) {
        form.InitDialog(caption, text, QString(), QStringLiteral("OK"), DialogIconKind::Error,
                        false, false);
    };
}

void HelpSystem::setOwnerWindow(QWidget* owner) {
    manager_.setOwnerWindow(owner);
}

void HelpSystem::helpContext(int context) {
    manager_.helpContext(context, applicationCurrentHelpFile());
}

void HelpSystem::quit() {
    // An empty name means help was never asked for, so there are no help windows to close.
    if (!file_.name().isEmpty()) manager_.quit();
    file_.deleteFile();
}

}  // namespace dornvale
