// What a theme reaches beyond its own text: the pictures its url(...) names, which must
// never stop the program (a FIFO, a device, a huge file), and where a relative theme path is
// looked up.
#include <sys/stat.h>

#include <QCheckBox>
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "app/look/Theme.h"
#include "app/look/ThemeFiles.h"
#include "support/TestFiles.h"

using dornvale::CheckedStyleSheet;
using dornvale::ThemeResult;

namespace {

using dornvale::test::ReadFile;
using dornvale::test::WriteFile;
// A theme whose dialog background is a colour plus a picture, and whose check boxes draw a
// picture: Qt loads both while the sheet is applied and the windows are polished.
QByteArray ThemeNaming(const QString& picture) {
    return "/* dornvale-theme 1 */\n"
           "QDialog { background-color: #102030; background-image: url(" +
           picture.toUtf8() +
           "); background-repeat: no-repeat; background-position: bottom right; }\n"
           "QCheckBox::indicator { image: url(\"" +
           picture.toUtf8() + "\"); }\n";
}

// The arguments of every url(...) of a sheet, as Qt reads the forms written here.
QStringList UrlTargets(const QString& sheet) {
    QStringList targets;
    static const QRegularExpression url(QStringLiteral(R"(url\(((?:\\.|[^)\\])*)\))"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        QString target = it.next().captured(1);
        target.replace(QRegularExpression(QStringLiteral(R"(\\(.))")), QStringLiteral("\\1"));
        targets << target;
    }
    return targets;
}

// The child: applies the theme at argv[2] to a dialog with a check box, draws it, and
// prints the outcome, the dialog's background colour and the colour of its bottom right
// corner, where the background picture goes.
int ApplyThemeInChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    QCheckBox box(QStringLiteral("x"), &dialog);
    dialog.resize(80, 80);
    dialog.show();
    const ThemeResult result = dornvale::LoadTheme(QString::fromLocal8Bit(argv[2]));
    const QImage image = dialog.grab().toImage();
    std::printf("%d %s %s\n", static_cast<int>(result), qPrintable(image.pixelColor(40, 20).name()),
                qPrintable(image.pixelColor(79, 79).name()));
    return 0;
}

}  // namespace

class ThemeFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { dornvale::ApplyBuiltInLook(); }
    void hostilePictureNeitherStopsStartUpNorTheTheme_data();
    void hostilePictureNeitherStopsStartUpNorTheTheme();
    void everyUrlNamesACheckedCopyOrAPictureOfTheProgram_data();
    void everyUrlNamesACheckedCopyOrAPictureOfTheProgram();
    void copiesGoWithTheTheme();
    void relativeThemeIsLookedUpInTheDataFolders();
};

void ThemeFilesTest::hostilePictureNeitherStopsStartUpNorTheTheme_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("corner");  // the colour the picture leaves there
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("#102030");
    QTest::newRow("link to a FIFO") << QStringLiteral("link") << QStringLiteral("#102030");
    QTest::newRow("device") << QStringLiteral("device") << QStringLiteral("#102030");
    QTest::newRow("a picture beside") << QStringLiteral("picture") << QStringLiteral("#ff0000");
}

// In a child process with a deadline: before the check, Qt's open() of the FIFO never
// returned.
void ThemeFilesTest::hostilePictureNeitherStopsStartUpNorTheTheme() {
    QFETCH(QString, kind);
    QFETCH(QString, corner);
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("picture.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString picture = fifo;
    if (kind == QStringLiteral("link")) {
        picture = dir.filePath(QStringLiteral("link.png"));
        QVERIFY(QFile::link(fifo, picture));
    } else if (kind == QStringLiteral("device")) {
        picture = QStringLiteral("/dev/zero");
    } else if (kind == QStringLiteral("picture")) {
        picture = dir.filePath(QStringLiteral("red.png"));
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture));
    }
    const QString theme = dir.filePath(QStringLiteral("theme.qss"));
    WriteFile(theme, ThemeNaming(picture));

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--apply-theme"), theme});
    if (!child.waitForFinished(20000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the theme stopped the program");
    }
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Loaded, and the rest of the theme applies.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
             QString::number(static_cast<int>(ThemeResult::Loaded)) + QStringLiteral(" #102030 ") +
                 corner);
}

void ThemeFilesTest::everyUrlNamesACheckedCopyOrAPictureOfTheProgram_data() {
    QTest::addColumn<QString>("form");    // how the sheet names the picture: %1 is its path
    QTest::addColumn<QString>("target");  // picture, fifo, folder, large, missing, resource
    QTest::addColumn<bool>("copied");

    const QString plain = QStringLiteral("url(%1)");
    QTest::newRow("regular file") << plain << QStringLiteral("picture") << true;
    QTest::newRow("quoted, spaces around")
        << QStringLiteral("url( \"%1\" )") << QStringLiteral("picture") << true;
    QTest::newRow("single quotes")
        << QStringLiteral("url('%1')") << QStringLiteral("odd name") << true;
    QTest::newRow("FIFO") << plain << QStringLiteral("fifo") << false;
    QTest::newRow("folder") << plain << QStringLiteral("folder") << false;
    QTest::newRow("larger than 4 MiB") << plain << QStringLiteral("large") << false;
    QTest::newRow("missing") << plain << QStringLiteral("missing") << false;
    // Forms that hide a url(...) from a careless reader: every one is rewritten.
    QTest::newRow("upper case") << QStringLiteral("URL(%1)") << QStringLiteral("fifo") << false;
    QTest::newRow("escaped letters")
        << QStringLiteral("u\\rl(%1)") << QStringLiteral("fifo") << false;
    QTest::newRow("string not closed")
        << QStringLiteral("url(\"%1\n) url(%1)") << QStringLiteral("fifo") << false;
    QTest::newRow("inside a comment")
        << QStringLiteral("/* url(%1) */") << QStringLiteral("fifo") << false;
    QTest::newRow("parenthesis not closed")
        << QStringLiteral("url(%1") << QStringLiteral("fifo") << false;
}

