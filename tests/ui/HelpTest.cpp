// Help: the viewer's answers to the help manager, the help file written beside the program
// and deleted at exit, and the help window opened by context number the way the main window
// (1) and the search dialog (6) ask for it.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/dialogs/MessageUnit.h"
#include "app/help/HelpEngineControl.h"
#include "app/help/HelpFile.h"
#include "app/help/HelpSystem.h"
#include "app/help/HelpWindow.h"
#include "app/help/VexHtmlHelp.h"
#include "app/mainwindow/MainUnit.h"
#include "support/TestFiles.h"

using namespace dornvale;
using namespace Qt::StringLiterals;

namespace {

class RecordingControl : public HelpControl {
public:
    void htmlHelp(QWidget* owner, const QString& file, HelpCommand command,
                  const QVariant& data) override {
        // The first arg fills %1 with the command number, and the three-string arg fills %2, %3
        // and %4 in one pass. An empty file and empty data give two spaces and empty brackets, so
        // a shut-down command logs as "18  []".
        log.append(QStringLiteral("%1 %2 [%3]%4")
                       .arg(static_cast<int>(command))
                       .arg(file, data.toString(), owner ? QStringLiteral(" owner") : QString()));
    }
    // Every call in order, never cleared by this class; tests clear it between phases.
    QStringList log;
};

// A viewer that understands nothing, registered before ours.
class DecliningViewer : public HelpViewer {
public:
    // The manager compares names with a viewer's, so this one must differ from "VexHtmlHelp" for
    // the registration-order test to mean anything.
    QString viewerName() const override { return QStringLiteral("Other"); }
    // Returning 0 matches nothing, so a keyword request falls through to the next viewer.
    int understandsKeyword(const QString&) override { return 0; }
    QStringList helpStrings(const QString&) override { return {}; }
    bool canShowTableOfContents() override { return false; }
    void showTableOfContents() override {}
    void showHelp(const QString&) override {}
    bool understandsTopic(const QString&) override { return false; }
    void displayTopic(const QString&) override {}
    // Logs the context it was asked about and declines, which lets a test prove the manager asked
    // this viewer first and then moved on.
    bool understandsContext(int context, const QString&) override {
        log.append(QStringLiteral("asked %1").arg(context));
        return false;
    }
    // Logs a display, so a test would see it if the manager displayed help through a viewer that
    // had declined.
    void displayHelpByContext(int, const QString&) override { log.append(QStringLiteral("shown")); }
    void registered(HelpManager*) override {}
    void notifyId(int) override {}
    // Logged so that HelpManager::quit can be seen to reach each registered viewer, not only ours.
    void softShutDown() override { log.append(QStringLiteral("soft shut-down")); }
    void shutDown() override {}
    QStringList log;
};

// Receives the URLs that QDesktopServices would otherwise hand to the desktop's browser.
// setUrlHandler calls the slot by name with one QUrl argument, so record must stay a slot with
// that signature.
class UrlRecorder : public QObject {
    Q_OBJECT
public slots:
    void record(const QUrl& url) { urls.append(url); }

public:
    // Each URL handed over, in order; an empty list means no link left the help window.
    QList<QUrl> urls;
};

// The error text the tests expect whenever no help file can be written: unwritable folders, an
// unusable TMPDIR, or a path that is the program itself.
const QString kWriteError = QStringLiteral("Невозможно создать файл справки!");
// The error text the tests expect when the help resource to write from is missing.
const QString kDamage =
    QStringLiteral("Программа повреждена, возможно заражена вирусом! Переустановите приложение");

// A program folder of its own for each test, the help system of a program in it, and the
// errors it reported.
struct Program {
    // Fills in the two options tests leave unset: the executable path inside this Program's own
    // temporary folder, and an error reporter that records "caption: text" into errors. Options a
    // test did set are kept as given.
    explicit Program(HelpSystem::Options options = {},
                     const QString& exeName = QStringLiteral("dornvale")) {
        exe = dir.filePath(exeName);
        // An executable path set by the test is kept even when it lies outside dir, as in
        // helpFileLocation; dir is then unused but still created.
        if (options.executablePath.isEmpty()) options.executablePath = exe;
        if (!options.reportError) {
            // The reporter captures this, so messages land in this object's list. Members are
            // destroyed in reverse order, so help goes before errors and dir, and anything
            // reported while the help system shuts down still has a list and a folder.
            options.reportError = [this](const QString& caption, const QString& text) {
                errors.append(caption + u": " + text);
            };
        }
        help = std::make_unique<HelpSystem>(std::move(options));
    }
    // The help file the tests expect beside the program: always "dornvale.qch" in dir, whatever
    // exeName is.
    QString helpPath() const { return dir.filePath(QStringLiteral("dornvale.qch")); }
    // Null while the engine is not started (no control) or before any window was opened.
    HelpWindow* window() const { return help->control() ? help->control()->window() : nullptr; }
    QString shownTopic() const {
        // Only the file name of the shown topic, such as "10000.html", so comparisons ignore the
        // qthelp scheme and namespace; empty with no window.
        return window() ? window()->currentTopic().fileName() : QString();
    }

    // A fresh folder for each Program, removed with it, so tests never see each other's help
    // files.
    QTemporaryDir dir;
    QString exe;
    // Each entry is "caption: text", e.g. "Ошибка: " followed by the error text.
    QStringList errors;
    std::unique_ptr<HelpSystem> help;
};

// An environment variable set for one scope, and restored after it.
class ScopedEnv {
public:
    // Reads whether the variable was set and its old bytes before overwriting it; both are needed
    // to tell "was empty" from "was absent" on restore.
    ScopedEnv(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        // encodeName turns the path into the local 8-bit encoding the C environment expects.
        qputenv(name, QFile::encodeName(value));
    }
    // Restores the old value, or unsets the variable if it was absent before, so it does not stay
    // set to an empty string afterwards.
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Kept as a pointer, not copied, so it must outlive the object; every use passes a string
    // literal.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Identity of one directory entry: device, inode and size. A new inode shows the entry was
// replaced, a new size that it was changed in place.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    // The defaults are what IdOf returns when lstat fails, so a missing path compares equal only
    // to another missing path.
    off_t size = -1;
    bool operator==(const FileId&) const = default;
};

// Uses lstat, not stat, so a symbolic link is identified by itself rather than by its target; a
// planted link then never looks like the file it points to.
FileId IdOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_size};
}

using dornvale::test::WriteFile;
// A folder that the test's user cannot write: a read-only folder, or for root, which may
// write any folder, a regular file in its place (ctest runs these cases as "nobody" too).
QString UnwritableFolder(const QString& path) {
    // Root ignores directory permissions, so a read-only folder would still be writable; a regular
    // file in the folder's place cannot hold anything for anyone.
    if (::geteuid() == 0) {
        WriteFile(path, "x");
    } else {
        // Created readable and searchable but not writable by its owner, the user running the
        // test.
        QDir().mkdir(path);
        QFile::setPermissions(
            path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    }
    // Returns the path either way; callers that need to know which kind they got check isDir, as
    // unusableTemporaryFolderIsReported does.
    return path;
}

// The id of a process that has ended.
pid_t DeadProcess() {
    // A child that ends at once gives a process id known to belong to no running process.
    const pid_t pid = ::fork();
    // _exit leaves the child without running the parent's exit handlers or Qt's destructors.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    // After waitpid the child is reaped, so the id names no live process until the system reuses
    // it.
    return pid;
}

// Used to prove a later request did not rewrite the file: a rewrite would change this time.
QDateTime ModificationTime(const QString& path) {
    return QFileInfo(path).lastModified();
}

// The contents tree as indented titles.
void CollectTitles(const QAbstractItemModel* model, const QModelIndex& parent, int depth,
                   QStringList& out) {
    // Depth-first over the model, parent before children, each title indented two spaces per
    // level; a topic two levels deep such as "Базовый поиск" comes out with four leading spaces.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex at = model->index(row, 0, parent);
        out.append(QString(depth * 2, u' ') + at.data().toString());
        CollectTitles(model, at, depth + 1, out);
    }
}

}  // namespace

