/*
 * Writes the help file carried as a resource out to disk when help is first asked for, and removes
 * it again at exit. GetHelpFile picks the path from pathBeside, or from pathInFallback when that
 * fails. writeTo writes the bytes atomically and records the file's device, inode and size in
 * written_. deleteFile compares that record with what is on disk before it removes anything.
 * IsRunningExecutable guards both writing and deleting, and RemoveAbandonedHelpTemporaries is a
 * separate sweep to run at start-up.
 */
#include "app/help/HelpFile.h"

#include <sys/stat.h>

#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "data/AtomicFile.h"

namespace dornvale {

namespace {

const QString kWriteError = QStringLiteral("Невозможно создать файл справки!");

// Returns the file's stat data, following a symbolic link or not, and nullopt whenever the call
// fails (a missing file, a denied search, a dangling link).
std::optional<struct stat> StatOf(const QString& path, bool followLink) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    const int rc = followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    if (rc != 0) return std::nullopt;
    return st;
}

// Whether `path` names the running program's file (a hard link to it, or a link to it, too).
bool IsRunningExecutable(const QString& path) {
    // /proc/self/exe resolves to the running program, so a matching device and inode means the
    // same file under any name; if either stat fails the answer is false.
    const auto self = StatOf(QStringLiteral("/proc/self/exe"), true);
    const auto target = StatOf(path, true);
    return self && target && self->st_dev == target->st_dev && self->st_ino == target->st_ino;
}

}  // namespace

HelpFile::HelpFile(Options options) : options_(std::move(options)) {}

// For example "/opt/x/prog.bin" gives "/opt/x/prog.qch" and "/opt/x/prog" gives "/opt/x/prog.qch".
// Only the last dot of the file name is cut, so "a.b.c" becomes "a.b.qch"; dots in folder names
// are never touched.
QString HelpFile::pathBeside(const QString& executablePath) {
    const QFileInfo exe(executablePath);
    QString base = exe.fileName();
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0) base.truncate(dot);
    return exe.path() + u'/' + base + u".qch";
}

// A folder given in the options wins; without a writable cache location the result is empty and no
// fallback is tried.
QString HelpFile::fallbackFolder(const Options& options) {
    if (!options.fallbackFolder.isEmpty()) return options.fallbackFolder;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/dornvale");
}

QString HelpFile::pathInFallback(const Options& options) {
    const QString folder = fallbackFolder(options);
    if (folder.isEmpty()) return QString();
    return folder + u'/' + QFileInfo(pathBeside(options.executablePath)).fileName();
}

bool HelpFile::writeTo(const QString& path, const QByteArray& bytes) {
    // Written over, the running program would be gone from the disk (and deleted at exit).
    if (path.isEmpty() || IsRunningExecutable(path)) return false;
    std::string error;
    if (!WriteFileAtomically(QFile::encodeName(path).toStdString(),
                             std::string_view(bytes.constData(), bytes.size()), error))
        return false;
    // lstat records the name itself and not a link's target, the same way deleteFile checks it
    // later.
    const auto st = StatOf(path, false);
    if (!st) return false;
    name_ = path;
    written_ =
        Identity{static_cast<unsigned long long>(st->st_dev),
                 static_cast<unsigned long long>(st->st_ino), static_cast<long long>(st->st_size)};
    return true;
}

QString HelpFile::GetHelpFile() {
    // The name is reused only while this run's file still exists; otherwise the resource is
    // written out again.
    if (written_ && QFileInfo(name_).isFile()) return name_;

    const auto report = [this](const QString& text) {
        if (options_.reportError) options_.reportError(QStringLiteral("Ошибка"), text);
    };
    QFile resource(options_.resourcePath);
    if (!resource.exists()) {
        report(QStringLiteral(
            "Программа повреждена, возможно заражена вирусом! Переустановите приложение"));
        return name_;
    }
    const QString beside = pathBeside(options_.executablePath);
    // Cleared before any attempt, so if every write fails deleteFile finds nothing to remove.
    written_.reset();
    // The program itself is not a help file: no name, so that no help opens on it.
    if (IsRunningExecutable(beside)) {
        name_.clear();
        report(kWriteError);
        return name_;
    }
    name_ = beside;
    if (!resource.open(QIODevice::ReadOnly)) {
        report(kWriteError);
        return name_;
    }
    const QByteArray bytes = resource.readAll();
    // The program's own folder; where that cannot be written, the user's cache folder.
    if (writeTo(beside, bytes)) return name_;
    const QString fallback = pathInFallback(options_);
    if (!fallback.isEmpty() && QDir().mkpath(QFileInfo(fallback).path()) &&
        writeTo(fallback, bytes))
        return name_;
    report(kWriteError);
    return name_;
}

void HelpFile::deleteFile() {
    if (!written_) return;
    const Identity wrote = *written_;
    // Reset first, so a second call does nothing.
    written_.reset();
    const auto st = StatOf(name_, false);
    // A missing name or anything other than a regular file (a link, a folder) is left alone.
    if (!st || !S_ISREG(st->st_mode)) return;
    const Identity now{static_cast<unsigned long long>(st->st_dev),
                       static_cast<unsigned long long>(st->st_ino),
                       static_cast<long long>(st->st_size)};
    // A file that another instance rewrote atomically has a new inode, so it fails the comparison
    // and stays.
    if (now == wrote && !IsRunningExecutable(name_)) QFile::remove(name_);
}

void RemoveAbandonedHelpTemporaries(const QString& executablePath, const QString& fallbackFolder) {
    HelpFile::Options options;
    options.executablePath =
        executablePath.isEmpty() ? QCoreApplication::applicationFilePath() : executablePath;
    options.fallbackFolder = fallbackFolder;
    const QString temp = QDir::tempPath();
    // A relative temporary path is skipped, so the sweep never acts on the current folder.
    if (QFileInfo(temp).isAbsolute())
        RemoveAbandonedTemporaryFolders(QFile::encodeName(temp).toStdString(), "dornvale-help-");
    RemoveAbandonedTemporaryFiles(
        QFile::encodeName(HelpFile::pathBeside(options.executablePath)).toStdString());
    const QString fallback = HelpFile::pathInFallback(options);
    if (!fallback.isEmpty())
        RemoveAbandonedTemporaryFiles(QFile::encodeName(fallback).toStdString());
}

}  // namespace dornvale