void ThemeFilesTest::everyUrlNamesACheckedCopyOrAPictureOfTheProgram() {
    QFETCH(QString, form);
    QFETCH(QString, target);
    QFETCH(bool, copied);
    QTemporaryDir dir;
    const QByteArray pictureBytes = ReadFile(QStringLiteral(":/icons/tray.svg"));
    QString path = dir.filePath(QStringLiteral("picture.svg"));
    if (target == QStringLiteral("picture")) {
        WriteFile(path, pictureBytes);
    } else if (target == QStringLiteral("odd name")) {
        path = dir.filePath(QStringLiteral("a (1) \"b\".svg"));
        WriteFile(path, pictureBytes);
        path.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    } else if (target == QStringLiteral("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (target == QStringLiteral("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (target == QStringLiteral("large")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) &&
                file.resize(dornvale::kMaxThemePictureBytes + 1));
    }
    const QString rest = QStringLiteral("\nQDialog { color: #123456; }\n");
    const QString sheet = QStringLiteral("QWidget { image: ") + form.arg(path) +
                          QStringLiteral("; }") + rest +
                          QStringLiteral("QFrame { image: url(:/icons/tray.svg); }");

    const auto checked = CheckedStyleSheet::Check(sheet, dir.path());
    QVERIFY(checked);
    const QString& text = checked->text();
    QVERIFY2(text.contains(rest), qPrintable(text));
    QVERIFY2(text.endsWith(QLatin1String("QFrame { image: url(:/icons/tray.svg); }")),
             qPrintable(text));
    const QStringList targets = UrlTargets(text);
    QVERIFY2(!targets.isEmpty(), qPrintable(text));
    int copies = 0;
    for (const QString& url : targets) {
        if (url.isEmpty() || url == QStringLiteral(":/icons/tray.svg")) continue;
        QVERIFY2(!checked->copiesFolder().isEmpty() &&
                     url.startsWith(checked->copiesFolder() + QLatin1Char('/')),
                 qPrintable(text));
        QCOMPARE(ReadFile(url), pictureBytes);
        QVERIFY(url.endsWith(QLatin1String(".svg")));  // the suffix tells Qt the format
        ++copies;
    }
    QCOMPARE(copies > 0, copied);
}

void ThemeFilesTest::copiesGoWithTheTheme() {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("picture.svg"));
    WriteFile(picture, ReadFile(QStringLiteral(":/icons/tray.svg")));
    const QString theme = dir.filePath(QStringLiteral("theme.qss"));
    WriteFile(theme, ThemeNaming(picture));
    QCOMPARE(dornvale::LoadTheme(theme), ThemeResult::Loaded);
    const QStringList targets = UrlTargets(qApp->styleSheet());
    QCOMPARE(targets.size(), 2);
    QCOMPARE(targets[0], targets[1]);  // one copy for one file
    QVERIFY(targets[0] != picture && QFile::exists(targets[0]));
    // The picture changed afterwards changes nothing the program shows.
    WriteFile(picture, "changed");
    QCOMPARE(ReadFile(targets[0]), ReadFile(QStringLiteral(":/icons/tray.svg")));
    dornvale::ApplyBuiltInLook();
    QVERIFY(!QFileInfo::exists(QFileInfo(targets[0]).path()));
}

void ThemeFilesTest::relativeThemeIsLookedUpInTheDataFolders() {
    QTemporaryDir root;
    const QString current = root.filePath(QStringLiteral("current"));
    const QString data = root.filePath(QStringLiteral("data"));
    const QString program = root.filePath(QStringLiteral("prefix/bin"));
    const QString installed = root.filePath(QStringLiteral("prefix/share/dornvale"));
    const QString theme = QStringLiteral("themes/t.qss");
    const auto place = [&](const QString& folder, const QString& name) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/themes")));
        WriteFile(folder + QLatin1Char('/') + name,
                  ReadFile(QStringLiteral(":/style/builtin.qss")));
    };
    QVERIFY(QDir().mkpath(current) && QDir().mkpath(program));
    QVERIFY(QDir::setCurrent(current));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));

    // Nowhere: the path as written, which the program reports as missing.
    QCOMPARE(dornvale::FindThemeFile(theme, program), theme);
    place(installed, theme);
    QCOMPARE(dornvale::FindThemeFile(theme, program), installed + QLatin1Char('/') + theme);
    place(data + QStringLiteral("/dornvale"), theme);
    QCOMPARE(dornvale::FindThemeFile(theme, program), data + QStringLiteral("/dornvale/") + theme);
    QCOMPARE(dornvale::LoadTheme(theme), ThemeResult::Loaded);
    place(current, theme);
    QCOMPARE(dornvale::FindThemeFile(theme, program), theme);
    // An absolute path is never looked up elsewhere.
    const QString absolute = root.filePath(theme);
    QCOMPARE(dornvale::FindThemeFile(absolute, program), absolute);
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--apply-theme") == 0) {
        return ApplyThemeInChild(argc, argv);
    }
    QApplication app(argc, argv);
    ThemeFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ThemeFilesTest.moc"