// QtTest runs the private slots in their declared order. cacheHome_ is the cache folder every test
// shares unless it overrides XDG_CACHE_HOME with a ScopedEnv, which then restores this one.
class HelpTest : public QObject {
    Q_OBJECT
    QTemporaryDir cacheHome_;

private slots:
    // Runs once, before every other slot.
    void initTestCase();
    void helpFileTest_data();
    void helpFileTest();
    void topicFileName_data();
    void topicFileName();
    void keywordSelection_data();
    void keywordSelection();
    void viewerRequests();
    void currentHelpFile_data();
    void currentHelpFile();
    void managerOrderAndQuit();

    void firstRequestWritesAndOpensOverview();
    void laterRequestsReuseOrRewrite();
    void contextOpensItsTopic_data();
    void contextOpensItsTopic();
    void contentsOrderAndIndex();
    void indexKeywordOpensItsTopic_data();
    void indexKeywordOpensItsTopic();
    void contentsFollowTheShownTopic();
    void contentsAndIndexCommands();
    void linksStayInsideOrGoToDesktop();
    void fullTextSearch();
    void windowPlacement_data();
    void windowPlacement();
    void windowFitsTheScreen();
    void usableWhileModalDialogIsOpen();
    void staysAboveTheMainWindowUnderAWindowManager();
    void missingResourceGivesDamageMessage();
    void unwritableFolderOpensNothing();
    void plantedLinkIsReplaced();
    void withoutEngineFileIsStillWritten();
    void helpFileLocation_data();
    void helpFileLocation();
    void neverWritesOverTheRunningProgram();
    void exitDeletesOnlyTheFileItWrote_data();
    void exitDeletesOnlyTheFileItWrote();
    void startUpRemovesAbandonedTemporaries();
    void shownHelpIsTheProgramsOwn_data();
    void shownHelpIsTheProgramsOwn();
    void twoInstancesShareTheProgramFolder();
    void unusableTemporaryFolderIsReported_data();
    void unusableTemporaryFolderIsReported();
    void exitClosesAndDeletes();
    void exitWithoutHelpTouchesNothing();
    // Last: closing the main window asks the application to quit.
    void mainWindowF1AndClose();
};

void HelpTest::initTestCase() {
    // The help file's fallback folder: never the real user's cache.
    QVERIFY(cacheHome_.isValid());
    // Set for the whole run, so a help file that falls back to the cache lands in cacheHome_,
    // where neverWritesOverTheRunningProgram looks for it.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome_.path()));
}

// The check looks only at the last extension, in any letter case; a ".qch" inside a folder name or
// before ".bak" does not count, and an empty name fails.
void HelpTest::helpFileTest_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passes");
    QTest::newRow("lower") << u"/opt/dornvale/dornvale.qch"_s << true;
    QTest::newRow("upper") << u"HELP.QCH"_s << true;
    QTest::newRow("mixed") << u"help.QcH"_s << true;
    QTest::newRow("extension only") << u".qch"_s << true;
    QTest::newRow("backup") << u"help.qch.bak"_s << false;
    QTest::newRow("no dot") << u"help"_s << false;
    QTest::newRow("other format") << u"help.chm"_s << false;
    QTest::newRow("dot in folder only") << u"/opt/help.qch/dornvale"_s << false;
    QTest::newRow("empty") << u""_s << false;
}

void HelpTest::helpFileTest() {
    QFETCH(QString, name);
    QFETCH(bool, passes);
    // Exercised as a free function, with no help system needed.
    QCOMPARE(HasHelpFileExtension(name), passes);
}

// A topic that already ends in .htm or .html, in any case, is kept as it is; anything else gets
// the default extension added. For example "notes.txt" becomes "notes.txt.htm", and "v1.2/intro"
// becomes "v1.2/intro.htm" since the dot is in a folder.
void HelpTest::topicFileName_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("file");
    QTest::newRow("no extension") << u"intro"_s << u"intro.htm"_s;
    QTest::newRow("upper html") << u"page.HTML"_s << u"page.HTML"_s;
    QTest::newRow("htm") << u"page.htm"_s << u"page.htm"_s;
    QTest::newRow("other extension") << u"notes.txt"_s << u"notes.txt.htm"_s;
    QTest::newRow("dot in folder") << u"v1.2/intro"_s << u"v1.2/intro.htm"_s;
    QTest::newRow("anchor-less folder page") << u"a/b.html"_s << u"a/b.html"_s;
}

void HelpTest::topicFileName() {
    QFETCH(QString, topic);
    QFETCH(QString, file);
    // DefaultExt is the extension the expected rows show being added.
    QCOMPARE(TopicFileName(topic, TVexHtmlHelpViewer::DefaultExt), file);
}

// The viewer picks the first entry whose text before the colon equals its name exactly; letter
// case matters, an entry with no colon counts when the whole text is the name, the name after a
// colon does not, and with no match the answer is 0.
void HelpTest::keywordSelection_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("chosen");
    QTest::newRow("first") << QStringList{u"VexHtmlHelp: Поиск"_s, u"Other: Поиск"_s} << 0;
    QTest::newRow("later") << QStringList{u"Other: Поиск"_s, u"X"_s, u"VexHtmlHelp: Поиск"_s} << 2;
    QTest::newRow("first of two") << QStringList{u"A: x"_s, u"VexHtmlHelp: x"_s,
                                                 u"VexHtmlHelp: y"_s}
                                  << 1;
    QTest::newRow("no colon") << QStringList{u"Other"_s, u"VexHtmlHelp"_s} << 1;
    QTest::newRow("case differs") << QStringList{u"Other: x"_s, u"vexhtmlhelp: x"_s} << 0;
    QTest::newRow("name after colon") << QStringList{u"Other: VexHtmlHelp"_s, u"A"_s} << 0;
    QTest::newRow("none") << QStringList{u"Other: x"_s, u"A: y"_s} << 0;
}

void HelpTest::keywordSelection() {
    QFETCH(QStringList, entries);
    QFETCH(int, chosen);
    // Default options, with no control and no file getters; selecting a keyword needs neither.
    TVexHtmlHelpViewer viewer({});
    QCOMPARE(viewer.selectKeyword(entries), chosen);
}

