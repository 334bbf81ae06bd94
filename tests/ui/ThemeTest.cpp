// Themes: the format line, the shipped themes, and every way a theme file can fail, which
// must leave the built-in look in place.
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/look/Theme.h"

using dornvale::ThemeResult;

static QString SourceFile(const char* relative) {
    return QStringLiteral(DORNVALE_SOURCE_DIR "/") + QLatin1String(relative);
}

// The path is built by joining the compile-time string DORNVALE_SOURCE_DIR and "/" into one
// literal, so shipped themes are read straight from the source tree.
static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // QVERIFY returns from this void helper when the open fails, so nothing is written and the
    // failure is reported in the calling test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The colour a fresh top-level dialog paints its background with.
static QColor DialogBackground() {
    QDialog dialog;
    dialog.resize(40, 40);
    // Grabbing renders the 40x40 dialog off-screen. Sampling its centre pixel at (20, 20) stays
    // clear of the edges and reads the background that the current application style sheet paints.
    return dialog.grab().toImage().pixelColor(20, 20);
}

class ThemeTest : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function, so each test starts from the built-in look even after
    // a test that loaded a theme.
    void init() { dornvale::ApplyBuiltInLook(); }

    void formatLineNamesTheVersion() {
        // Only the bare comment counts as a format line. Whitespace inside and around it is
        // allowed. A missing or non-numeric version, another name, no comment markers, or rules
        // after the comment on the same line all give nullopt. Version 2 still parses here;
        // whether a version is known is judged by LoadTheme.
        const std::pair<const char*, std::optional<int>> cases[] = {
            {"/* dornvale-theme 1 */", 1},
            {"  /*dornvale-theme\t12*/  ", 12},
            {"/* dornvale-theme 2 */", 2},
            {"/* dornvale-theme */", std::nullopt},
            {"/* dornvale-theme one */", std::nullopt},
            {"/* other-theme 1 */", std::nullopt},
            {"dornvale-theme 1", std::nullopt},
            {"/* dornvale-theme 1 */ QWidget {}", std::nullopt},
        };
        for (const auto& [line, version] : cases) {
            QCOMPARE(dornvale::ThemeFormatVersion(QString::fromUtf8(line)), version);
        }
    }

    void builtInLookIsAThemeOfTheCurrentFormat() {
        const QString sheet = dornvale::BuiltInStyleSheet();
        QVERIFY(sheet.startsWith(QLatin1String("/* dornvale-theme 1 */\n")));
        QCOMPARE(qApp->styleSheet(), sheet);
        // Writing the built-in sheet to a file and loading it back shows that LoadTheme accepts
        // its own default as a theme.
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("builtin.qss"));
        WriteFile(copy, sheet.toUtf8());
        QCOMPARE(dornvale::LoadTheme(copy), ThemeResult::Loaded);
    }

    void shippedThemesLoadAndRestyleEveryWindow_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("dark");
        QTest::newRow("night") << SourceFile("resources/themes/night.qss") << true;
        QTest::newRow("meadow") << SourceFile("resources/themes/meadow.qss") << false;
    }
    void shippedThemesLoadAndRestyleEveryWindow() {
        QFETCH(QString, path);
        QFETCH(bool, dark);
        // The background is sampled before loading, so the test proves the theme changes the
        // painting and not only the style sheet string.
        const QColor builtIn = DialogBackground();
        QCOMPARE(dornvale::LoadTheme(path), ThemeResult::Loaded);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The applied sheet must equal the file's bytes decoded as UTF-8, with nothing added or
        // stripped.
        QCOMPARE(qApp->styleSheet(), QString::fromUtf8(file.readAll()));
        const QColor themed = DialogBackground();
        QVERIFY(themed != builtIn);
        // Lightness runs from 0 to 255, and below 80 counts as dark: night must come out dark and
        // meadow light.
        QCOMPARE(themed.lightness() < 80, dark);
    }

    void failedThemeKeepsTheBuiltInLook_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ThemeResult>("result");
        // These rules would repaint dialogs, so a failing load that still applied them would show
        // up in the background check.
        const QByteArray rules = "\nQDialog { background-color: #102030; }\n";
        QTest::newRow("no format line")
            << QByteArray("QDialog { background: red; }") << ThemeResult::Broken;
        QTest::newRow("unknown version")
            << "/* dornvale-theme 2 */" + rules << ThemeResult::UnknownVersion;
        QTest::newRow("sheet does not parse")
            << QByteArray("/* dornvale-theme 1 */\nQDialog { background: red;\n")
            << ThemeResult::Broken;
        QTest::newRow("not UTF-8")
            << "/* dornvale-theme 1 */\n/* \xE9\xF2\xEE */" + rules << ThemeResult::Unreadable;
        QTest::newRow("too large")
            << "/* dornvale-theme 1 */" + rules + QByteArray(2 * 1024 * 1024, ' ')
            << ThemeResult::Unreadable;
        // An empty file that exists is Broken, not Missing: it simply lacks a format line.
        QTest::newRow("empty file") << QByteArray() << ThemeResult::Broken;
    }
    void failedThemeKeepsTheBuiltInLook() {
        QFETCH(QByteArray, bytes);
        QFETCH(ThemeResult, result);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("theme.qss"));
        WriteFile(path, bytes);
        const QColor builtIn = DialogBackground();
        QCOMPARE(dornvale::LoadTheme(path), result);
        QCOMPARE(qApp->styleSheet(), dornvale::BuiltInStyleSheet());
        // Comparing pixels as well as the sheet string catches a style that was painted even
        // though the sheet string was put back.
        QCOMPARE(DialogBackground(), builtIn);
    }

    void missingFileOrAFolderIsNoTheme() {
        QTemporaryDir dir;
        QCOMPARE(dornvale::LoadTheme(dir.filePath(QStringLiteral("none.qss"))),
                 ThemeResult::Missing);
        // A folder path is reported as Missing, the same as a path that does not exist.
        QCOMPARE(dornvale::LoadTheme(dir.path()), ThemeResult::Missing);
        QCOMPARE(qApp->styleSheet(), dornvale::BuiltInStyleSheet());
    }

    void relativePathIsResolvedAgainstTheCurrentFolder() {
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        QVERIFY(QDir().mkdir(QStringLiteral("themes")));
        QFile::copy(SourceFile("resources/themes/night.qss"), QStringLiteral("themes/night.qss"));
        QCOMPARE(dornvale::LoadTheme(QStringLiteral("themes/night.qss")), ThemeResult::Loaded);
        // The process-wide current folder is moved out of dir before dir removes its folder at
        // scope end.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
    }
};

QTEST_MAIN(ThemeTest)
#include "ThemeTest.moc"
