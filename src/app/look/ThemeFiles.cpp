#include "app/look/ThemeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include "data/AtomicFile.h"

namespace dornvale {
namespace {

constexpr char kCopiesPrefix[] = "dornvale-theme-";

bool IsSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Where Qt may see the function url(: the letters in any case, each of them and the
// parenthesis possibly behind a backslash (Qt drops a backslash before a letter of a
// name). Wider than Qt's own reading, so that no url(...) slips through; matched
// everywhere, in comments and strings too.
const QRegularExpression& UrlOpening() {
    static const QRegularExpression opening(QStringLiteral(R"(\\?u\\?r\\?l\\?\()"),
                                            QRegularExpression::CaseInsensitiveOption);
    return opening;
}

// The argument of a url( whose parenthesis ends at `from`, and the end of the whole
// url(...) in `text`. Plain forms are read as Qt reads them: url(path), url("path"),
// url('path'), with spaces around and backslash escapes. Anything else (a string not
// closed, more after the string, a parenthesis or quote inside, a comment) gives nullopt
// for the argument: such a url(...) is dropped.
struct UrlArgument {
    std::optional<QString> path;
    qsizetype end = 0;
};

UrlArgument ReadUrlArgument(const QString& text, qsizetype from) {
    const qsizetype n = text.size();
    qsizetype i = from;
    while (i < n && IsSpace(text[i])) ++i;
    UrlArgument result;
    // Where an unreadable argument ends: at its parenthesis, or before the brace that ends
    // its rule (Qt stops there too), or with the text.
    const auto endFrom = [&](qsizetype at) {
        for (; at < n; ++at) {
            if (text[at] == u')') return at + 1;
            if (text[at] == u'}') return at;
        }
        return n;
    };
    result.end = endFrom(i);
    const qsizetype close = result.end > i && text[result.end - 1] == u')' ? result.end - 1 : -1;

    QString path;
    if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
        const QChar quote = text[i++];
        bool closed = false;
        while (i < n) {
            const QChar c = text[i];
            if (c == quote) {
                closed = true;
                ++i;
                break;
            }
            if (c == u'\n' || c == u'\r' || c == u'\f') break;
            if (c == u'\\' && i + 1 < n) {
                const QChar next = text[i + 1];
                if (next == u'\n' || next == u'\r' || next == u'\f') return result;
                path += next;
                i += 2;
                continue;
            }
            path += c;
            ++i;
        }
        if (!closed) return result;
        // The string ends the argument: only spaces may follow, up to the parenthesis.
        const qsizetype stringEnd = i;
        while (i < n && IsSpace(text[i])) ++i;
        if (i < n && text[i] == u')') {
            result.end = i + 1;
            result.path = path;
        } else {
            result.end = endFrom(stringEnd);
        }
        return result;
    }
    if (close < 0) return result;
    const QString raw = text.mid(i, close - i);
    qsizetype k = 0;
    while (k < raw.size()) {
        const QChar c = raw[k];
        if (c == u'(' || c == u'"' || c == u'\'' ||
            (c == u'/' && k + 1 < raw.size() && raw[k + 1] == u'*')) {
            return result;
        }
        if (c == u'\\' && k + 1 < raw.size()) {
            if (IsSpace(raw[k + 1]) && raw[k + 1] != u' ' && raw[k + 1] != u'\t') return result;
            path += raw[k + 1];
            k += 2;
            continue;
        }
        if (IsSpace(c)) {
            // Only spaces may follow, up to the parenthesis.
            for (qsizetype rest = k; rest < raw.size(); ++rest) {
                if (!IsSpace(raw[rest])) return result;
            }
            break;
        }
        path += c;
        ++k;
    }
    result.path = path;
    return result;
}

// `path` written so that Qt's reading of url(...) gives it back exactly: letters, digits
// and / . _ : - as they are, every other character behind a backslash. nullopt for a
// line break or a NUL, which no escape carries.
std::optional<QString> EscapeForUrl(const QString& path) {
    QString escaped;
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\f' || u == 0) return std::nullopt;
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                           (u >= u'0' && u <= u'9') || u == u'/' || u == u'.' || u == u'_' ||
                           u == u':' || u == u'-';
        if (!plain) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// Letters and digits of a file name's suffix, which tells Qt the picture's format.
QString SafeSuffix(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty() || suffix.size() > 10) return {};
    for (const QChar c : suffix) {
        if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter()))) return {};
    }
    return QLatin1Char('.') + suffix;
}

}  // namespace