// Drives the viewer directly through every request and checks the exact commands it sends. The
// second getter counts calls, which shows which request causes the help file to be written.
void HelpTest::viewerRequests() {
    RecordingControl control;
    QString appFile = QStringLiteral("/opt/prog/dornvale.qch");
    int written = 0;
    // The options in order: the control to send commands to, a getter for the application's
    // current help file, a getter that writes the file and returns its name, and the program
    // folder.
    TVexHtmlHelpViewer viewer({&control, [&] { return appFile; },
                               [&] {
                                   ++written;
                                   return appFile;
                               },
                               QStringLiteral("/opt/prog")});
    QWidget owner;
    {
        // Kept in an inner scope, so the manager's destruction and what it does to the viewer can
        // be checked after the block.
        HelpManager manager;
        manager.setOwnerWindow(&owner);
        // The first registered viewer gets id 1, and the viewer learns both its id and its
        // manager.
        QCOMPARE(manager.registerViewer(&viewer), 1);
        QCOMPARE(viewer.viewerId(), 1);
        QCOMPARE(viewer.viewerManager(), &manager);

        QCOMPARE(viewer.viewerName(), QStringLiteral("VexHtmlHelp"));
        QCOMPARE(viewer.helpStrings(QStringLiteral("Поиск")),
                 QStringList{QStringLiteral("VexHtmlHelp: Поиск")});
        QCOMPARE(viewer.understandsKeyword(QStringLiteral("x")), 1);
        QVERIFY(viewer.understandsTopic(QStringLiteral("x")));
        QVERIFY(viewer.canShowTableOfContents());
        // Returns the viewer's own name's position in the list, or -1 when absent: 1 for {"Other",
        // "VexHtmlHelp"}.
        QCOMPARE(viewer.tableOfContents({QStringLiteral("Other"), QStringLiteral("VexHtmlHelp")}),
                 1);
        QCOMPARE(viewer.tableOfContents({QStringLiteral("Other")}), -1);
        // Understood even though a .chm name is passed; the expected log later shows that the
        // commands carry the application's file, not this name.
        QVERIFY(viewer.understandsContext(1, QStringLiteral("not used.chm")));
        // Only understandsContext called the writing getter; the keyword, topic and contents
        // queries before it only read the current file's name.
        QCOMPARE(written, 1);

        viewer.displayTopic(QStringLiteral("intro"));
        viewer.displayTopic(QStringLiteral("page.HTML"));
        viewer.showTableOfContents();
        // The viewer's prefix and the spaces around the keyword are removed: "VexHtmlHelp:
        // Базовый поиск " is sent as "Базовый поиск". Text with no colon is only trimmed.
        viewer.showHelp(QStringLiteral("VexHtmlHelp:  Базовый поиск "));
        viewer.showHelp(QStringLiteral(" no colon "));
        viewer.displayHelpByContext(6, QStringLiteral("not used.chm"));
        // The shut-down command carries no file and no owner, so it logs as "18  []".
        viewer.softShutDown();
        const QString f = appFile;
        // Topic commands name the page inside the file as "file::/page", with the default
        // extension added only when missing; every command but the shut-down carries the owner
        // window.
        QCOMPARE(control.log, (QStringList{
                                  u"0 " + f + u"::/intro.htm [0] owner",
                                  u"0 " + f + u"::/page.HTML [0] owner",
                                  u"1 " + f + u" [0] owner",
                                  u"2 " + f + u" [Базовый поиск] owner",
                                  u"2 " + f + u" [no colon] owner",
                                  u"15 " + f + u" [6] owner",
                                  QStringLiteral("18  []"),
                              }));

        // A current help file of another format: every command does nothing.
        control.log.clear();
        // The getters read appFile by reference, so changing it changes the viewer's current file
        // from here on.
        appFile = QStringLiteral("/opt/prog/dornvale.chm");
        // With a non-qch current file every query declines and every command sends nothing, as the
        // empty log below shows.
        QCOMPARE(viewer.understandsKeyword(QStringLiteral("x")), 0);
        QVERIFY(!viewer.understandsTopic(QStringLiteral("x")));
        QVERIFY(!viewer.understandsContext(1, QString()));
        viewer.displayTopic(QStringLiteral("intro"));
        viewer.showTableOfContents();
        viewer.showHelp(QStringLiteral("VexHtmlHelp: x"));
        viewer.displayHelpByContext(1, QString());
        QCOMPARE(control.log, QStringList());
    }
    // The manager went away: the viewer was shut down and forgot it.
    QCOMPARE(control.log, QStringList{QStringLiteral("18  []")});
    // The log holds one more shut-down, and the viewer no longer points at the destroyed manager.
    QCOMPARE(viewer.viewerManager(), nullptr);
}

// The request's own file wins over the application's, and a name without a folder is taken
// relative to the folder option "/opt/prog"; with neither, the current file is empty.
void HelpTest::currentHelpFile_data() {
    QTest::addColumn<QString>("requestFile");
    QTest::addColumn<QString>("appFile");
    QTest::addColumn<QString>("current");
    QTest::newRow("request's file first") << u"/a/req.qch"_s << u"/b/app.qch"_s << u"/a/req.qch"_s;
    QTest::newRow("request without folder")
        << u"req.qch"_s << u"/b/app.qch"_s << u"/opt/prog/req.qch"_s;
    QTest::newRow("application's file") << u""_s << u"/b/app.qch"_s << u"/b/app.qch"_s;
    QTest::newRow("application's without folder")
        << u""_s << u"app.qch"_s << u"/opt/prog/app.qch"_s;
    QTest::newRow("none") << u""_s << u""_s << u""_s;
}

void HelpTest::currentHelpFile() {
    QFETCH(QString, requestFile);
    QFETCH(QString, appFile);
    QFETCH(QString, current);
    RecordingControl control;
    TVexHtmlHelpViewer viewer(
        {&control, [&] { return appFile; }, [&] { return appFile; }, QStringLiteral("/opt/prog")});
    HelpManager manager;
    manager.registerViewer(&viewer);
    // The request's file reaches the viewer through the manager, which is how the first row's
    // "/a/req.qch" becomes current.
    manager.helpContext(1, requestFile);
    QCOMPARE(viewer.currentHelpFile(), current);
}

// Shows that the manager asks viewers in registration order and stops at the first that
// understands, and that quit reaches every viewer.
void HelpTest::managerOrderAndQuit() {
    RecordingControl control;
    TVexHtmlHelpViewer ours({&control, [] { return QStringLiteral("/p/h.qch"); },
                             [] { return QStringLiteral("/p/h.qch"); }, QStringLiteral("/p")});
    DecliningViewer other;
    HelpManager manager;
    manager.registerViewer(&other);
    // The declining viewer took id 1, so ours is second in the order.
    QCOMPARE(manager.registerViewer(&ours), 2);

    QVERIFY(manager.helpContext(6, QString()));
    QCOMPARE(other.log, QStringList{QStringLiteral("asked 6")});
    // No owner window was set on this manager, so the logged command has no " owner".
    QCOMPARE(control.log, QStringList{QStringLiteral("15 /p/h.qch [6]")});

    // Each viewer gets its soft shut-down: "soft shut-down" in one log, command 18 in the other.
    manager.quit();
    QCOMPARE(other.log.last(), QStringLiteral("soft shut-down"));
    QCOMPARE(control.log.last(), QStringLiteral("18  []"));

    // A released viewer is asked nothing more.
    manager.releaseViewer(ours.viewerId());
    control.log.clear();
    // false: the only viewer left declines, and the released one sends no command.
    QVERIFY(!manager.helpContext(1, QString()));
    QCOMPARE(control.log, QStringList());
}

// Nothing is written at start-up: the first request writes the file beside the program, with bytes
// equal to the embedded resource, and opens the overview topic.
void HelpTest::firstRequestWritesAndOpensOverview() {
    Program p;
    QVERIFY(p.help->control());
    QVERIFY(!QFile::exists(p.helpPath()));
    // Empty until a file has been written.
    QCOMPARE(p.help->file().name(), QString());

    p.help->helpContext(1);

    QVERIFY(p.errors.isEmpty());
    QVERIFY(QFileInfo(p.helpPath()).isFile());
    QCOMPARE(p.help->file().name(), p.helpPath());
    // The resource the help file is written from; the written copy must match it byte for byte.
    QFile embedded(QStringLiteral(":/help/HELP"));
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    QFile written(p.helpPath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll() == embedded.readAll());

    QVERIFY(p.window() && p.window()->isVisible());
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Обзор"));
    QCOMPARE(p.shownTopic(), QStringLiteral("10000.html"));
    // A text known to occur in the overview page, which shows the page was actually rendered and
    // not only named.
    QVERIFY(p.window()->browser()->toPlainText().contains(QStringLiteral("64 952")));
    // Qt's own texts of the search page in Russian.
    auto* query = p.window()->findChild<QHelpSearchQueryWidget*>(QStringLiteral("helpSearchQuery"));
    QVERIFY(query);
    QStringList buttons;
    // Collects every button's text in the search query widget; the message shows them all if the
    // Russian "Поиск" is missing.
    for (auto* b : query->findChildren<QPushButton*>()) buttons.append(b->text());
    QVERIFY2(buttons.contains(QStringLiteral("Поиск")), qPrintable(buttons.join(u',')));
}

