// Start-up and shut-down as a person meets them: the settings file applied to the main
// window and written back on closing, the exit question, the theme named in the file, the
// damaged program, and where a stored window place is shown.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/Application.h"
#include "app/dialogs/LogoUnit.h"
#include "app/dialogs/MessageUnit.h"
#include "app/look/Theme.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/WindowSettings.h"
#include "app/tray/BalloonPopup.h"
#include "app/tray/BalloonPresenter.h"
#include "app/tray/MainTray.h"
#include "settings/Settings.h"
#include "support/ResourceBuilder.h"
#include "support/TestFiles.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

using dornvale::test::ReadFile;
using dornvale::test::WriteFile;
// Finds the form's QLabel child with this object name and returns its text, so the message
// dialog's wording can be compared.
QString Label(QWidget* form, const char* name) {
    return form->findChild<QLabel*>(QLatin1String(name))->text();
}

// Returns the form's QPushButton with this object name, so a case can check its caption or whether
// it is hidden.
QPushButton* Button(QWidget* form, const char* name) {
    return form->findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

// Each test function, and each data row, gets a new temporary folder and settings path from
// init(). cleanup() clears the queued dialog answer and deletes the folder, so no test sees
// another's settings file or answer.
class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test function, to prepare the shared application.
    void initTestCase() { test::setUpApplication(); }

    // Points the settings at a file that does not exist yet, so each test starts from the defaults
    // unless it writes one first.
    void init() {
        // An ASCII name: the file holds paths in Windows-1251.
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                              QStringLiteral("/dornvale-test-XXXXXX"));
        ini = dir->filePath(QStringLiteral("dornvale.ini"));
        // encodeName gives the path in the local 8-bit file-name encoding; the ASCII folder name
        // keeps these bytes the same in whichever encoding the file itself uses.
        setSettingsPath(QFile::encodeName(ini).toStdString());
        // Restores the built-in look, so a theme applied by an earlier test cannot affect the
        // style sheet compared later.
        ApplyBuiltInLook();
    }
    void cleanup() {
        TMessageForm::setNextAnswer(nullptr);
        dir.reset();
    }

    // With no settings file, the defaults are a maximized window, both bars, grid width 0, phone
    // separators, balloons and the exit question.
    void withoutAFileTheWindowOpensMaximizedAndAMaximizedExitWritesNoPlace() {
        TfrmMain w;
        LoadSettings(w);
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QVERIFY(w.toolBarVisible() && w.statusBarVisible());
        QCOMPARE(w.gridLineWidth(), 0);
        QVERIFY(w.PhoneSeparatorsOn() && w.balloonsOn() && w.currentSettings().CloseQuery);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isMaximized());

        // The callback stands in for the person at the exit question; returning true is the "Да"
        // button.
        TMessageForm::setNextAnswer([](TMessageForm&) { return true; });  // "Да"
        QVERIFY(w.close());
        // The whole file is compared, so key order matters, and a maximized first exit must write
        // no Top, Left, Width or height keys.
        QCOMPARE(ReadFile(ini),
                 "[DORNVALE PHONES 0.93 CONFIG]\nMaximized=1\nToolBar=1\nStatusBar=1\n"
                 "Separators=0\nPhoneSeparators=1\nBalloonHint=1\nTheme=\nCloseQuery=1\n");
    }

    // Start, change the view, close, start again: everything comes back.
    void theViewSurvivesARestart() {
        const test::Resources resources = test::smallDirectory();
        {
            // The inner scope destroys the first Application before the second starts, so the
            // second reads only what the first wrote on closing.
            Application first(*qApp);
            QVERIFY(first.Start(resources.set()));
            first.ShowMainWindow();
            TfrmMain& w = first.frmMain();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Leaving the maximized state first, so the geometry set next is a normal place the
            // window can keep.
            w.showNormal();
            // The window's inside is what is kept, wherever a frame puts it.
            w.setGeometry(123, 77, 640, 480);
            // Lets the geometry change take effect before the toggles and the close.
            QCoreApplication::processEvents();
            // Each toggle fires once, flipping it from its default: the bars and phone separators
            // go off, grid width goes from 0 to 1, and balloons go off.
            for (QAction* toggle :
                 {test::child<QAction>(w, "AToolPanel"), test::child<QAction>(w, "AStatusBar"),
                  test::child<QAction>(w, "ASeparators"),
                  test::child<QAction>(w, "APhoneSeparators"),
                  test::child<QAction>(w, "ATrayHint")}) {
                toggle->trigger();
            }
            TMessageForm::setNextAnswer([](TMessageForm&) { return true; });
            QVERIFY(w.close());
        }
        Application second(*qApp);
        QVERIFY(second.Start(resources.set()));
        second.ShowMainWindow();
        TfrmMain& w = second.frmMain();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.isMaximized());
        QCOMPARE(w.geometry(), QRect(123, 77, 640, 480));
        QVERIFY(!w.toolBarVisible() && !w.statusBarVisible());
        QCOMPARE(w.gridLineWidth(), 1);
        QVERIFY(!w.PhoneSeparatorsOn() && !w.balloonsOn());
        QVERIFY(w.currentSettings().CloseQuery);

        // A maximized exit keeps the place of the last exit in the normal state.
        w.showMaximized();
        // Maximizing happens asynchronously through the window system, so the state is polled.
        QTRY_VERIFY(w.isMaximized());
        TMessageForm::setNextAnswer([](TMessageForm&) { return true; });
        QVERIFY(w.close());
        const QByteArray file = ReadFile(ini);
        // The normal place from the first run, 123,77 at 640x480, is still written beside
        // Maximized=1.
        QVERIFY2(file.contains("Top=77\nLeft=123\nWidth=640\nHeigth=480\nMaximized=1\n"), file);
    }

    void exitQuestion_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        // Trace of "tick, then cancel": the box is ticked and the close refused, so the window
        // stays open; the second close is not asked, and CloseQuery=0 is written.
        QTest::addColumn<QByteArray>("closeQueryWritten");  // after a second, final close

        QTest::newRow("yes") << QByteArray() << false << true << true << true << QByteArray("1");
        QTest::newRow("cancel") << QByteArray() << false << false << true << false
                                << QByteArray("1");
        QTest::newRow("tick, then cancel")
            << QByteArray() << true << false << true << false << QByteArray("0");
        QTest::newRow("tick, then yes")
            << QByteArray() << true << true << true << true << QByteArray("0");
        // With CloseQuery=0 already in the file, no question is asked, the window closes at once,
        // and 0 is written back.
        QTest::newRow("switched off in the file")
            << QByteArray("[DORNVALE PHONES 0.93 CONFIG]\nCloseQuery=0\n") << false << false
            << false << true << QByteArray("0");
    }
    void exitQuestion() {
        QFETCH(QByteArray, file);
        QFETCH(bool, tick);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        QFETCH(QByteArray, closeQueryWritten);
        // An empty row writes no file, so LoadSettings sees the defaults.
        if (!file.isEmpty()) WriteFile(ini, file);

        TfrmMain w;
        LoadSettings(w);
        w.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int questions = 0;
        // Counts questions and checks the dialog. The checks sit in an inner void lambda because
        // QCOMPARE and QVERIFY return from the function they are in, which cannot be this callback
        // returning bool.
        TMessageForm::setNextAnswer([&](TMessageForm& form) {
            ++questions;
            [&] {
                QCOMPARE(form.windowTitle(), QStringLiteral("Dornvale Vodavo"));
                QCOMPARE(Label(&form, "bsSkinStdLabel"),
                         QStringLiteral("Вы действительно хотите завершить работу?"));
                QCOMPARE(Button(&form, "bsSkinButton1")->text(), QStringLiteral("Да"));
                QCOMPARE(Button(&form, "bsSkinButton2")->text(), QStringLiteral("Отмена"));
                QVERIFY(!form.checkBox()->isHidden());
                QVERIFY(!form.checkBox()->isChecked());  // unchecked whenever it is asked
            }();
            // Ticking the box is what later switches the question off, even when this close is
            // refused.
            form.checkBox()->setChecked(tick);
            return answer;
        });
        QCOMPARE(w.close(), closes);
        QCOMPARE(questions, asked ? 1 : 0);
        QCOMPARE(w.isVisible(), !closes);
        // Refused, the program goes on and nothing is written.
        if (!closes) QCOMPARE(QFile::exists(ini), !file.isEmpty());

        if (!closes) {
            // The next close asks again unless the box was ticked; "Да" if it does.
            TMessageForm::setNextAnswer([&](TMessageForm&) {
                ++questions;
                return true;
            });
            QVERIFY(w.close());
            // Without the tick, the second close asks a second time, so questions reaches 2.
            QCOMPARE(questions, tick ? 1 : 2);
        }
        // The surrounding newlines make the match cover the whole key and value, not a longer key
        // ending in CloseQuery.
        const QByteArray closeQuery = "\nCloseQuery=" + closeQueryWritten + "\n";
        QVERIFY2(ReadFile(ini).contains(closeQuery), ReadFile(ini));
    }

    void missingThemeIsReportedOnlyWhileBalloonsAreOn_data() {
        QTest::addColumn<QByteArray>("balloonHint");
        QTest::addColumn<int>("messages");
        QTest::newRow("balloons on") << QByteArray("1") << 1;
        QTest::newRow("balloons off") << QByteArray("0") << 0;
    }
    // A theme file that does not exist is reported by one warning balloon only when BalloonHint=1.
    // Either way the built-in sheet stays, and the exit question keeps its default.
    void missingThemeIsReportedOnlyWhileBalloonsAreOn() {
        QFETCH(QByteArray, balloonHint);
        QFETCH(int, messages);
        // The name as the file holds it: Windows-1251 ("тёмная.qss").
        WriteFile(ini, "[DORNVALE PHONES 0.93 CONFIG]\nBalloonHint=" + balloonHint +
                           "\nTheme=themes/\xF2\xB8\xEC\xED\xE0\xFF.qss\n");
        TfrmMain w;
        LoadSettings(w);
        const BalloonPopup* balloon = w.Tray()->balloons().popup();
        QCOMPARE(balloon && balloon->isVisible(), messages == 1);
        if (messages) {
            QCOMPARE(balloon->title(), QStringLiteral("Тема оформления не подключена"));
            QCOMPARE(balloon->text(),
                     QStringLiteral("Тема оформления \"themes/тёмная.qss\" не подключена, "
                                    "указанный файл не существует. Проверьте правильность "
                                    "указания пути и имени."));
            QCOMPARE(balloon->kind(), BalloonKind::Warning);
        }
        QCOMPARE(qApp->styleSheet(), BuiltInStyleSheet());
        QVERIFY(w.currentSettings().CloseQuery);
    }

    void themeThatCannotBeLoadedStopsNothing_data() {
        QTest::addColumn<QByteArray>("theme");
        // Three failure rows: a format line with an unknown number, a sheet that does not parse,
        // and bytes with no format line.
        QTest::newRow("unknown version") << QByteArray("/* dornvale-theme 7 */\nQWidget {}\n");
        QTest::newRow("does not parse") << QByteArray("/* dornvale-theme 1 */\nQWidget {\n");
        QTest::newRow("no format line") << QByteArray("\x01\x02\x03");
    }
    // A theme that exists but cannot be used shows no balloon and leaves the built-in sheet in
    // place.
    void themeThatCannotBeLoadedStopsNothing() {
        QFETCH(QByteArray, theme);
        const QString themePath = dir->filePath(QStringLiteral("broken.qss"));
        WriteFile(themePath, theme);
        WriteFile(ini, "[DORNVALE PHONES 0.93 CONFIG]\nTheme=" + QFile::encodeName(themePath) +
                           "\nCloseQuery=1\n");
        TfrmMain w;
        LoadSettings(w);
        const BalloonPopup* balloon = w.Tray()->balloons().popup();
        QVERIFY(!balloon || !balloon->isVisible());
        QCOMPARE(qApp->styleSheet(), BuiltInStyleSheet());
        QVERIFY(w.currentSettings()
                    .CloseQuery);  // read after the theme: the stored exit question survives
    }

    void themeNamedInTheFileStylesTheWindows() {
        // The path comes from the build's source-folder macro, joined by string-literal
        // concatenation, and is written in double quotes to show that a quoted Theme value is
        // read.
        WriteFile(ini, "[DORNVALE PHONES 0.93 CONFIG]\nTheme=\"" DORNVALE_SOURCE_DIR
                       "/resources/themes/night.qss\"\n");
        TfrmMain w;
        LoadSettings(w);
        // Text from night.qss in the applied sheet shows the named theme was loaded.
        QVERIFY(qApp->styleSheet().contains(QLatin1String("Night: a dark theme")));
    }

    // Starting without the "MAINDATA" resource fails: one error dialog with only an OK button
    // appears after the splash is hidden, and nothing is written to the temporary folder.
    void damagedProgramReportsAndEndsWithoutWritingAnything() {
        test::Resources resources = test::smallDirectory();
        Application application(*qApp);
        bool splashGone = false;
        int dialogs = 0;
        TMessageForm::setNextAnswer([&](TMessageForm& form) {
            ++dialogs;
            // Records, at the moment the error dialog appears, whether the splash had already been
            // hidden.
            splashGone = !application.frmLogo().isVisible();
            [&] {
                QCOMPARE(form.windowTitle(), QStringLiteral("Ошибка"));
                QCOMPARE(Label(&form, "bsSkinStdLabel"),
                         QStringLiteral("Программа повреждена, возможно заражена вирусом! "
                                        "Переустановите приложение"));
                QVERIFY(Button(&form, "bsSkinButton1")->isHidden());
                QCOMPARE(Button(&form, "bsSkinButton2")->text(), QStringLiteral("OK"));
                QVERIFY(form.checkBox()->isHidden());
                QVERIFY(!form.findChild<QLabel*>(QStringLiteral("Image1"))->isHidden());
            }();
            return false;
        });
        QVERIFY(!application.Start(resources.without("MAINDATA")));
        QCOMPARE(dialogs, 1);
        QVERIFY(splashGone);
        QVERIFY(!application.frmMain().isVisible());
        QVERIFY(!QFile::exists(ini));
        // Checks that the whole temporary folder is empty, not just that the settings file is
        // absent.
        QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    void startUpSetsTheIdentityTheHintTimeAndTheAboutCommand() {
        Application application(*qApp);
        QVERIFY(application.Start(test::smallDirectory().set()));
        QVERIFY(!application.frmLogo().isVisible());  // the splash has closed
        application.ShowMainWindow();
        TfrmMain& w = application.frmMain();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The X11 class and the XDG folders come from the name; docks match the window to
        // its menu entry by the id; a display name would be appended to every caption.
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("dornvale"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.dornvale.vodavo"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("dornvale"));
        // A borderless window still has a name in the desktop's window lists.
        QCOMPARE(application.frmLogo().windowTitle(), QStringLiteral("Телефонный справочник"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Телефонный справочник города Дорнвейла"));

        // The database label receives a ToolTip help event, as hovering over it would, before its
        // 8000 ms hint time is checked.
        QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2),
                        test::child<QLabel>(w, "spKVDataBase")->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(test::child<QLabel>(w, "spKVDataBase"), &hint);
        QCOMPARE(test::child<QLabel>(w, "spKVDataBase")->toolTipDuration(), 8000);

        bool aboutShown = false;
        // The zero-delay timer fires only once trigger() below is inside the about box's modal
        // loop. It notes whether the splash form is the active modal widget, then presses Escape
        // so trigger() can return.
        QTimer::singleShot(0, this, [&] {
            aboutShown = QApplication::activeModalWidget() == &application.frmLogo();
            QTest::keyPress(&application.frmLogo(), Qt::Key_Escape);
            QTest::keyRelease(&application.frmLogo(), Qt::Key_Escape);
        });
        test::child<QAction>(w, "AAbout")->trigger();
        QVERIFY(aboutShown);
        QVERIFY(!application.frmLogo().isVisible());
    }

    // The stored rectangle and the one PlaceOnScreens should return. A place that cannot be shown
    // falls back to 700x539 centred in the work area: (1920 - 700) / 2 = 610 and (1040 - 539) / 2
    // = 250, rounded down.
    void storedPlaceIsKeptWhileItShowsOnAScreen_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("shown");
        // Two screens side by side; the primary's work area lacks a 40-pixel panel.
        QTest::newRow("on the primary") << QRect(50, 50, 700, 539) << QRect(50, 50, 700, 539);
        QTest::newRow("on the second") << QRect(2000, 300, 800, 600) << QRect(2000, 300, 800, 600);
        QTest::newRow("across both") << QRect(1800, 10, 400, 300) << QRect(1800, 10, 400, 300);
        QTest::newRow("partly off the left edge")
            << QRect(-600, 100, 700, 539) << QRect(-600, 100, 700, 539);
        // Trace: x = 5000 lies beyond the second screen's right edge at 3200, so no screen shows
        // any of it and the fallback is used.
        QTest::newRow("a monitor removed")
            << QRect(5000, 100, 700, 539) << QRect(610, 250, 700, 539);
        QTest::newRow("only a sliver shows")
            << QRect(-690, 100, 700, 539) << QRect(610, 250, 700, 539);
        QTest::newRow("above every screen")
            << QRect(100, -2000, 700, 539) << QRect(610, 250, 700, 539);
        // A zero, negative or oversized size gets the fallback too, including its size.
        QTest::newRow("negative size") << QRect(50, 50, -5, 539) << QRect(610, 250, 700, 539);
        QTest::newRow("no size") << QRect(50, 50, 0, 0) << QRect(610, 250, 700, 539);
        QTest::newRow("huge size") << QRect(0, 0, 100000, 100000) << QRect(610, 250, 700, 539);
    }
    void storedPlaceIsKeptWhileItShowsOnAScreen() {
        QFETCH(QRect, stored);
        QFETCH(QRect, shown);
        const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        // The arguments are the stored place, both screens' rectangles, and the primary screen's
        // work area without the 40-pixel panel.
        QCOMPARE(PlaceOnScreens(stored, screens, QRect(0, 0, 1920, 1040)), shown);
    }

private:
    // Kept in a unique_ptr so cleanup() can delete the folder between tests.
    std::unique_ptr<QTemporaryDir> dir;
    // The settings file's full path, set in init() before each test.
    QString ini;
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
