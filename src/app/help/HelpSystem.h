// The program's help, assembled: the help file, the help manager, the viewer registered
// with it and the help control behind the viewer. The program creates one at start-up and
// hands it to the main window: the window's F1 asks it for context 1, the search dialog's F1
// (through the window) for context 6, and the window's close handler calls quit().
#pragma once

#include <memory>

#include <QString>

#include "app/help/HelpFile.h"
#include "app/help/HelpManager.h"

class QWidget;

namespace dornvale {

class HelpEngineControl;
class TMessageForm;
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

    // Errors shown by the message dialog: the caption, the text and a lone "OK", with the
    // error sign.
    static HelpFile::ErrorReport reportThrough(TMessageForm& form);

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

}  // namespace dornvale