// The help file is written once and reused while it exists; a deleted file is written again by the
// next request.
void HelpTest::laterRequestsReuseOrRewrite() {
    Program p;
    p.help->helpContext(1);
    QVERIFY(QFile::exists(p.helpPath()));

    // A second request writes nothing.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(p.helpPath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Moving the modification time three days back lets the test detect a rewrite, since a
        // rewrite would set it to now.
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    p.help->helpContext(6);
    // Unchanged time: the second request reused the file.
    QCOMPARE(ModificationTime(p.helpPath()), old);
    QCOMPARE(p.shownTopic(), QStringLiteral("10004.html"));

    // A deleted file is written again.
    QVERIFY(QFile::remove(p.helpPath()));
    p.help->helpContext(1);
    QVERIFY(QFileInfo(p.helpPath()).isFile());
    QCOMPARE(p.shownTopic(), QStringLiteral("10000.html"));
    QVERIFY(p.errors.isEmpty());
}

// Context numbers each open one topic with that topic's title; context 3 has no topic and opens no
// window.
void HelpTest::contextOpensItsTopic_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    QTest::newRow("1") << 1 << u"Обзор"_s << u"10000.html"_s;
    QTest::newRow("2") << 2 << u"Лицензионное соглашение"_s << u"001.html"_s;
    QTest::newRow("4") << 4 << u"Звонок через модем"_s << u"10011.html"_s;
    QTest::newRow("6") << 6 << u"Базовый поиск"_s << u"10004.html"_s;
    QTest::newRow("7") << 7 << u"Расширенный поиск"_s << u"10005.html"_s;
    QTest::newRow("9") << 9 << u"Настройки"_s << u"10008.html"_s;
    QTest::newRow("10") << 10 << u"Дополнительные настройки"_s << u"10009.html"_s;
    QTest::newRow("unknown 3 opens nothing") << 3 << u""_s << u""_s;
}

void HelpTest::contextOpensItsTopic() {
    QFETCH(int, context);
    QFETCH(QString, title);
    QFETCH(QString, file);
    Program p;
    p.help->helpContext(context);
    // Context 3 must not open a visible window; no window at all also passes.
    if (file.isEmpty()) {
        QVERIFY(!p.window() || !p.window()->isVisible());
        return;
    }
    QVERIFY(p.window() && p.window()->isVisible());
    QCOMPARE(p.shownTopic(), file);
    QCOMPARE(p.window()->windowTitle(), title);
}

void HelpTest::contentsOrderAndIndex() {
    Program p;
    p.help->helpContext(1);
    QHelpEngine* engine = p.help->control()->engine();
    QHelpContentModel* contents = engine->contentModel();
    // QTRY because the engine builds the contents model in the background; rowCount alone can be 0
    // while it is still working.
    QTRY_VERIFY(!contents->isCreatingContents() && contents->rowCount() > 0);
    QStringList titles;
    // Starts at the invisible root, depth 0.
    CollectTitles(contents, {}, 0, titles);
    QCOMPARE(titles, (QStringList{
                         u"Обзор"_s,
                         u"Домашняя страница"_s,
                         u"Лицензионное соглашение"_s,
                         u"Работа с программой"_s,
                         u"  Звонок через модем"_s,
                         u"  Поиск"_s,
                         u"    Базовый поиск"_s,
                         u"    Расширенный поиск"_s,
                         u"  Настройки"_s,
                         u"    Настройки"_s,
                         u"    Дополнительные настройки"_s,
                     }));
    // The shown topic is selected in the tree.
    auto* tree = p.window()->findChild<QHelpContentWidget*>(QStringLiteral("helpContents"));
    // The selection also follows once the model is ready, so this waits as well.
    QTRY_COMPARE(tree->currentIndex().data().toString(), QStringLiteral("Обзор"));

    // The second copy of the overview is in the file, outside the contents.
    QVERIFY(!engine
                 ->fileData(QUrl(
                     QStringLiteral("qthelp://org.example.dornvale-vodavo/help/overview.html")))
                 .isEmpty());

    // The context identifiers are keywords without a name: the index shows none of them, and
    // every topic of the contents has index entries of its own.
    QHelpIndexModel* index = engine->indexModel();
    // The index model is built in the background like the contents.
    QTRY_VERIFY(!index->isCreatingIndex() && index->rowCount() > 0);
    auto* list = p.window()->findChild<QListView*>(QStringLiteral("helpIndex"));
    QSet<QString> indexed;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString keyword = list->model()->index(row, 0).data().toString();
        QVERIFY(!keyword.isEmpty());
        for (const QHelpLink& link : engine->documentsForKeyword(keyword))
            indexed.insert(link.url.fileName());
    }
    QSet<QString> topics;
    // An empty string with MatchContains matches every title, and MatchRecursive walks the whole
    // tree, so this visits each contents entry; entries without a page file are skipped.
    for (const QModelIndex& at : contents->match(contents->index(0, 0), Qt::DisplayRole, u""_s, -1,
                                                 Qt::MatchContains | Qt::MatchRecursive)) {
        const QString file = contents->contentItemAt(at)->url().fileName();
        if (!file.isEmpty()) topics.insert(file);
    }
    // Eight distinct page files behind the eleven titles.
    QCOMPARE(topics.size(), 8);
    // Index entries point to exactly the topics in the contents: none missing, none extra.
    QCOMPARE(indexed, topics);
}

void HelpTest::indexKeywordOpensItsTopic_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::newRow("search") << u"поиск"_s << u"10004.html"_s;
    QTest::newRow("pattern") << u"шаблон"_s << u"10005.html"_s;
    QTest::newRow("call, capitalised") << u"Звонок"_s << u"10011.html"_s;
    QTest::newRow("theme") << u"тема"_s << u"10009.html"_s;
    QTest::newRow("settings, a prefix") << u"настр"_s << u"10008.html"_s;
    QTest::newRow("licence") << u"лиценз"_s << u"001.html"_s;
}

void HelpTest::indexKeywordOpensItsTopic() {
    QFETCH(QString, typed);
    QFETCH(QString, file);
    Program p;
    // Writes or finds the help file without opening a window, so the index request below is the
    // first thing shown.
    p.help->file().GetHelpFile();
    p.help->viewer().showHelp(u"VexHtmlHelp: "_s + typed);
    QHelpIndexModel* index = p.help->control()->engine()->indexModel();
    QTRY_VERIFY(!index->isCreatingIndex() && index->rowCount() > 0);
    auto* filter = p.window()->findChild<QLineEdit*>(u"helpIndexFilter"_s);
    filter->setText(typed);  // filtered again, now that the index is read
    // Return in the filter opens the topic of the entry the filter selected.
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(p.shownTopic(), file);
}

void HelpTest::contentsFollowTheShownTopic() {
    Program p;
    p.help->helpContext(1);
    QHelpContentModel* contents = p.help->control()->engine()->contentModel();
    QTRY_VERIFY(!contents->isCreatingContents() && contents->rowCount() > 0);
    auto* tree = p.window()->findChild<QHelpContentWidget*>(u"helpContents"_s);
    const auto selected = [tree] { return tree->currentIndex().data().toString(); };
    QTRY_COMPARE(selected(), u"Обзор"_s);

    // One click on an entry opens its topic.
    const QModelIndex advanced =
        tree->indexOf(QUrl(u"qthelp://org.example.dornvale-vodavo/help/10005.html"_s));
    // The entry for the page "10005.html" must exist in the tree before it can be clicked.
    QVERIFY(advanced.isValid());
    // Makes the entry visible, so its visualRect lies inside the viewport and the click lands on
    // it.
    tree->scrollTo(advanced);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(advanced).center());
    QCOMPARE(p.shownTopic(), u"10005.html"_s);
    QCOMPARE(selected(), u"Расширенный поиск"_s);

    // The highlight follows topics reached by links, back and forward.
    HelpBrowser* browser = p.window()->browser();
    browser->setFocus();
    // Tab moves the focus to the page's first link, and Return follows it.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);  // the first link: "Базовый поиск"
    QCOMPARE(p.shownTopic(), u"10004.html"_s);
    QCOMPARE(selected(), u"Базовый поиск"_s);
    // Going back must move the highlight back to the page shown before.
    browser->backward();
    QCOMPARE(selected(), u"Расширенный поиск"_s);
    // Two entries are titled "Настройки"; the parent check below shows the page's own entry, under
    // the group of the same name, is chosen.
    p.help->helpContext(9);
    QCOMPARE(selected(), u"Настройки"_s);
    QCOMPARE(tree->currentIndex().parent().data().toString(), u"Настройки"_s);
    // Selected as well as current, so the entry is highlighted and not only focused.
    QVERIFY(tree->selectionModel()->isSelected(tree->currentIndex()));
}

