// The program's start-up and shut-down: the application's settings, the windows in their
// order, the splash window while the directory loads, the settings, the main window; and
// the exit question.
#pragma once

#include <QObject>
#include <memory>

#include "data/LoadDataBase.h"

class QApplication;

namespace dornvale {

class HelpSystem;
class TfrmLogo;
class TfrmMain;
class TMessageForm;

// A hint stays up to 8 seconds.
inline constexpr int kHintTimeMs = 8000;

// Gives every tool tip that has no duration of its own the program's hint time.
class HintTimeFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class Application : private DamageReporter {
public:
    // The application's name and id, hint time, Russian texts and look, then the windows:
    // frmMain, MessageForm, frmLogo.
    explicit Application(QApplication& app);
    ~Application() override;

    // The splash window, the directory, the settings; the splash closes. Returns false when
    // an essential resource is missing: the damage message has been shown, and the program
    // must end without asking, saving or deleting anything.
    bool Start(const ResourceSet& resources);

    // The main window on screen, maximized when the settings say so.
    void ShowMainWindow();

    TfrmMain& frmMain() { return *frmMain_; }
    TMessageForm& MessageForm() { return *messageForm_; }
    TfrmLogo& frmLogo() { return *frmLogo_; }

private:
    void reportDamage() override;

    std::unique_ptr<TfrmMain> frmMain_;
    std::unique_ptr<TMessageForm> messageForm_;
    std::unique_ptr<TfrmLogo> frmLogo_;
    std::unique_ptr<HelpSystem> help_;
    bool damaged_ = false;
};

}  // namespace dornvale
