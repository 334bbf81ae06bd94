#include "app/look/Theme.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QWidget>

#include "app/look/ThemeFiles.h"

namespace dornvale {
namespace {

// A theme is a page of style rules; anything much larger is not one.
constexpr qint64 kMaxThemeBytes = 1024 * 1024;

// Qt applies a style sheet it cannot parse anyway and only says so in a warning. While a
// sheet is tried, that warning is caught here.
bool g_parseFailed = false;
QtMessageHandler g_previousHandler = nullptr;

void CatchParseWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("Could not parse"))) {
        g_parseFailed = true;
    }
    if (g_previousHandler) g_previousHandler(type, context, text);
}

// Styles the application with `sheet` when Qt can parse it; otherwise puts the old sheet
// back. The application's sheet is parsed when a widget is polished, so a probe widget is
// polished while Qt's warnings are watched.
bool ApplyStyleSheetIfItParses(const QString& sheet) {
    const QString previous = qApp->styleSheet();
    g_parseFailed = false;
    g_previousHandler = qInstallMessageHandler(CatchParseWarning);
    qApp->setStyleSheet(sheet);
    {
        QWidget probe;
        probe.ensurePolished();
    }
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    if (!g_parseFailed) return true;
    qApp->setStyleSheet(previous);
    return false;
}

// The private copies of the pictures that the applied theme names; they live as long as
// the theme is applied.
std::optional<CheckedStyleSheet>& AppliedThemeFiles() {
    static std::optional<CheckedStyleSheet> files;
    return files;
}
// Restyles the application with the built-in look when the palette changes, while that look
// is the one in use.
class PaletteFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !applying_ &&
            BuiltInLookActive()) {
            applying_ = true;
            qApp->setStyleSheet(QString());  // palette() in the sheet is read anew
            qApp->setStyleSheet(BuiltInStyleSheet());
            applying_ = false;
        }
        return false;
    }

private:
    static bool BuiltInLookActive() {
        const QString current = qApp->styleSheet();
        QString light = current;
        light.replace(QLatin1String(":/style/arrow-down-light.svg"),
                      QLatin1String(":/style/arrow-down-dark.svg"));
        QFile file(QStringLiteral(":/style/builtin.qss"));
        return file.open(QIODevice::ReadOnly) && light == QString::fromUtf8(file.readAll());
    }
    bool applying_ = false;
};

}  // namespace

std::optional<int> ThemeFormatVersion(QStringView firstLine) {
    static const QRegularExpression kFormatLine(
        QStringLiteral(R"(^\s*/\*\s*dornvale-theme\s+(\d{1,6})\s*\*/\s*$)"));
    const auto match = kFormatLine.match(firstLine.toString());
    if (!match.hasMatch()) return std::nullopt;
    return match.capturedView(1).toInt();
}

bool PaletteIsDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

QString BuiltInStyleSheet() {
    static const QString sheet = [] {
        QFile file(QStringLiteral(":/style/builtin.qss"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }();
    if (!PaletteIsDark(QGuiApplication::palette())) return sheet;
    // The sheet's colours are the palette's; only the arrow is a picture.
    QString dark = sheet;
    dark.replace(QLatin1String(":/style/arrow-down-dark.svg"),
                 QLatin1String(":/style/arrow-down-light.svg"));
    return dark;
}

void ApplyBuiltInLook() {
    // A desktop that changes its colours while the program runs gets the built-in look
    // in the new colours.
    static const bool following = [] {
        qApp->installEventFilter(new PaletteFollower(qApp));
        return true;
    }();
    Q_UNUSED(following);
    qApp->setStyleSheet(BuiltInStyleSheet());
    AppliedThemeFiles().reset();
}

ThemeResult LoadTheme(const QString& path) {
    const ThemeResult result = [&] {
        const QString file = FindThemeFile(path, QCoreApplication::applicationDirPath());
        if (!QFileInfo(file).isFile()) return ThemeResult::Missing;
        const auto bytes = ReadSmallRegularFile(file, kMaxThemeBytes);
        if (!bytes) return ThemeResult::Unreadable;
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(*bytes);
        if (decoder.hasError()) return ThemeResult::Unreadable;

        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
        QStringView firstLine = QStringView(text).left(lineEnd < 0 ? text.size() : lineEnd);
        if (firstLine.startsWith(QChar(0xFEFF))) firstLine = firstLine.mid(1);
        const auto version = ThemeFormatVersion(firstLine);
        if (!version) return ThemeResult::Broken;
        if (*version != kThemeFormatVersion) return ThemeResult::UnknownVersion;
        // The sheet reaches Qt only with its url(...) targets checked.
        auto checked = CheckedStyleSheet::Check(text, QDir::tempPath());
        if (!checked || !ApplyStyleSheetIfItParses(checked->text())) return ThemeResult::Broken;
        AppliedThemeFiles() = std::move(checked);
        return ThemeResult::Loaded;
    }();
    if (result != ThemeResult::Loaded && qApp->styleSheet() != BuiltInStyleSheet()) {
        ApplyBuiltInLook();
    }
    return result;
}

}  // namespace dornvale