void HelpTest::contentsAndIndexCommands() {
    Program p;
    p.help->file().GetHelpFile();
    // The contents open with the first topic, once the engine has read them.
    p.help->viewer().showTableOfContents();
    QVERIFY(p.window() && p.window()->isVisible());
    auto* tabs = p.window()->findChild<QTabWidget*>(u"helpTabs"_s);
    QCOMPARE(tabs->currentWidget()->objectName(), u"helpContents"_s);
    // QTRY because the first topic is shown only after the engine has read the contents.
    QTRY_COMPARE(p.shownTopic(), u"10000.html"_s);

    // The index, looking for the keyword of a help string.
    p.help->viewer().showHelp(u"VexHtmlHelp: поиск"_s);
    // Tab 1 is the index, after the contents at 0.
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(p.window()->findChild<QLineEdit*>(u"helpIndexFilter"_s)->text(), u"поиск"_s);
    // Filling the index filter does not change the page already shown.
    QCOMPARE(p.shownTopic(), u"10000.html"_s);
}

void HelpTest::linksStayInsideOrGoToDesktop() {
    UrlRecorder desktop;
    // Both schemes are routed to the recorder before the window exists, so no link in the test
    // reaches the real desktop browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &desktop, "record");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &desktop, "record");
    Program p;
    p.help->helpContext(1);
    HelpBrowser* browser = p.window()->browser();

    // The overview's first link, reached and followed with the keyboard.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    QCOMPARE(p.shownTopic(), QStringLiteral("10004.html"));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Базовый поиск"));
    // A link to another topic stays in the window; nothing went to the desktop.
    QVERIFY(desktop.urls.isEmpty());

    // The home page's address goes to the desktop's browser; the topic stays.
    p.help->viewer().displayTopic(QStringLiteral("homepage.html"));
    QCOMPARE(p.shownTopic(), QStringLiteral("homepage.html"));
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    // Unset before the checks: a failing QCOMPARE returns at once, and the handlers would
    // otherwise still point at desktop after it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(desktop.urls.size(), 1);
    // Only the host is checked, and the shown topic below stays the home page.
    QCOMPARE(desktop.urls.first().host(), QStringLiteral("www.example.org"));
    QCOMPARE(p.shownTopic(), QStringLiteral("homepage.html"));
}

void HelpTest::fullTextSearch() {
    Program p;
    p.help->helpContext(1);
    QHelpSearchEngine* search = p.help->control()->engine()->searchEngine();
    // Full-text search is usable only after the engine has indexed the pages; this waits up to 20
    // seconds for that.
    QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
    QVERIFY(indexed.wait(20000));

    auto* query = p.window()->findChild<QHelpSearchQueryWidget*>(QStringLiteral("helpSearchQuery"));
    auto* field = query->findChild<QLineEdit*>();
    QVERIFY(field && query->isEnabled());
    QSignalSpy found(search, &QHelpSearchEngine::searchingFinished);
    // A word that only the topic on patterns uses, typed in lower case.
    field->setText(u"островский"_s);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(found.wait(20000));
    // The first argument of searchingFinished is the number of hits.
    const int n = found.first().first().toInt();
    QCOMPARE(n, 1);
    // The single hit is the page the word occurs in.
    QCOMPARE(search->searchResults(0, n).first().url().fileName(), QStringLiteral("10005.html"));
}

// Each row gives the wanted frame size, the screen's available area, the owner's frame and the
// expected frame. The frame is clamped to the area, centred on the owner, then pushed back inside
// the area. Example "room": the owner's centre is (600, 500), so 864 x 630 starts at (600 - 432,
// 500 - 315) = (168, 185).
void HelpTest::windowPlacement_data() {
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QRect>("frame");
    const QSize wanted(864, 630);  // 860 x 600 and a frame
    QTest::newRow("room: centred on the owner")
        << wanted << QRect(0, 0, 1920, 1050) << QRect(100, 100, 1000, 800)
        << QRect(168, 185, 864, 630);
    // 864 x 630 does not fit 640 x 480, so both sides are clamped and the frame fills the area.
    QTest::newRow("640 x 480: the whole area")
        << wanted << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480);
    // Only the height is clamped, to 568, and the frame starts at the area's top, 32; centred on x
    // 512 it starts at 80.
    QTest::newRow("short area below a panel")
        << wanted << QRect(0, 32, 1024, 568) << QRect(0, 32, 1024, 568) << QRect(80, 32, 864, 568);
    // Centred on the owner, (1200, 1050), the frame would start at (768, 735) and run off the
    // screen, so it moves back to (1280 - 864, 1024 - 630) = (416, 394).
    QTest::newRow("owner at the edge: kept on the screen")
        << wanted << QRect(0, 0, 1280, 1024) << QRect(1000, 900, 400, 300)
        << QRect(416, 394, 864, 630);
    // Coordinates stay in the area's own space: centred on (1680, 300), the 400 x 300 frame starts
    // at (1480, 150).
    QTest::newRow("second screen") << QSize(400, 300) << QRect(1280, 0, 800, 600)
                                   << QRect(1280, 0, 800, 600) << QRect(1480, 150, 400, 300);
}

void HelpTest::windowPlacement() {
    QFETCH(QSize, wanted);
    QFETCH(QRect, area);
    QFETCH(QRect, over);
    QFETCH(QRect, frame);
    // A free function, so placement is tested without any real screen.
    QCOMPARE(HelpWindowFrame(wanted, area, over), frame);
}

void HelpTest::windowFitsTheScreen() {
    Program p;
    p.help->helpContext(1);
    HelpWindow* window = p.window();
    QVERIFY(window && window->isVisible());
    // The available area of the screen the window is on, which excludes panels.
    const QRect area = window->screen()->availableGeometry();
    // The message gives the frame's position and size against the area's size when the frame does
    // not fit.
    QVERIFY2(area.contains(window->frameGeometry()),
             qPrintable(u"%1,%2 %3x%4 in %5x%6"_s.arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(area.width())
                            .arg(area.height())));
    // Sized, not only moved: as large as the design asks where the screen has room.
    QCOMPARE(window->width(),
             qMin(860, area.width() - (window->frameGeometry().width() - window->width())));
}

// Help opened before an application-modal dialog must still take keyboard input while the dialog
// runs, although the main window does not.
void HelpTest::usableWhileModalDialogIsOpen() {
    Program p;
    QWidget mainWindow;
    auto* mainField = new QLineEdit(&mainWindow);
    mainWindow.show();
    // The main window owns the help window.
    p.help->setOwnerWindow(&mainWindow);
    p.help->helpContext(1);  // help already open when the dialog comes

    QDialog dialog(&mainWindow);
    // Application-modal, so the window system blocks every other window of the program except
    // those it does not apply to.
    dialog.setWindowModality(Qt::ApplicationModal);
    QString topicInDialog;
    QString typedInHelp;
    QString typedInMain;
    // A zero-delay timer runs once dialog.exec's event loop is running, so everything below
    // happens while the dialog is modal.
    QTimer::singleShot(0, &dialog, [&] {
        p.help->helpContext(6);  // F1 in the dialog
        topicInDialog = p.shownTopic();
        auto* tabs = p.window()->findChild<QTabWidget*>(QStringLiteral("helpTabs"));
        tabs->setCurrentIndex(1);
        auto* filter = p.window()->findChild<QLineEdit*>(QStringLiteral("helpIndexFilter"));
        filter->setFocus();
        mainField->setFocus();
        // Keys through the window system, where a modal dialog blocks the windows it covers.
        QTest::keyClick(p.window()->windowHandle(), Qt::Key_A);
        QTest::keyClick(mainWindow.windowHandle(), Qt::Key_B);
        typedInHelp = filter->text();
        typedInMain = mainField->text();
        // Ends exec, so the checks below run after the dialog.
        dialog.accept();
    });
    dialog.exec();
    QCOMPARE(topicInDialog, u"10004.html"_s);
    QCOMPARE(typedInHelp, QStringLiteral("a"));
    QCOMPARE(typedInMain, QString());  // the test's check that the dialog did block
}

