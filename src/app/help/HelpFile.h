// The help file: the compressed help file carried in the program as the resource "HELP",
// written out beside the executable on the first help request and deleted at exit. Its
// name is the application's help file name, empty until help is first asked for. Where the
// program's folder cannot be written (an installed program), the file goes to the user's
// cache folder instead. The running executable is never written over or deleted, and at
// exit only the file this run wrote goes: not one that another running instance wrote
// later.
#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace dornvale {

class HelpFile {
public:
    // Shows an error through the message dialog: its caption and its text.
    using ErrorReport = std::function<void(const QString& caption, const QString& text)>;

    struct Options {
        // The program file; the help file is its path with the extension ".qch".
        QString executablePath;
        // The embedded help file.
        QString resourcePath = QStringLiteral(":/help/HELP");
        ErrorReport reportError;
        // Where the file goes when the program's folder cannot be written; empty: the
        // folder "dornvale" in the user's cache folder ($XDG_CACHE_HOME).
        QString fallbackFolder;
    };

    explicit HelpFile(Options options);

    // The application's help file name.
    QString name() const { return name_; }
    // The executable's path with its extension (if any) replaced by ".qch".
    static QString pathBeside(const QString& executablePath);

    // The fallback folder of `options`, and the help file's path there.
    static QString fallbackFolder(const Options& options);
    static QString pathInFallback(const Options& options);

    // Returns the application's help file name, after writing the embedded file out when
    // this run has not written it yet or the file it wrote is gone. The file is written
    // beside the executable, else in the fallback folder. A missing resource gives the
    // damage message and leaves the name empty; a file that can be written nowhere gives
    // "Невозможно создать файл справки!" and leaves the name set, so that the next request
    // tries again. A path beside the executable that is the running executable itself (the
    // program renamed "<name>.qch") gives the same message and leaves the name empty.
    QString GetHelpFile();

    // Deletes the written file (at exit) when it is still the one this run wrote (same
    // device, inode and size); nothing when help was not used. Errors are ignored.
    void deleteFile();

private:
    struct Identity {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = -1;
        bool operator==(const Identity&) const = default;
    };
    bool writeTo(const QString& path, const QByteArray& bytes);

    Options options_;
    QString name_;
    // Of the file this run wrote; unset until a write succeeds.
    std::optional<Identity> written_;
};

// At start-up: removes what runs of the program that were killed left behind, the help
// engine's temporary folders and the help file's half-written temporaries (beside the
// executable and in the fallback folder) that no live process owns. An empty
// `executablePath` is the running program; `fallbackFolder` as in HelpFile::Options.
void RemoveAbandonedHelpTemporaries(const QString& executablePath = QString(),
                                    const QString& fallbackFolder = QString());

}  // namespace dornvale
