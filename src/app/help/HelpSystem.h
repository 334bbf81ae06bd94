// The program's help, assembled: the help file, the help manager, the viewer registered
// with it and the help control behind the viewer. The main window owns one and calls
// helpContext(1) for its F1 and quit() when it closes; the search dialog reaches it through
// HelpContext(6).
#pragma once

#include <memory>

#include <QString>

#include "app/help/HelpFile.h"
#include "app/help/HelpManager.h"

class QWidget;

namespace dornvale {

class HelpEngineControl;
class TVexHtmlHelpViewer;

class HelpSystem {
public:
    struct Options {
        // The program file, beside which the help file is written; empty: the running one.
        QString executablePath;
        QString resourcePath = QStringLiteral(":/help/HELP");
        // Errors go to the message dialog.
        HelpFile::ErrorReport reportError;
        // False: behave as if the help engine could not start.
        bool startEngine = true;
    };

    explicit HelpSystem(Options options);
    ~HelpSystem();
    HelpSystem(const HelpSystem&) = delete;
    HelpSystem& operator=(const HelpSystem&) = delete;

    // The most recently created help system that still exists, or null.
    static HelpSystem* current();

    // The window that owns the help windows (the main window).
    void setOwnerWindow(QWidget* owner);

    // Help by context number with the application's current help file.
    void helpContext(int context);

    // At exit: after help was used, the quit request closes every help window; then the
    // written help file is deleted. Without help use nothing is written or deleted.
    void quit();

    HelpFile& file() { return file_; }
    HelpManager& manager() { return manager_; }
    TVexHtmlHelpViewer& viewer() { return *viewer_; }
    // Null when the help engine cannot start.
    HelpEngineControl* control() const { return control_.get(); }

private:
    QString applicationCurrentHelpFile() const { return file_.name(); }

    std::unique_ptr<HelpEngineControl> control_;
    HelpFile file_;
    HelpManager manager_;
    std::unique_ptr<TVexHtmlHelpViewer> viewer_;
};

// The one entry point for help by context number: 1 from the main window, 6 from the search
// dialog. Does nothing when no help system exists.
void HelpContext(int context);

}  // namespace dornvale