// The top-level windows as the window manager stacks them, lowest first.
QList<WId> Stacking() {
    // Asks xprop for the root window's stacking list, the window manager's order of its managed
    // windows from lowest to highest.
    QProcess xprop;
    xprop.start(u"xprop"_s, {u"-root"_s, u"_NET_CLIENT_LIST_STACKING"_s});
    // Empty on timeout; callers retry with QTRY.
    if (!xprop.waitForFinished(5000)) return {};
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<WId> ids;
    // The window ids follow the '#' in xprop's output, separated by commas, written in
    // hexadecimal.
    for (const QString& id : out.section(u'#', 1).split(u',', Qt::SkipEmptyParts))
        ids.append(id.trimmed().toULongLong(nullptr, 16));
    return ids;
}

// A click of the first button through the X server, as a user's.
bool ClickAt(const QPoint& at) {
    // Moves the pointer to the point, then clicks button 1, so the click comes through the X
    // server as a user's would.
    QProcess xdotool;
    xdotool.start(u"xdotool"_s, {u"mousemove"_s, QString::number(at.x()), QString::number(at.y()),
                                 u"click"_s, u"1"_s});
    // false when xdotool did not finish within five seconds or failed.
    return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

void HelpTest::staysAboveTheMainWindowUnderAWindowManager() {
    // Run by ctest in a private X server with openbox; elsewhere there is no stacking to see.
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server with a window manager");
    // The root's _NET_SUPPORTING_WM_CHECK property is looked for; its output names a window id
    // only while a window manager is running.
    const auto managerRuns = [] {
        QProcess xprop;
        xprop.start(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s});
        return xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id");
    };
    // Waits up to ten seconds for the window manager to start.
    QTRY_VERIFY_WITH_TIMEOUT(managerRuns(), 10000);

    Program p;
    QWidget mainWindow;
    mainWindow.setGeometry(50, 50, 1000, 800);
    mainWindow.show();
    // The main window must be active before the dialog opens over it.
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow, 20000));
    p.help->setOwnerWindow(&mainWindow);

    // F1 in the search dialog, then the dialog closes.
    QDialog dialog(&mainWindow);
    // Window-modal: only the main window is blocked.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.resize(400, 200);
    // Runs inside dialog.exec, once the dialog is active, so the request comes as F1 in the
    // dialog.
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&dialog, 20000));
        p.help->helpContext(6);
        QVERIFY(QTest::qWaitForWindowExposed(p.window(), 20000));
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(p.window() && p.window()->isVisible());
    const WId help = p.window()->winId();
    const WId main = mainWindow.winId();

    // The next click, on the main window, beside the help window.
    const QRect helpFrame = p.window()->frameGeometry();
    const QRect mainFrame = mainWindow.frameGeometry();
    // A point 30 right and 60 down from the main frame's corner; if the help window covers it, the
    // opposite corner is used instead.
    QPoint at = mainFrame.topLeft() + QPoint(30, 60);
    if (helpFrame.contains(at)) at = QPoint(mainFrame.right() - 30, mainFrame.bottom() - 30);
    QVERIFY2(!helpFrame.contains(at), "no part of the main window to click");
    QVERIFY(ClickAt(at));
    // The click must have made the main window active, which is when a window not kept above would
    // fall behind.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow.isActiveWindow(), 20000);
    // Both windows must be in the list before their positions mean anything.
    QTRY_VERIFY(Stacking().contains(help) && Stacking().contains(main));
    const QList<WId> stacking = Stacking();
    // A later position in the list is higher, so the help window must come after the main window.
    QVERIFY2(stacking.indexOf(help) > stacking.indexOf(main), "the help window fell behind");
}

