// The help control over Qt Help: the help engine reads the help file, and the help window
// shows it. The engine reads a private copy of the program's own help file, made in a
// temporary folder of this process ($TMPDIR/dornvale-help-<pid>-XXXXXX, locked while it
// lives), together with its collection file and full-text index: a help file beside the
// executable that is swapped, truncated or deleted (by another running instance, say) never
// changes what is shown. A request still opens nothing while the file it names does not
// exist. Closing all help windows removes the window, the engine and that folder.
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "app/help/HelpControl.h"

class QHelpEngine;
class QUrl;

namespace dornvale {

class HelpWindow;
class TemporaryFolder;

class HelpEngineControl final : public HelpControl {
public:
    struct Options {
        // The program's own help file, of which the engine reads a private copy.
        QString source = QStringLiteral(":/help/HELP");
        // Called with "Невозможно создать файл справки!" when the private folder or copy
        // cannot be made (the temporary folder is missing, not a folder, or not writable).
        std::function<void(const QString& text)> reportError;
    };

    HelpEngineControl();
    explicit HelpEngineControl(Options options);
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
    // Runs `show` on the help window, owned by `owner`'s window.
    void present(QWidget* owner, const std::function<void()>& show);
    void placeOver(QWidget* ownerWindow);
    void closeAll();

    bool start();

    Options options_;
    std::unique_ptr<TemporaryFolder> folder_;
    std::unique_ptr<QHelpEngine> engine_;
    std::unique_ptr<HelpWindow> window_;
    QString namespace_;
    QString virtualFolder_;
    bool placed_ = false;
};

}  // namespace dornvale
