// The help file: the compressed help file carried in the program as the resource "HELP",
// written out beside the executable on the first help request and deleted at exit. Its
// name is the application's help file name, empty until help is first asked for.
#pragma once

#include <functional>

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
    };

    explicit HelpFile(Options options);

    // The application's help file name.
    QString name() const { return name_; }
    // The executable's path with its extension (if any) replaced by ".qch".
    static QString pathBeside(const QString& executablePath);

    // Returns the application's help file name, after writing the embedded file out when the
    // name is empty or names no existing file. A missing resource gives the damage message
    // and leaves the name empty; a file that cannot be written gives "Невозможно создать
    // файл справки!" and leaves the name set, so that the next request tries again.
    QString GetHelpFile();

    // Deletes the written file (at exit); nothing when help was not used. Errors are ignored.
    void deleteFile();

private:
    Options options_;
    QString name_;
};

}  // namespace dornvale