// Without the resource nothing is written and no window opens; the only effect is the damage
// message.
void HelpTest::missingResourceGivesDamageMessage() {
    HelpSystem::Options options;
    options.resourcePath = QStringLiteral(":/help/NO-SUCH-RESOURCE");
    Program p(options);
    p.help->helpContext(1);
    QCOMPARE(p.errors, QStringList{u"Ошибка: " + kDamage});
    QCOMPARE(p.help->file().name(), QString());
    QVERIFY(!p.window());
    // The program folder stays empty, hidden entries included, so no partial or temporary file was
    // left.
    QCOMPARE(QDir(p.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void HelpTest::unwritableFolderOpensNothing() {
    // A folder that is a regular file cannot be written, even by root.
    QTemporaryDir dir;
    // A regular file named "folder" makes every path under it unusable, for any user.
    QFile blocker(dir.filePath(u"folder"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TMessageForm messageForm;
    int shown = 0;
    QStringList look;
    // Instead of showing the form, records its caption, text, buttons and icon and counts how
    // often it was shown.
    const auto answer = [&](TMessageForm& f) {
        ++shown;
        auto* first = f.findChild<QPushButton*>(u"bsSkinButton1"_s);
        auto* second = f.findChild<QPushButton*>(u"bsSkinButton2"_s);
        look = {f.windowTitle(), f.findChild<QLabel*>(u"bsSkinStdLabel"_s)->text(),
                first->isVisibleTo(&f) ? u"first shown"_s : u"first hidden"_s, second->text(),
                f.findChild<QLabel*>(u"Image1"_s)->isVisibleTo(&f) ? u"error sign"_s : QString()};
        return false;
    };
    // The cache fallback lies under the same file, so it fails too.
    const ScopedEnv cache("XDG_CACHE_HOME", dir.filePath(u"folder/cache"_s));
    HelpSystem::Options options;
    options.executablePath = dir.filePath(u"folder/dornvale"_s);
    // Errors go through the application's message form, so the test sees the form the user would.
    options.reportError = HelpSystem::reportThrough(messageForm);
    Program p(options);

    // The answer is installed before each request that is expected to show the form.
    TMessageForm::setNextAnswer(answer);
    p.help->helpContext(1);
    QCOMPARE(shown, 1);
    QCOMPARE(look,
             (QStringList{u"Ошибка"_s, kWriteError, u"first hidden"_s, u"OK"_s, u"error sign"_s}));
    // The name is set even though writing failed, unlike neverWritesOverTheRunningProgram where it
    // stays empty.
    QCOMPARE(p.help->file().name(), dir.filePath(u"folder/dornvale.qch"_s));
    QVERIFY(!p.window());

    // The name stays set, and the next request tries again.
    TMessageForm::setNextAnswer(answer);
    p.help->helpContext(1);
    // The second request shows the form again: the failure is not remembered.
    QCOMPARE(shown, 2);
    QVERIFY(!p.window());
}

// A symbolic link planted at the help path is replaced by a regular file; the file it pointed to
// keeps its content.
void HelpTest::plantedLinkIsReplaced() {
    Program p;
    const QString victim = p.dir.filePath(QStringLiteral("victim"));
    {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // The link points at victim from the place the help file is written.
    QVERIFY(QFile::link(victim, p.helpPath()));
    p.help->helpContext(1);
    QVERIFY(!QFileInfo(p.helpPath()).isSymLink());
    QFile f(victim);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // victim's content is untouched, so the help data was not written through the link.
    QCOMPARE(f.readAll(), QByteArray("keep"));
    QCOMPARE(p.shownTopic(), QStringLiteral("10000.html"));
}

// With the engine not started there is no control and no window, yet the file is written on
// request and removed by quit.
void HelpTest::withoutEngineFileIsStillWritten() {
    HelpSystem::Options options;
    options.startEngine = false;
    Program p(options);
    QVERIFY(!p.help->control());
    p.help->helpContext(1);
    QVERIFY(QFileInfo(p.helpPath()).isFile());
    QVERIFY(p.errors.isEmpty());
    p.help->quit();
    QVERIFY(!QFile::exists(p.helpPath()));
}

// Beside the program when that folder is writable, otherwise in the cache folder, otherwise an
// error.
void HelpTest::helpFileLocation_data() {
    QTest::addColumn<bool>("programFolderWritable");
    QTest::addColumn<bool>("cacheWritable");
    QTest::addColumn<QString>("where");
    QTest::newRow("beside the program") << true << true << u"program"_s;
    QTest::newRow("program folder read-only: the cache") << false << true << u"cache"_s;
    QTest::newRow("neither: the error") << false << false << u""_s;
}

void HelpTest::helpFileLocation() {
    QFETCH(bool, programFolderWritable);
    QFETCH(bool, cacheWritable);
    QFETCH(QString, where);
    QTemporaryDir root;
    // Made once per row and used either as the program folder or as the parent of the cache,
    // depending on the row.
    const QString locked = UnwritableFolder(root.filePath(u"locked"_s));
    QVERIFY(QDir(root.path()).mkdir(u"program"_s));
    const QString folder = programFolderWritable ? root.filePath(u"program"_s) : locked;
    // In the last row the cache lies inside the unwritable folder, so the fallback fails too.
    const QString cacheHome = cacheWritable ? root.filePath(u"cache"_s) : locked + u"/cache"_s;
    const ScopedEnv cache("XDG_CACHE_HOME", cacheHome);
    HelpSystem::Options options;
    options.executablePath = folder + u"/dornvale"_s;
    Program p(options);

    p.help->helpContext(1);
    // The cache location is the cache home, a folder named after the program, then the file:
    // cacheHome + "/dornvale/dornvale.qch".
    const QString expected = where == u"program"_s ? folder + u"/dornvale.qch"_s
                             : where == u"cache"_s ? cacheHome + u"/dornvale/dornvale.qch"_s
                                                   : QString();
    if (expected.isEmpty()) {
        QCOMPARE(p.errors, QStringList{u"Ошибка: "_s + kWriteError});
        QVERIFY(!p.window());
        return;
    }
    QCOMPARE(p.errors, QStringList());
    QCOMPARE(p.help->file().name(), expected);
    QVERIFY(QFileInfo(expected).isFile());
    QCOMPARE(p.shownTopic(), u"10000.html"_s);
    // The cache copy exists only in the cache row, so nothing was written to both places.
    QCOMPARE(QFile::exists(cacheHome + u"/dornvale/dornvale.qch"_s), where == u"cache"_s);
    p.help->quit();
    // quit deletes the file wherever it was written.
    QVERIFY(!QFile::exists(expected));
}

void HelpTest::neverWritesOverTheRunningProgram() {
    // The program renamed "dornvale.qch": its help file's path is the program itself. A hard
    // link to the running test program stands for it.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + u"/self-XXXXXX"_s);
    // A program named "dornvale.qch" makes its own help path equal to its executable path.
    const QString exe = dir.filePath(u"dornvale.qch"_s);
    // A hard link shares the running program's inode, so any write through the link would change
    // the program; the test is skipped where the file system refuses the link.
    if (::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
               QFile::encodeName(exe).constData()) != 0)
        QSKIP("no hard link to the test program here");
    const FileId before = IdOf(exe);
    HelpSystem::Options options;
    options.executablePath = exe;
    Program p(options);

    p.help->helpContext(1);
    p.help->helpContext(1);  // refused again, not taken for a written file
    // Each of the two requests reports the write error once.
    QCOMPARE(p.errors, (QStringList{u"Ошибка: "_s + kWriteError, u"Ошибка: "_s + kWriteError}));
    QVERIFY(!p.window());
    // The name stays empty, so the refused path is never taken for a written help file.
    QCOMPARE(p.help->file().name(), QString());
    // Same device, inode and size: the program file was neither replaced nor changed.
    QVERIFY(IdOf(exe) == before);
    // Nothing fell back to the cache either.
    QVERIFY(!QFile::exists(cacheHome_.filePath(u"dornvale/dornvale.qch"_s)));
    p.help->quit();
    // quit deletes nothing, because this instance wrote nothing.
    QVERIFY(IdOf(exe) == before);
}

// Only the file exactly as this instance wrote it is deleted at exit; a replaced, grown or
// relinked file is kept.
void HelpTest::exitDeletesOnlyTheFileItWrote_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("kept");
    QTest::newRow("as written: deleted") << u"none"_s << false;
    QTest::newRow("another instance wrote it later") << u"replaced"_s << true;
    QTest::newRow("grown in place") << u"grown"_s << true;
    QTest::newRow("replaced by a link") << u"link"_s << true;
}

void HelpTest::exitDeletesOnlyTheFileItWrote() {
    QFETCH(QString, change);
    QFETCH(bool, kept);
    Program p;
    p.help->helpContext(1);
    const QString path = p.helpPath();
    QVERIFY(QFileInfo(path).isFile());
    // A copy renamed over the path has the same content but a new inode, as when another instance
    // writes the file again.
    if (change == u"replaced"_s) {
        const QString other = p.dir.filePath(u"other"_s);
        QVERIFY(QFile::copy(path, other));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(other, path));
    } else if (change == u"grown"_s) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write("more");
    } else if (change == u"link"_s) {
        WriteFile(p.dir.filePath(u"aim"_s), "aim");
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(p.dir.filePath(u"aim"_s), path));
    }
    // Taken after the change, so a kept entry must also be untouched by quit.
    const FileId before = IdOf(path);
    p.help->quit();
    // QFileInfo::exists follows links, so isSymLink is needed to see a link whose target might be
    // gone.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), kept);
    if (kept) QVERIFY(IdOf(path) == before);
}

// Start-up removes help temporaries left by ended processes: "dornvale-help-<pid>-…" folders in
// TMPDIR and ".dornvale.qch.<pid>-…" files beside the program and in the cache. Entries of a live
// process, entries of other files and the help file itself stay.
void HelpTest::startUpRemovesAbandonedTemporaries() {
    QTemporaryDir tmp;
    QTemporaryDir program;
    QTemporaryDir cache;
    // Scoped, so only this test sees the temporary TMPDIR.
    const ScopedEnv tmpdir("TMPDIR", tmp.path());
    // A pid known to be dead, and this process's pid as a live one.
    const QString dead = QString::number(DeadProcess());
    const QString alive = QString::number(::getpid());
    const QStringList gone{
        tmp.filePath(u"dornvale-help-"_s + dead + u"-Ab3dE9"_s),
        program.filePath(u".dornvale.qch."_s + dead + u"-Ab3dE9"_s),
        cache.filePath(u".dornvale.qch."_s + dead + u"-Ab3dE9"_s),
    };
    const QStringList kept{
        tmp.filePath(u"dornvale-help-"_s + alive + u"-Ab3dE9"_s),
        program.filePath(u".dornvale.qch."_s + alive + u"-Ab3dE9"_s),
        program.filePath(u".dornvale.ini."_s + dead + u"-Ab3dE9"_s),  // not help's
        program.filePath(u"dornvale.qch"_s),
    };
    // The abandoned temporary folder has a file inside, so removal must cover a non-empty folder.
    QVERIFY(QDir().mkdir(gone[0]));
    WriteFile(gone[0] + u"/help.qhc"_s, "x");
    QVERIFY(QDir().mkdir(kept[0]));
    // mid(1) skips the folders at index 0, already made; the rest are plain files.
    for (const QString& f : gone.mid(1) + kept.mid(1)) WriteFile(f, "x");

    // Given the program path and the cache folder, it finds the program folder from the path and
    // the temporary folder from TMPDIR.
    RemoveAbandonedHelpTemporaries(program.filePath(u"dornvale"_s), cache.path());
    for (const QString& f : gone) QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
    for (const QString& f : kept) QVERIFY2(QFileInfo::exists(f), qPrintable(f));
}

// Changes to the help file after it was opened: cut to nothing, swapped for other content, or
// deleted.
void HelpTest::shownHelpIsTheProgramsOwn_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("truncated") << u"truncated"_s;
    QTest::newRow("swapped for another file") << u"swapped"_s;
    QTest::newRow("deleted") << u"deleted"_s;
}

