// frmMain: the program's one working window and the owner of every command. Menus, tool
// buttons, keys and the tray menu only trigger its actions.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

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

class ResultGrid;
class ResultModel;
class TfrmLogo;
class MainTray;
class Telephony;
class TMessageForm;
class TfrmSearch;

class TfrmMain : public QMainWindow, private ListView {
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
    // The search dialog, handed over by start-up like the message dialog; without one, the
    // window makes its own on first use, with the directory's town and street lists.
    void setSearchForm(TfrmSearch* form) { searchForm_ = form; }
    TfrmSearch* frmSearch();
    // Likewise the splash and about window.
    void setLogoForm(TfrmLogo* form) { logoForm_ = form; }
    TfrmLogo* LogoForm();

    // The tray icon with its menu and balloons. Calls go through the telephony layer, which
    // tests replace.
    MainTray* Tray() const { return tray_; }
    void setTelephony(std::unique_ptr<Telephony> telephony);

    // State shared by the commands.
    bool CloseQueryOn = false;
    bool ExactSearch = false;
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

    // Brings the column entries and the view toggles' on-marks up to date.
    void UDataUpdate();
    void UpdateToggleMarks();

    // The actions, named as the commands are.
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

    // The controls other parts of the program use.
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

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // ListView: the result list's effects on screen.
    void listAboutToChange() override;
    void hideBalloon() override;
    void columnsLaidOut(std::span<const std::int16_t> defaultWidths) override;
    void statusTextChanged(std::string_view text) override;
    void countTextChanged(std::string_view text) override;
    void rowCountChanged(int dataRows) override;
    void listChanged() override;

    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void OnFormCreateExecute();
    // Whether the window may close now (the exit question), and what closing does.
    bool FormCloseQuery();
    void FormClose();

    ResultList list_;
    std::shared_ptr<const Directory> directory_;
    ResultModel* model_;
    TMessageForm* messageForm_ = nullptr;
    TfrmSearch* searchForm_ = nullptr;
    TfrmLogo* logoForm_ = nullptr;
    std::vector<std::int16_t> defaultWidths_;
    MainTray* tray_ = nullptr;
    std::unique_ptr<Telephony> telephony_;
};

}  // namespace dornvale
