// Where the settings file lives, tried as an unprivileged user would meet it: the program
// (this test's own executable, linked into folders of the test) runs as `nobody` through
// runuser, starts, and closes through the exit question; the test, run as root, looks at
// what it wrote. Root ignores file modes, so only another user shows the fallback.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "app/Application.h"
#include "app/dialogs/MessageUnit.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/WindowSettings.h"
#include "data/ResourceSet.h"
#include "support/TestFiles.h"

using namespace dornvale;

namespace {

constexpr char kChildArgument[] = "--start-and-close";

// The child: the program's start-up and shut-down, answering "Да" to the exit question; it
// prints the settings file it used.
int StartAndClose(int argc, char** argv) {
    QApplication app(argc, argv);
    Application application(app);
    if (!application.Start(ResourceSet::embedded())) return 3;
    application.ShowMainWindow();
    std::printf("%s\n", SettingsPath().c_str());
    std::fflush(stdout);
    TMessageForm::setNextAnswer([](TMessageForm&) { return true; });
    application.frmMain().close();
    return 0;
}

using dornvale::test::ReadFile;
using dornvale::test::WriteFile;
}  // namespace

class SettingsPlaceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsGoBesideTheProgramOrToTheUsersConfigFolder_data();
    void settingsGoBesideTheProgramOrToTheUsersConfigFolder();
    void startUpRemovesWhatAKilledSaveLeftBesideTheSettings();
};

void SettingsPlaceTest::initTestCase() {
    if (::geteuid() != 0) QSKIP("runs the program as another user: needs root");
    if (QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty() &&
        !QFile::exists(QStringLiteral("/usr/sbin/runuser"))) {
        QSKIP("runuser is missing");
    }
}

void SettingsPlaceTest::settingsGoBesideTheProgramOrToTheUsersConfigFolder_data() {
    QTest::addColumn<bool>("folderWritable");  // the program's folder, for nobody
    QTest::addColumn<bool>("fileBeside");      // a settings file is there already
    QTest::addColumn<bool>("xdgConfigHome");   // XDG_CONFIG_HOME set, or only HOME
    QTest::addColumn<QString>("expected");     // relative to the test's root folder

    QTest::newRow("installed: the user's config folder")
        << false << false << true << QStringLiteral("config/dornvale/app.ini");
    QTest::newRow("installed, no XDG_CONFIG_HOME: ~/.config")
        << false << false << false << QStringLiteral("home/.config/dornvale/app.ini");
    QTest::newRow("a file beside counts, even read-only")
        << false << true << true << QStringLiteral("program/app.ini");
    QTest::newRow("portable: a folder the user may write")
        << true << false << true << QStringLiteral("program/app.ini");
}

void SettingsPlaceTest::settingsGoBesideTheProgramOrToTheUsersConfigFolder() {
    QFETCH(bool, folderWritable);
    QFETCH(bool, fileBeside);
    QFETCH(bool, xdgConfigHome);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const auto path = [&](const QString& relative) { return root.filePath(relative); };
    const auto own = [&](const QString& relative, mode_t mode, bool toNobody) {
        QVERIFY(QDir().mkpath(path(relative)));
        const QByteArray name = QFile::encodeName(path(relative));
        QCOMPARE(::chmod(name.constData(), mode), 0);
        if (toNobody) QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    };
    QCOMPARE(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    own(QStringLiteral("program"), folderWritable ? 0777 : 0755, false);
    own(QStringLiteral("home"), 0755, true);
    own(QStringLiteral("config"), 0755, true);
    own(QStringLiteral("tmp"), 0777, true);

    // The program: this executable under another name, in a folder of the test's.
    const QString program = path(QStringLiteral("program/app"));
    if (::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
               QFile::encodeName(program).constData()) != 0) {
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        QVERIFY(QFile::setPermissions(
            program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    }
    const QByteArray besideText = "[DORNVALE PHONES 0.93 CONFIG]\r\nTop=77\r\n";
    if (fileBeside) WriteFile(path(QStringLiteral("program/app.ini")), besideText);

    QStringList environment{
        QStringLiteral("HOME=") + path(QStringLiteral("home")),
        QStringLiteral("TMPDIR=") + path(QStringLiteral("tmp")),
        QStringLiteral("QT_QPA_PLATFORM=offscreen"),
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"),
        QStringLiteral("XDG_RUNTIME_DIR=") + path(QStringLiteral("tmp")),
    };
    if (xdgConfigHome)
        environment << QStringLiteral("XDG_CONFIG_HOME=") + path(QStringLiteral("config"));
    QProcess child;
    child.setWorkingDirectory(path(QStringLiteral("tmp")));
    child.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                            QStringLiteral("env"), QStringLiteral("-i")} +
                    environment + QStringList{program, QString::fromLatin1(kChildArgument)});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardError().constData());
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed(), path(expected));

    const QString written = path(expected);
    const QString config = path(QStringLiteral("config/dornvale"));
    if (fileBeside) {
        // Read there; the folder cannot be written, so the file stays as it was, and
        // nothing goes to the config folder.
        QCOMPARE(ReadFile(written), besideText);
        QVERIFY(!QFileInfo::exists(config));
    } else {
        QVERIFY2(ReadFile(written).startsWith("[DORNVALE PHONES 0.93 CONFIG]"),
                 qPrintable(written));
        QFileInfo file(written);
        QCOMPARE(file.ownerId(), 65534u);
        if (!folderWritable) {
            // The folder made for it is the user's own and private.
            QFileInfo folder(file.path());
            QCOMPARE(folder.ownerId(), 65534u);
            QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
            QVERIFY(!QFileInfo::exists(path(QStringLiteral("program/app.ini"))));
        }
    }
}

// A run killed while saving leaves its temporary file beside the settings file; the next
// start removes it, and only it.
void SettingsPlaceTest::startUpRemovesWhatAKilledSaveLeftBesideTheSettings() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("dornvale.ini"));
    setSettingsPath(QFile::encodeName(ini).toStdString());
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    QVERIFY(gone > 0);
    QCOMPARE(::waitpid(gone, nullptr, 0), gone);
    const QString abandoned = dir.filePath(QStringLiteral(".dornvale.ini.%1-Ab3dE9").arg(gone));
    const QString others[] = {
        dir.filePath(QStringLiteral(".dornvale.ini.%1-Ab3dE9").arg(::getpid())),  // alive
        dir.filePath(QStringLiteral(".dornvale.ini.bak")),
    };
    WriteFile(abandoned, "[half");
    for (const QString& other : others) WriteFile(other, "[kept");

    {
        Application application(*qApp);
        QVERIFY(application.Start(ResourceSet::embedded()));
    }
    QVERIFY(!QFileInfo::exists(abandoned));
    for (const QString& other : others) QVERIFY2(QFileInfo::exists(other), qPrintable(other));
}

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kChildArgument) == 0) return StartAndClose(argc, argv);
    QApplication app(argc, argv);
    SettingsPlaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SettingsPlaceTest.moc"