// After the change, both the open window and later requests still show the program's own topics,
// and no error is reported.
void HelpTest::shownHelpIsTheProgramsOwn() {
    QFETCH(QString, change);
    Program p;
    p.help->helpContext(1);
    const QString path = p.helpPath();
    if (change == u"truncated"_s) {
        QVERIFY(QFile::resize(path, 0));
    } else if (change == u"swapped"_s) {
        WriteFile(p.dir.filePath(u"other"_s), "OTHER DOC");
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(p.dir.filePath(u"other"_s), path));
    } else {
        QVERIFY(QFile::remove(path));
    }
    // The open window goes on showing topics, and so do later requests.
    HelpBrowser* browser = p.window()->browser();
    // Loads a page directly into the browser, without a request.
    browser->setSource(QUrl(u"qthelp://org.example.dornvale-vodavo/help/10005.html"_s));
    QVERIFY(browser->toPlainText().contains(u"шаблон"_s));
    p.help->helpContext(6);
    QCOMPARE(p.shownTopic(), u"10004.html"_s);
    // Text of the search topic, so the page is the program's own and not the swapped file's.
    QVERIFY(browser->toPlainText().contains(u"Базы данных"_s));
    QVERIFY(p.errors.isEmpty());
}

// Both instances use the same executable path, so they share one help file path.
void HelpTest::twoInstancesShareTheProgramFolder() {
    Program first;
    HelpSystem::Options options;
    options.executablePath = first.exe;
    Program second(options);
    first.help->helpContext(1);
    second.help->helpContext(1);  // writes the file anew

    // The first to exit leaves the other's file and help alone.
    first.help->quit();
    // The second instance rewrote the file, so it is no longer the one the first wrote, and the
    // first leaves it.
    QVERIFY(QFileInfo(first.helpPath()).isFile());
    second.help->helpContext(7);
    QCOMPARE(second.shownTopic(), u"10005.html"_s);
    // The second instance's help still works after the first exited.
    QVERIFY(second.window()->browser()->toPlainText().contains(u"шаблон"_s));
    second.help->quit();
    // The last instance to exit wrote the current file, so it deletes it.
    QVERIFY(!QFile::exists(first.helpPath()));
}

// Four ways for TMPDIR to be unusable: a file, a missing path, a path under a file, and a folder
// without write permission.
void HelpTest::unusableTemporaryFolderIsReported_data() {
    QTest::addColumn<QString>("tmpdir");
    QTest::newRow("a regular file") << u"file"_s;
    QTest::newRow("missing") << u"missing/tmp"_s;
    QTest::newRow("under a regular file") << u"file/tmp"_s;
    QTest::newRow("not writable") << u"locked"_s;
}

// A bad TMPDIR gives the write error and leaves nothing behind; once TMPDIR is usable again, the
// next request opens help.
void HelpTest::unusableTemporaryFolderIsReported() {
    QFETCH(QString, tmpdir);
    QTemporaryDir root;
    WriteFile(root.filePath(u"file"_s), "x");
    UnwritableFolder(root.filePath(u"locked"_s));
    Program p;
    {
        // Set only around the first request; the second runs with the normal TMPDIR again.
        const ScopedEnv env("TMPDIR", root.filePath(tmpdir));
        p.help->helpContext(1);
    }
    QCOMPARE(p.errors, QStringList{u"Ошибка: "_s + kWriteError});
    QVERIFY(!p.window());
    // Nothing was created in root: only the two entries the test made.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{u"file"_s, u"locked"_s}));
    // Only a directory when the test does not run as root; it must then still be empty.
    if (QFileInfo(root.filePath(u"locked"_s)).isDir())
        QCOMPARE(
            QDir(root.filePath(u"locked"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList());
    // With a usable folder again, the next request opens help.
    p.help->helpContext(1);
    QVERIFY(p.window() && p.window()->isVisible());
    // Still the single error from the first request.
    QCOMPARE(p.errors.size(), 1);
}

// quit closes and deletes the window and removes both the help file and the private folder, while
// a second help system in the same process keeps its own.
void HelpTest::exitClosesAndDeletes() {
    Program p;
    Program other;
    p.help->helpContext(1);
    other.help->helpContext(1);
    // A QPointer becomes null when the window is deleted, which the check after quit relies on.
    QPointer<HelpWindow> window = p.window();
    QVERIFY(window && window->isVisible());
    // The private folder is outside the program folder, its own per help system, named with this
    // process's id, and open only to its owner.
    const QString folder = p.help->control()->privateFolder();
    QVERIFY(QFileInfo(folder).isDir());
    // Private to this program: not beside the executable, not shared with another run.
    QVERIFY(!folder.startsWith(p.dir.path()));
    QVERIFY(folder != other.help->control()->privateFolder());
    QVERIFY(QFileInfo(folder).fileName().startsWith(u"dornvale-help-%1-"_s.arg(::getpid())));
    // Read, write and search for the owner only; QFile reports the owner's bits under both Owner
    // and User.
    QVERIFY(QFileInfo(folder).permissions() ==
            (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
             QFile::WriteUser | QFile::ExeUser));

    p.help->quit();
    // The window was deleted, not only hidden.
    QVERIFY(!window);
    QVERIFY(!QFile::exists(p.helpPath()));
    QVERIFY(!QFileInfo::exists(folder));
    // No hidden temporary is left in the program folder either.
    QCOMPARE(QDir(p.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    // The other program's help is untouched.
    QVERIFY(other.window() && other.window()->isVisible());
    QVERIFY(QFileInfo::exists(other.help->control()->privateFolder()));
}

// A quit with no request leaves an existing help file alone, since this instance did not write it.
void HelpTest::exitWithoutHelpTouchesNothing() {
    Program p;
    {
        QFile earlier(p.helpPath());
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("left by an earlier run");
    }
    p.help->quit();
    QFile earlier(p.helpPath());
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("left by an earlier run"));
    QCOMPARE(QDir(p.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("dornvale.qch")});
}

void HelpTest::mainWindowF1AndClose() {
    Program p;
    TfrmMain frmMain;
    p.help->setOwnerWindow(&frmMain);
    // Gives the main window the help system its F1 key uses.
    frmMain.setHelp(p.help.get());
    frmMain.show();
    QVERIFY(QTest::qWaitForWindowActive(&frmMain));

    // F1 in the main window opens the overview with the contents tab chosen, and writes the help
    // file.
    QTest::keyClick(&frmMain, Qt::Key_F1);
    QPointer<HelpWindow> window = p.window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), u"Обзор"_s);
    auto* tabs = window->findChild<QTabWidget*>(u"helpTabs"_s);
    QCOMPARE(tabs->currentWidget()->objectName(), u"helpContents"_s);
    QVERIFY(QFileInfo(p.helpPath()).isFile());

    // Closing the main window quits help: the window is deleted and the help file removed.
    frmMain.close();
    QVERIFY(!window);
    QVERIFY(!QFile::exists(p.helpPath()));
}

// Creates the application object, runs every slot in order and returns the result; the moc include
// builds the Q_OBJECT classes defined in this file.
QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
