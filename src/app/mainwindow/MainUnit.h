// frmMain: the program's one working window and the owner of every command. Menus, tool
// buttons, keys and the tray menu only trigger its actions.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

#include "app/mainwindow/ListPace.h"
#include "app/search/SearchUnit.h"
#include "app/tray/BalloonKind.h"
#include "data/LoadDataBase.h"
#include "view/ResultList.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QStatusBar;
class QSystemTrayIcon;

namespace dornvale {

class HeaderSort;
class HelpSystem;
class QuickSearchLine;
class RowActions;
class ResultGrid;
class ResultModel;
class TfrmLogo;
class MainTray;
class Telephony;
class TMessageForm;
class TfrmSearch;
struct Settings;

class TfrmMain : public QMainWindow, private SearchDialogHost {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The loaded directory; read-only for the window. Until it is set the grid shows
    // nothing but its header.
    void setDirectory(std::shared_ptr<const Directory> directory);
    const Directory* directory() const { return directory_.get(); }

    ResultList& resultList() { return list_; }
    const ResultList& resultList() const { return list_; }
    ResultModel* resultModel() const { return model_; }

    // The message dialog all commands use. Start-up hands over the one it created;
    // without one, the window makes its own on first use.
    void setMessageForm(TMessageForm* form) { messageForm_ = form; }
    TMessageForm* MessageForm();
    // The search dialog, made on first use, with the directory's town and street lists when
    // the directory is set; the window is its host.
    TfrmSearch* frmSearch();
    // The splash and about window, handed over like the message dialog.
    void setLogoForm(TfrmLogo* form) { logoForm_ = form; }
    TfrmLogo* LogoForm();

    // The tray icon with its menu and balloons. Calls go through the telephony layer, which
    // tests replace.
    MainTray* Tray() const { return tray_; }
    void setTelephony(std::unique_ptr<Telephony> telephony);

    // The help behind F1 here and in the search dialog, and closed with the window. Without
    // one, help does nothing.
    void setHelp(HelpSystem* help) { help_ = help; }

    // The settings as the window shows them, key by key in the file's order: place and size,
    // the maximized state, tool bar, status bar, grid lines, phone dashes, balloons, the theme,
    // the exit question. A theme named but missing is reported in a balloon (while balloons
    // are on); a theme that cannot be loaded keeps the built-in look and stops nothing.
    void applySettings(const Settings& values);
    // The settings to keep: every key but the theme, which the window never changes.
    Settings currentSettings() const;

    // State shared by the commands: the exact-search switch (the search dialog's) and the
    // phone dashes.
    bool exactSearch() const override { return ExactSearch; }
    bool PhoneSeparatorsOn() const;
    void setPhoneSeparatorsOn(bool on);

    // The view switches, as the settings reader and writer see them.
    bool toolBarVisible() const;
    void setToolBarVisible(bool visible);
    bool statusBarVisible() const;
    void setStatusBarVisible(bool visible);
    int gridLineWidth() const;
    void setGridLineWidth(int width);
    bool balloonsOn() const;
    void setBalloonsOn(bool on);

    // True while a modal window is open: then no command that a key, a button or the tray
    // menu can start runs (the tray menu is not blocked by modality on its own).
    static bool CommandsBlocked();

    // Balloon messages at the tray icon; nothing while balloons are switched off.
    void ShowTrayMessage(const QString& title, const QString& text, BalloonKind kind);
    void HideTrayMessage();

    // The commands.
    void ASearchExecute();
    void AKVShowAllBaseExecute();
    void AORGShowAllBaseExecute();
    void AMakeCallExecute();
    void AToolPanelExecute();
    void AStatusBarExecute();
    void ASeparatorsExecute();
    void APhoneSeparatorsExecute();
    void ATrayHintExecute();
    void ADataExecute(int column);
    void AHelpExecute();
    void AAboutExecute();
    void AShowHideMainFormExecute();
    void ACloseExecute();
    void ASaveListExecute();
    void APrintExecute();
    void AQuickSearchExecute();

    // Brings the column entries and the view toggles' on-marks up to date.
    void UDataUpdate();
    void UpdateToggleMarks();
    static void setMark(QAction* action, bool on);

signals:
    // The window is about to close for good: its settings are ready to be kept.
    void closing();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // SearchDialogHost: the search dialog's view of the window.
    void setExactSearch(bool on) override { ExactSearch = on; }
    void showTrayMessage(const QString& title, const QString& text, BalloonKind kind) override;
    void hideTrayMessage() override { HideTrayMessage(); }
    void showHelpContext(int context) override;

    // The result list's notices that the model passes on.
    void changeStarted();
    void showStatus(const QString& text);
    void showCount(const QString& text);
    void applyCount();
    void listCompleted();
    // Shows a balloon once the window has drawn what is waiting to be drawn: a call to the
    // desktop's notification service never holds up the new list's picture.
    void showTrayMessageAfterPaint(const QString& title, const QString& text, BalloonKind kind);

    // Runs `command` when `signal` comes, unless a modal window is open.
    // `command` is a member function of the window or a callable without arguments.
    template <class Sender, class Signal, class Command>
    void connectCommand(Sender* sender, Signal signal, Command command);

    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void OnFormCreateExecute();
    // Whether the window may close now (the exit question), and what closing does.
    bool FormCloseQuery();
    void FormClose();

    // The actions, named as the commands are; every one carries its name as object name.
    QAction* AClose;
    QAction* ASearch;
    QAction* AKVShowAllBase;
    QAction* AORGShowAllBase;
    QAction* AMakeCall;
    QAction* AToolPanel;
    QAction* AStatusBar;
    QAction* ASeparators;
    QAction* APhoneSeparators;
    std::array<QAction*, kMaxColumns> AData;
    QAction* ATrayHint;
    QAction* AHelp;
    QAction* AAbout;
    QAction* AShowHideMainForm;
    QAction* ASaveList;
    QAction* APrint;

    // The controls, each with its name as object name.
    QToolBar* ToolBar;
    ResultGrid* dgTable;
    QStatusBar* bsSkinStatusBar;
    QLabel* spActiveDataBase;
    QLabel* spKVDataBase;
    QLabel* spORGDataBase;
    QLabel* spInfo;
    QMenu* pmTable;
    QMenu* pmAllBase;
    QMenu* pmTrayIcon = nullptr;
    QSystemTrayIcon* tiTrayIcon = nullptr;
    QuickSearchLine* QuickSearchEdit;
    RowActions* rowActions_;
    HeaderSort* headerSort_;

    bool CloseQueryOn = false;  // the exit question is asked
    bool ExactSearch = false;   // the search dialog's "Точный поиск"
    ResultList list_;
    std::shared_ptr<const Directory> directory_;
    ResultModel* model_;
    TMessageForm* messageForm_ = nullptr;
    TfrmSearch* searchForm_ = nullptr;
    TfrmLogo* logoForm_ = nullptr;
    MainTray* tray_ = nullptr;
    std::unique_ptr<Telephony> telephony_;
    HelpSystem* help_ = nullptr;
    ListPace pace_;
    QString count_;        // the list count panel's newest text, shown when due
    int balloonTurn_ = 0;  // a balloon waiting for the paint shows only on its own turn
};

}  // namespace dornvale