std::optional<QByteArray> ReadSmallRegularFile(const QString& path, qint64 limit) {
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (name.isEmpty() || ::stat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_size > limit) {
        return std::nullopt;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat opened {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino && opened.st_size <= limit) {
        QByteArray read(static_cast<qsizetype>(limit) + 1, Qt::Uninitialized);
        qsizetype total = 0;
        while (total < read.size()) {
            const ssize_t got =
                ::read(fd, read.data() + total, static_cast<std::size_t>(read.size() - total));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                if (got == 0) bytes = read.left(total);
                break;
            }
            total += got;
        }
        if (total > limit) bytes.reset();  // it grew while being read
    }
    ::close(fd);
    return bytes;
}

QString FindThemeFile(const QString& theme, const QString& programFolder) {
    if (theme.isEmpty() || QDir::isAbsolutePath(theme) || QFileInfo::exists(theme)) return theme;
    const QString candidates[] = {
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/dornvale/") + theme,
        programFolder + QStringLiteral("/../share/dornvale/") + theme,
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    }
    return theme;
}

CheckedStyleSheet::CheckedStyleSheet(CheckedStyleSheet&&) noexcept = default;
CheckedStyleSheet& CheckedStyleSheet::operator=(CheckedStyleSheet&&) noexcept = default;
CheckedStyleSheet::~CheckedStyleSheet() = default;

QString CheckedStyleSheet::copiesFolder() const {
    return copies_ ? QFile::decodeName(copies_->path().c_str()) : QString();
}

std::optional<CheckedStyleSheet> CheckedStyleSheet::Check(const QString& sheet,
                                                          const QString& temporaryParent) {
    CheckedStyleSheet checked;
    QHash<QString, QString> copies;  // a path as written, and its copy's url form
    qint64 copiedBytes = 0;
    bool copiesFailed = false;
    QSet<qsizetype> emitted;  // where the parentheses of the url(...) written here are

    // The url form of a path as the sheet names it, or an empty text to drop it.
    const auto target = [&](const QString& path) -> QString {
        if (path.isEmpty()) return {};
        if (path.startsWith(QLatin1Char(':'))) return EscapeForUrl(path).value_or(QString());
        if (const auto known = copies.constFind(path); known != copies.cend()) return *known;
        QString form;
        if (copies.size() < kMaxThemePictures && !copiesFailed) {
            const auto bytes = ReadSmallRegularFile(path, kMaxThemePictureBytes);
            if (bytes && copiedBytes + bytes->size() <= kMaxThemePicturesBytes) {
                if (!checked.copies_) {
                    static const bool cleaned = [&] {
                        RemoveAbandonedTemporaryFolders(
                            QFile::encodeName(temporaryParent).toStdString(), kCopiesPrefix);
                        return true;
                    }();
                    (void)cleaned;
                    checked.copies_ = std::make_unique<TemporaryFolder>(
                        QFile::encodeName(temporaryParent).toStdString(), kCopiesPrefix);
                }
                const QString folder = checked.copiesFolder();
                const QString copy =
                    folder + QLatin1Char('/') + QString::number(copies.size()) + SafeSuffix(path);
                QFile file(copy);
                if (folder.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
                    file.write(*bytes) != bytes->size() || !file.flush()) {
                    copiesFailed = true;  // the temporary folder is unusable
                } else {
                    copiedBytes += bytes->size();
                    form = EscapeForUrl(copy).value_or(QString());
                }
            }
        }
        copies.insert(path, form);
        return form;
    };

    QString& out = checked.text_;
    qsizetype done = 0;
    auto match = UrlOpening().match(sheet, 0);
    while (match.hasMatch()) {
        const UrlArgument argument = ReadUrlArgument(sheet, match.capturedEnd());
        out += QStringView(sheet).mid(done, match.capturedStart() - done);
        out += QLatin1String("url(");
        emitted.insert(out.size() - 1);
        if (argument.path) out += target(*argument.path);
        out += QLatin1Char(')');
        done = argument.end;
        match = UrlOpening().match(sheet, done);
    }
    out += QStringView(sheet).mid(done);

    // Every url( in what Qt gets is one written here.
    for (auto it = UrlOpening().globalMatch(out); it.hasNext();) {
        if (!emitted.contains(it.next().capturedEnd() - 1)) return std::nullopt;
    }
    return checked;
}

}  // namespace dornvale
