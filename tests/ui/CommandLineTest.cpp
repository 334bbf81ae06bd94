// The window program's command line: help, version and usage errors are answered before any
// display is needed. The program runs with no display at all and the X11 platform chosen,
// so that opening a window would fail (abort) instead of passing unseen.
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

namespace {

// The defaults of -1 and false are what a timed-out run returns. A status of -1 then fails every
// row, since the expected statuses are 0 or 2.
struct Run {
    int status = -1;
    bool crashed = false;
    QString out;
    QString err;
};

Run RunWindowProgram(const QStringList& arguments) {
    // The environment starts empty and gets only PATH and the xcb platform, so no display variable
    // of the test runner reaches the program, and an attempt to open a window aborts.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);  // no DISPLAY, no WAYLAND_DISPLAY
    program.setWorkingDirectory(QDir::tempPath());
    program.start(QStringLiteral(DORNVALE_WINDOW_PROGRAM), arguments);
    Run run;
    // After 20 seconds the program is killed and reaped before the default Run is returned.
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.crashed = program.exitStatus() != QProcess::NormalExit;
    run.status = program.exitCode();
    // Both streams are decoded as UTF-8 so that the Russian messages compare as text.
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

// An empty expected stream means that stream must be entirely empty. Otherwise the stream must
// contain the expected text, and standard error must also begin with the program's name prefix.
void CommandLineTest::answersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // a part of standard output; empty: none at all
    QTest::addColumn<QString>("err");  // likewise, standard error

    const QString usage = QStringLiteral("Использование: dornvale");
    const QString version = QStringLiteral("dornvale 0.94b\n");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << usage << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << version
                               << QString();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << version << QString();
    // The Qt option and its value are consumed without counting as an argument, so --help still
    // answers with status 0.
    QTest::newRow("help after a Qt option")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                       QStringLiteral("--help")}
        << 0 << usage << QString();
    QTest::newRow("unknown long option")
        << QStringList{QStringLiteral("--bogus=1")} << 2 << QString()
        << QStringLiteral("неизвестный параметр «--bogus»");
    QTest::newRow("unknown short option") << QStringList{QStringLiteral("-x")} << 2 << QString()
                                          << QStringLiteral("неизвестный параметр «-x»");
    // The unknown option wins over --help: the status is 2 and nothing is written to standard
    // output.
    QTest::newRow("unknown option beside --help")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--bogus")} << 2 << QString()
        << QStringLiteral("«--bogus»");
    QTest::newRow("an argument") << QStringList{QStringLiteral("file.ini")} << 2 << QString()
                                 << QStringLiteral("лишний аргумент «file.ini»");
    // -platform with no value following it is a usage error, not an option taking the next word.
    QTest::newRow("a Qt option without its value")
        << QStringList{QStringLiteral("-platform")} << 2 << QString()
        << QStringLiteral("у параметра «-platform» нет значения");
}

void CommandLineTest::answersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = RunWindowProgram(arguments);
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.status, status);
    if (out.isEmpty())
        QCOMPARE(run.out, QString());
    else
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
    if (err.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.startsWith(QStringLiteral("dornvale: ")) && run.err.contains(err),
                 qPrintable(run.err));
}

// The test itself creates no window; only the child program is asked about a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
