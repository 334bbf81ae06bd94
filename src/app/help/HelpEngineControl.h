// The help control over Qt Help: the help engine reads the help file, and the help window
// shows it. The engine's collection file and full-text index live in a private temporary
// folder of this process (never beside the executable, never shared by two running
// programs); closing all help windows removes the window, the engine and that folder.
#pragma once

#include <memory>

#include <QString>

#include "app/help/HelpControl.h"

class QHelpEngine;
class QTemporaryDir;
class QUrl;

namespace dornvale {

class HelpWindow;

class HelpEngineControl final : public HelpControl {
public:
    HelpEngineControl();
    ~HelpEngineControl() override;
    HelpEngineControl(const HelpEngineControl&) = delete;
    HelpEngineControl& operator=(const HelpEngineControl&) = delete;

    // Whether a help engine can start here: it reads help files through the SQLite driver
    // of Qt SQL, without which it would fail silently.
    static bool canStart();

    void htmlHelp(QWidget* owner, const QString& file, HelpCommand command,
                  const QVariant& data) override;

    // While help is open: the window, the engine and the private folder; else null / empty.
    HelpWindow* window() const { return window_.get(); }
    QHelpEngine* engine() const { return engine_.get(); }
    QString privateFolder() const;

private:
    bool open(const QString& helpFile);
    QUrl topicUrl(const QString& topic) const;
    void placeFor(QWidget* owner);
    void closeAll();

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QHelpEngine> engine_;
    std::unique_ptr<HelpWindow> window_;
    QString namespace_;
    QString virtualFolder_;
    bool placed_ = false;
};

}  // namespace dornvale
