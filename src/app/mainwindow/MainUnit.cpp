#include "app/mainwindow/MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "app/Texts.h"
#include "app/dialogs/LogoUnit.h"
#include "app/dialogs/MessageUnit.h"
#include "app/help/HelpSystem.h"
#include "app/look/Images.h"
#include "app/look/MenuEntry.h"
#include "app/look/Metrics.h"
#include "app/look/Theme.h"
#include "app/mainwindow/HeaderSort.h"
#include "app/mainwindow/ListPrinter.h"
#include "app/mainwindow/ListSaver.h"
#include "app/mainwindow/MakeCall.h"
#include "app/mainwindow/QuickSearchLine.h"
#include "app/mainwindow/ResultGrid.h"
#include "app/mainwindow/ResultModel.h"
#include "app/mainwindow/RowActions.h"
#include "app/mainwindow/Telephony.h"
#include "app/mainwindow/WindowPlace.h"
#include "app/mainwindow/WindowSettings.h"
#include "app/search/SearchExecute.h"
#include "app/tray/BalloonPresenter.h"
#include "app/tray/MainTray.h"
#include "settings/Settings.h"
#include "view/CellText.h"

namespace dornvale {
namespace {

constexpr int kOnMark = 0;  // the grey bullet of the view toggles and column entries

QAction* makeAction(QObject* parent, const char* name, const QString& text, int image = -1) {
    auto* a = new QAction(text, parent);
    a->setObjectName(QLatin1String(name));
    if (image >= 0) a->setIcon(SmallImage(image));
    return a;
}

// A menu entry that shows its own picture for an action that has none.
QAction* entryFor(QMenu* menu, QAction* action, int image) {
    return AddMenuEntry(menu, action, image, QStringLiteral("Item"));
}

QWidget* bevel(QWidget* parent, const char* name) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QLatin1String(name));
    holder->setFixedWidth(10);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(4, 3, 4, 3);
    auto* line = new QFrame(holder);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    return holder;
}

// A status panel at least as wide as its text needs (its specified width may not hold it at
// some font sizes).
void WidenToText(QLabel* panel) {
    panel->ensurePolished();
    if (panel->sizeHint().width() > panel->width()) panel->setFixedWidth(panel->sizeHint().width());
}

QLabel* panel(QWidget* parent, const char* name, int width, Qt::Alignment alignment,
              const QString& hint) {
    auto* p = new QLabel(parent);
    p->setObjectName(QLatin1String(name));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAlignment(alignment | Qt::AlignVCenter);
    p->setTextFormat(Qt::PlainText);
    if (width > 0) p->setFixedWidth(Scaled(width));
    if (!hint.isEmpty()) {
        p->setToolTip(hint);
        p->setStatusTip(hint);
    }
    return p;
}

}  // namespace

template <class Sender, class Signal, class Command>
void TfrmMain::connectCommand(Sender* sender, Signal signal, Command command) {
    connect(sender, signal, this, [this, command] {
        if (CommandsBlocked()) return;
        if constexpr (std::is_member_function_pointer_v<Command>)
            (this->*command)();
        else
            command();
    });
}

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), list_(nullptr) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Телефонный справочник города Дорнвейла"));
    setWindowIcon(AppIcon());

    model_ = new ResultModel(list_, this);
    connect(model_, &ResultModel::changeStarted, this, &TfrmMain::changeStarted);
    connect(model_, &ResultModel::listStarted, this, &TfrmMain::HideTrayMessage);
    connect(model_, &ResultModel::statusChanged, this, &TfrmMain::showStatus);
    connect(model_, &ResultModel::countChanged, this, &TfrmMain::showCount);
    connect(model_, &ResultModel::listCompleted, this, &TfrmMain::listCompleted);
    dgTable = new ResultGrid(this);
    dgTable->setModel(model_);
    setCentralWidget(dgTable);
    rowActions_ = new RowActions(*dgTable);
    headerSort_ = new HeaderSort(*dgTable, list_);

    createActions();
    createMenus();
    // Before the first list: it hides the balloon.
    tray_ = new MainTray(*this, {AShowHideMainForm, ASearch, AKVShowAllBase, AORGShowAllBase,
                                 AMakeCall, AAbout, AClose});
    tiTrayIcon = tray_->tiTrayIcon;
    pmTrayIcon = tray_->pmTrayIcon;
    telephony_ = std::make_unique<DesktopTelephony>();
    createToolBar();
    createStatusBar();

    // The keys run their commands only here, never from the menus (where they are not
    // shown) and never while a modal window is open.
    const std::pair<QKeySequence, void (TfrmMain::*)()> keys[] = {
        {Qt::Key_F3, &TfrmMain::ASearchExecute},
        {Qt::Key_F5, &TfrmMain::AKVShowAllBaseExecute},
        {Qt::Key_F6, &TfrmMain::AORGShowAllBaseExecute},
        {Qt::Key_F1, &TfrmMain::AHelpExecute},
        {Qt::CTRL | Qt::Key_F, &TfrmMain::AQuickSearchExecute},
        {Qt::CTRL | Qt::Key_S, &TfrmMain::ASaveListExecute},
        {Qt::CTRL | Qt::Key_P, &TfrmMain::APrintExecute}};
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connectCommand(shortcut, &QShortcut::activated, command);
    }

    resize(790, 444 + menuBar()->sizeHint().height() + ToolBar->sizeHint().height() +
                    bsSkinStatusBar->sizeHint().height());
    list_.setView(model_);
    OnFormCreateExecute();
}

TfrmMain::~TfrmMain() {
    list_.setView(nullptr);
}

void TfrmMain::createActions() {
    AClose = makeAction(this, "AClose", QStringLiteral("Выход"));
    ASearch = makeAction(this, "ASearch", QStringLiteral("Поиск"));
    AKVShowAllBase = makeAction(this, "AKVShowAllBase", QStringLiteral("Все частные абоненты"), 10);
    AORGShowAllBase = makeAction(this, "AORGShowAllBase", QStringLiteral("Все организации"), 11);
    AMakeCall = makeAction(this, "AMakeCall", QStringLiteral("Позвонить"));
    AToolPanel = makeAction(this, "AToolPanel", QStringLiteral("Панель управления"));
    AStatusBar = makeAction(this, "AStatusBar", QStringLiteral("Строка состояния"));
    ASeparators = makeAction(this, "ASeparators", QStringLiteral("Разделители"));
    APhoneSeparators =
        makeAction(this, "APhoneSeparators", QStringLiteral("Телефонные разделители"));
    for (int i = 0; i < kMaxColumns; ++i) {
        const QByteArray name = "AData" + QByteArray::number(i);
        AData[static_cast<std::size_t>(i)] = makeAction(this, name.constData(), QString());
        connectCommand(AData[static_cast<std::size_t>(i)], &QAction::triggered,
                       [this, i] { ADataExecute(i); });
    }
    // Its first letter is the Latin capital C, as the program has always spelled it.
    ATrayHint = makeAction(this, "ATrayHint", QStringLiteral("Cообщения"));
    ATrayHint->setIcon(CheckableSmallImage(6));
    ATrayHint->setCheckable(true);
    AHelp = makeAction(this, "AHelp", QStringLiteral("Справка"));
    AAbout = makeAction(this, "AAbout", QStringLiteral("О программе..."));
    AShowHideMainForm =
        makeAction(this, "AShowHideMainForm", QStringLiteral("Показать/спрятать окно"), 9);
    ASaveList = makeAction(this, "ASaveList", QStringLiteral("Сохранить список..."));
    APrint = makeAction(this, "APrint", QStringLiteral("Печать..."));

    connectCommand(AClose, &QAction::triggered, &TfrmMain::ACloseExecute);
    connectCommand(ASearch, &QAction::triggered, &TfrmMain::ASearchExecute);
    connectCommand(AKVShowAllBase, &QAction::triggered, &TfrmMain::AKVShowAllBaseExecute);
    connectCommand(AORGShowAllBase, &QAction::triggered, &TfrmMain::AORGShowAllBaseExecute);
    connectCommand(AMakeCall, &QAction::triggered, &TfrmMain::AMakeCallExecute);
    connectCommand(AToolPanel, &QAction::triggered, &TfrmMain::AToolPanelExecute);
    connectCommand(AStatusBar, &QAction::triggered, &TfrmMain::AStatusBarExecute);
    connectCommand(ASeparators, &QAction::triggered, &TfrmMain::ASeparatorsExecute);
    connectCommand(APhoneSeparators, &QAction::triggered, &TfrmMain::APhoneSeparatorsExecute);
    // A checkable action flips itself before its handler runs; the handler decides.
    connect(ATrayHint, &QAction::triggered, this,
            [this](bool checked) { ATrayHint->setChecked(!checked); });
    connectCommand(ATrayHint, &QAction::triggered, &TfrmMain::ATrayHintExecute);
    connectCommand(AHelp, &QAction::triggered, &TfrmMain::AHelpExecute);
    connectCommand(AAbout, &QAction::triggered, &TfrmMain::AAboutExecute);
    connectCommand(AShowHideMainForm, &QAction::triggered, &TfrmMain::AShowHideMainFormExecute);
    connectCommand(ASaveList, &QAction::triggered, &TfrmMain::ASaveListExecute);
    connectCommand(APrint, &QAction::triggered, &TfrmMain::APrintExecute);
}

void TfrmMain::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenuBar"));

    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("MainMenuFile"));
    file->addAction(ASaveList);
    file->addAction(APrint);
    file->addSeparator();
    entryFor(file, AClose, 1);

    QMenu* operations = bar->addMenu(QStringLiteral("Операции"));
    operations->setObjectName(QStringLiteral("MainMenuOperations"));
    entryFor(operations, ASearch, 2);
    operations->addSeparator();
    operations->addAction(AKVShowAllBase);
    operations->addAction(AORGShowAllBase);
    operations->addSeparator();
    entryFor(operations, AMakeCall, 4);

    QMenu* settings = bar->addMenu(QStringLiteral("Настройки"));
    settings->setObjectName(QStringLiteral("MainMenuSettings"));
    settings->addAction(AToolPanel);
    settings->addAction(AStatusBar);
    settings->addSeparator();
    settings->addAction(ASeparators);
    settings->addAction(APhoneSeparators);
    settings->addSeparator();
    QMenu* dataMenu = settings->addMenu(SmallImage(5), QStringLiteral("Данные"));
    dataMenu->setObjectName(QStringLiteral("MainMenuData"));
    for (QAction* a : AData) dataMenu->addAction(a);
    settings->addAction(ATrayHint);

    QMenu* help = bar->addMenu(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("MainMenuHelp"));
    entryFor(help, AHelp, 8);
    help->addSeparator();
    help->addAction(AAbout);

    // 22 pixels high at the 11-pixel font; taller with a larger one.
    bar->setFixedHeight(std::max(Scaled(22), bar->sizeHint().height()));

    pmTable = new QMenu(this);
    pmTable->setObjectName(QStringLiteral("pmTable"));
    for (QAction* a : AData) pmTable->addAction(a);
    rowActions_->addTo(*pmTable, AMakeCall);
    dgTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dgTable, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!CommandsBlocked()) pmTable->popup(dgTable->viewport()->mapToGlobal(pos));
    });
    // Also reached from the column headers.
    dgTable->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dgTable->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                if (!CommandsBlocked())
                    pmTable->popup(dgTable->horizontalHeader()->mapToGlobal(pos));
            });

    pmAllBase = new QMenu(this);
    pmAllBase->setObjectName(QStringLiteral("pmAllBase"));
    pmAllBase->addAction(AKVShowAllBase);
    pmAllBase->addAction(AORGShowAllBase);

    // Entries are brought up to date before a menu shows, as the state may have changed
    // in ways no signal tells (a setting read, a list built).
    for (QMenu* m : {settings, dataMenu, pmTable}) {
        connect(m, &QMenu::aboutToShow, this, [this] {
            UDataUpdate();
            UpdateToggleMarks();
        });
    }
}

void TfrmMain::createToolBar() {
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setWindowTitle(QStringLiteral("Панель управления"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(24, 24));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar->setFixedHeight(Scaled(30));
    addToolBar(Qt::TopToolBarArea, ToolBar);

    // Each button at least its specified width (grown with the font) and as wide as its
    // caption needs, which a larger font would otherwise cut ("Поз…ить").
    auto button = [this](const char* name, int width, int image, const QString& text) {
        auto* b = new QToolButton(ToolBar);
        b->setObjectName(QLatin1String(name));
        b->setIcon(ToolImage(image));
        b->setText(text);
        b->setAccessibleName(text);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFixedWidth(std::max(Scaled(width), b->sizeHint().width()));
        ToolBar->setFixedHeight(std::max(ToolBar->height(), b->sizeHint().height() + 4));
        ToolBar->addWidget(b);
        return b;
    };
    QToolButton* sbSearch = button("sbSearch", 76, 0, QStringLiteral("Поиск"));
    connectCommand(sbSearch, &QToolButton::clicked, &TfrmMain::ASearchExecute);
    QToolButton* sbAllDataBase = button("sbAllDataBase", 128, 1, QStringLiteral("Все абоненты"));
    sbAllDataBase->setMenu(pmAllBase);
    sbAllDataBase->setPopupMode(QToolButton::InstantPopup);
    sbAllDataBase->setStyleSheet(
        QStringLiteral("QToolButton#sbAllDataBase::menu-indicator { image: none; width: 0; }"));
    QToolButton* sbMakeCall = button("sbMakeCall", 99, 2, AMakeCall->text());
    connect(sbMakeCall, &QToolButton::clicked, AMakeCall, &QAction::trigger);
    ToolBar->addWidget(bevel(ToolBar, "Bevel1"));
    QToolButton* sbHelp = button("sbHelp", 89, 3, AHelp->text());
    connect(sbHelp, &QToolButton::clicked, AHelp, &QAction::trigger);
    ToolBar->addWidget(bevel(ToolBar, "Bevel2"));
    QToolButton* sbClose = button("sbClose", 80, 4, AClose->text());
    connect(sbClose, &QToolButton::clicked, AClose, &QAction::trigger);
    // The quick search line ends the bar.
    QuickSearchEdit = new QuickSearchLine(list_, ToolBar);
    QuickSearchEdit->setFixedWidth(
        QuickSearchEdit->fontMetrics().horizontalAdvance(QuickSearchEdit->placeholderText()) + 48);
    ToolBar->addWidget(QuickSearchEdit);
    connect(QuickSearchEdit, &QuickSearchLine::leaveToList, this,
            [this] { dgTable->setFocus(Qt::ShortcutFocusReason); });
    // Shown or hidden by any means, the tool bar's on-mark follows.
    connect(ToolBar, &QToolBar::visibilityChanged, this, &TfrmMain::UpdateToggleMarks);
}

void TfrmMain::createStatusBar() {
    bsSkinStatusBar = new QStatusBar(this);
    bsSkinStatusBar->setObjectName(QStringLiteral("bsSkinStatusBar"));
    bsSkinStatusBar->setSizeGripEnabled(false);
    setStatusBar(bsSkinStatusBar);
    spActiveDataBase =
        panel(bsSkinStatusBar, "spActiveDataBase", 105, Qt::AlignLeft,
              QStringLiteral("Количество абонентов, находящихся в данный момент в списке"));
    spKVDataBase = panel(bsSkinStatusBar, "spKVDataBase", 175, Qt::AlignHCenter,
                         QStringLiteral("Количество частных абонентов в базе данных "));
    spORGDataBase = panel(bsSkinStatusBar, "spORGDataBase", 107, Qt::AlignHCenter,
                          QStringLiteral("Количество организаций в базе данных"));
    spInfo = panel(bsSkinStatusBar, "spInfo", 0, Qt::AlignLeft, QString());
    spInfo->setMinimumWidth(20);
    bsSkinStatusBar->addWidget(spActiveDataBase);
    bsSkinStatusBar->addWidget(spKVDataBase);
    bsSkinStatusBar->addWidget(spORGDataBase);
    bsSkinStatusBar->addWidget(spInfo, 1);
}

void TfrmMain::OnFormCreateExecute() {
    list_.Start();  // an empty residential list, ready; "Абонентов: 0"
    spKVDataBase->setText(QStringLiteral("Квартирных телефонов: ") + QString::number(KVCount));
    spORGDataBase->setText(QStringLiteral("Организаций: ") + QString::number(ORGCount));
    for (QLabel* p : {spActiveDataBase, spKVDataBase, spORGDataBase}) WidenToText(p);
    // Balloons are offered wherever the desktop can show them: always here.
    ATrayHint->setVisible(true);
    UDataUpdate();
    UpdateToggleMarks();
}

void TfrmMain::setDirectory(std::shared_ptr<const Directory> directory) {
    directory_ = std::move(directory);
    model_->setDirectory(directory_);
    QuickSearchEdit->setDirectory(directory_);
    headerSort_->setDirectory(directory_);
}

TMessageForm* TfrmMain::MessageForm() {
    if (!messageForm_) messageForm_ = new TMessageForm(this);
    return messageForm_;
}

TfrmSearch* TfrmMain::frmSearch() {
    if (!searchForm_) {
        searchForm_ = CreateSearchForm(*this, *this);
        if (directory_) HandListsToSearchForm(*searchForm_, *directory_);
    }
    return searchForm_;
}

TfrmLogo* TfrmMain::LogoForm() {
    if (!logoForm_) logoForm_ = new TfrmLogo(this);
    return logoForm_;
}

void TfrmMain::setTelephony(std::unique_ptr<Telephony> telephony) {
    telephony_ = std::move(telephony);
}

bool TfrmMain::CommandsBlocked() {
    return QApplication::activeModalWidget() != nullptr;
}

// --- the result list on screen ---

void TfrmMain::changeStarted() {
    dgTable->hold();
}

void TfrmMain::showStatus(const QString& text) {
    // A list's first status text names its kind.
    if (!pace_.building()) pace_.begin(text);
    if (text == spInfo->text()) return;
    spInfo->setText(text);
    // A list is built without returning to the event loop: a slow one paints its status text
    // now; its clearing is painted with the finished list.
    if (!text.isEmpty() && pace_.slow() && spInfo->isVisible()) spInfo->repaint();
}

void TfrmMain::showCount(const QString& text) {
    count_ = text;
    // A list built within a frame shows its count with everything else, when it is
    // complete; a slow one shows it at once, with its status text.
    if (!pace_.building() || pace_.slow()) applyCount();
}

void TfrmMain::applyCount() {
    if (count_ == spActiveDataBase->text()) return;
    spActiveDataBase->setText(count_);
    WidenToText(spActiveDataBase);
}

void TfrmMain::listCompleted() {
    const bool slow = pace_.slow();
    pace_.end();
    applyCount();
    dgTable->layOutColumns(model_->defaultWidths());
    UDataUpdate();
    // A new list: in record order, its first row chosen for the row commands.
    headerSort_->showOrder();
    SelectFirstRow(*dgTable, list_.ResultCount() > 0);
    dgTable->release();
    // A slow list shows at once, also the first table of a search that goes on in the other.
    if (slow) repaint();
}

// --- commands ---

void TfrmMain::ASearchExecute() {
    if (!list_.ListReady()) return;
    TfrmSearch* form = frmSearch();
    if (!directory_ || form->exec() != QDialog::Accepted) return;
    // The grid where the dialog was, before a slow search keeps the event loop waiting.
    const QString kind = QStringLiteral("search");
    const bool slow = pace_.slowKind(kind);
    if (slow) dgTable->viewport()->repaint();
    QuickSearchEdit->clearQuietly();
    QElapsedTimer clock;
    clock.start();
    // A quick search reaches the screen as its last list only, also when it goes on from one
    // table to the other; a slow one shows its first table while it searches the second.
    if (!slow) model_->beginBatch();
    const SearchReport report = ExecuteSearch(*form, *directory_, list_, ExactSearch);
    if (!slow) model_->endBatch();
    pace_.record(kind, clock.nsecsElapsed());
    showTrayMessageAfterPaint(report.title, report.text, report.kind);
}

void TfrmMain::AKVShowAllBaseExecute() {
    if (list_.AKVShowAllBaseExecute()) QuickSearchEdit->clearQuietly();
}

void TfrmMain::AORGShowAllBaseExecute() {
    if (list_.AORGShowAllBaseExecute()) QuickSearchEdit->clearQuietly();
}

void TfrmMain::ASaveListExecute() {
    if (directory_) SaveListAs(*this, *directory_, list_, PhoneSeparatorsOn(), *MessageForm());
}

void TfrmMain::APrintExecute() {
    PreviewList(*this, *dgTable, list_.ResultCount(),
                ListHeaderLine(list_.ActiveBase(), list_.ResultCount(), QDate::currentDate()));
}

void TfrmMain::AQuickSearchExecute() {
    // Hidden with the tool bar, the line cannot take the keyboard.
    if (!QuickSearchEdit->isVisibleTo(this)) return;
    QuickSearchEdit->setFocus(Qt::ShortcutFocusReason);
    QuickSearchEdit->selectAll();
}

void TfrmMain::AMakeCallExecute() {
    const QModelIndexList rows = dgTable->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.front().row();  // no selection: no record
    if (directory_) MakeCall(*directory_, list_, row + 1, *MessageForm(), *telephony_);
}

void TfrmMain::AToolPanelExecute() {
    setToolBarVisible(!toolBarVisible());
}

void TfrmMain::AStatusBarExecute() {
    setStatusBarVisible(!statusBarVisible());
}

void TfrmMain::ASeparatorsExecute() {
    setGridLineWidth(gridLineWidth() == 1 ? 0 : 1);
}

void TfrmMain::APhoneSeparatorsExecute() {
    setPhoneSeparatorsOn(!PhoneSeparatorsOn());
}

void TfrmMain::ATrayHintExecute() {
    setBalloonsOn(!balloonsOn());
}

void TfrmMain::ADataExecute(int column) {
    if (column < 0 || column >= list_.columnCount()) return;
    if (dgTable->isColumnHidden(column))
        dgTable->showColumnAt(column, DefaultColumnWidths(list_.ActiveBase())[column]);
    else
        dgTable->hideColumnAt(column);
    UDataUpdate();
}

void TfrmMain::AHelpExecute() {
    // The help window at "Обзор".
    showHelpContext(1);
}

void TfrmMain::AAboutExecute() {
    LogoForm()->ShowAbout(this);
}

void TfrmMain::AShowHideMainFormExecute() {
    tray_->ShowHide();
}

void TfrmMain::ACloseExecute() {
    close();
}

// A menu entry's mark: the "on" picture or none. An unchanged mark is left alone: a new icon
// tells every menu and bar that shows the entry to lay it out again.
void TfrmMain::setMark(QAction* action, bool on) {
    const QIcon mark = on ? SmallImage(kOnMark) : QIcon();
    if (action->icon().cacheKey() != mark.cacheKey()) action->setIcon(mark);
}

void TfrmMain::UDataUpdate() {
    const Table table = list_.ActiveBase();
    for (int i = 0; i < kMaxColumns; ++i) {
        QAction* a = AData[static_cast<std::size_t>(i)];
        a->setText(utf8ToQString(ColumnCaption(table, i)));
        setMark(a, !dgTable->isColumnHidden(i));
        // An entry past the list's columns would address none.
        a->setVisible(i < ColumnCount(table));
    }
}

void TfrmMain::UpdateToggleMarks() {
    setMark(AToolPanel, toolBarVisible());
    setMark(AStatusBar, statusBarVisible());
    setMark(ASeparators, gridLineWidth() == 1);
    setMark(APhoneSeparators, PhoneSeparatorsOn());
}

// --- view switches ---

bool TfrmMain::PhoneSeparatorsOn() const {
    return model_->phoneSeparators();
}

void TfrmMain::setPhoneSeparatorsOn(bool on) {
    model_->setPhoneSeparators(on);  // every visible phone is drawn anew
    UpdateToggleMarks();
}

bool TfrmMain::toolBarVisible() const {
    return !ToolBar->isHidden();
}

void TfrmMain::setToolBarVisible(bool visible) {
    ToolBar->setVisible(visible);
    UpdateToggleMarks();
}

bool TfrmMain::statusBarVisible() const {
    return !bsSkinStatusBar->isHidden();
}

void TfrmMain::setStatusBarVisible(bool visible) {
    bsSkinStatusBar->setVisible(visible);
    UpdateToggleMarks();
}

int TfrmMain::gridLineWidth() const {
    return dgTable->gridLineWidth();
}

void TfrmMain::setGridLineWidth(int width) {
    dgTable->setGridLineWidth(width);
    UpdateToggleMarks();
}

bool TfrmMain::balloonsOn() const {
    return ATrayHint->isChecked();
}

void TfrmMain::setBalloonsOn(bool on) {
    ATrayHint->setChecked(on);
}

// --- balloons ---

void TfrmMain::ShowTrayMessage(const QString& title, const QString& text, BalloonKind kind) {
    if (!balloonsOn()) return;
    tray_->balloons().show(title, text, kind);
}

void TfrmMain::HideTrayMessage() {
    ++balloonTurn_;  // a balloon still waiting for the paint never shows
    if (tray_) tray_->balloons().hide();
}

namespace {

// Posted below the priority of the window's own paint request, so that it comes after it.
class AfterPaintEvent : public QEvent {
public:
    explicit AfterPaintEvent(std::function<void()> action)
        : QEvent(type()), action_(std::move(action)) {}
    static QEvent::Type type() {
        static const auto id = static_cast<QEvent::Type>(QEvent::registerEventType());
        return id;
    }
    void run() const { action_(); }

private:
    std::function<void()> action_;
};

}  // namespace

void TfrmMain::showTrayMessageAfterPaint(const QString& title, const QString& text,
                                         BalloonKind kind) {
    const int turn = ++balloonTurn_;
    QCoreApplication::postEvent(
        this, new AfterPaintEvent([this, turn, title, text, kind] {
            if (turn != balloonTurn_) return;
            // What the window system has sent meanwhile goes first: the place of a dialog
            // that closed for this list is drawn anew as soon as the window manager has taken
            // the dialog's frame away, not after the balloon has been asked for and drawn.
            // Keys wait for their turn.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (turn == balloonTurn_) ShowTrayMessage(title, text, kind);
        }),
        Qt::LowEventPriority - 1);
}

void TfrmMain::showTrayMessage(const QString& title, const QString& text, BalloonKind kind) {
    ShowTrayMessage(title, text, kind);
}

void TfrmMain::showHelpContext(int context) {
    if (help_) help_->helpContext(context);
}

// --- settings ---

void TfrmMain::applySettings(const Settings& values) {
    RestoreWindowPlace(*this, QRect(values.Left, values.Top, values.Width, values.Heigth));
    if (values.Maximized) setWindowState(windowState() | Qt::WindowMaximized);

    setToolBarVisible(values.ToolBar);
    setStatusBarVisible(values.StatusBar);
    setGridLineWidth(values.Separators ? 1 : 0);
    setPhoneSeparatorsOn(values.PhoneSeparators);
    setBalloonsOn(values.BalloonHint);

    if (!values.Theme.empty()) {
        // The path exactly as written; a relative one is relative to the current folder.
        const QString theme = cp1251ToQString(values.Theme);
        if (LoadTheme(theme) == ThemeResult::Missing) {
            // Shown only while balloons are on: BalloonHint has been applied above.
            ShowTrayMessage(MissingThemeTitle(), MissingThemeText(theme), BalloonKind::Warning);
        }
    }

    CloseQueryOn = values.CloseQuery;
}

Settings TfrmMain::currentSettings() const {
    Settings values;
    values.Maximized = windowState().testFlag(Qt::WindowMaximized);
    const QRect place = SavedWindowPlace(*this);
    values.Top = place.top();
    values.Left = place.left();
    values.Width = place.width();
    values.Heigth = place.height();
    values.ToolBar = toolBarVisible();
    values.StatusBar = statusBarVisible();
    values.Separators = gridLineWidth() == 1;
    values.PhoneSeparators = PhoneSeparatorsOn();
    values.BalloonHint = balloonsOn();
    values.CloseQuery = CloseQueryOn;
    return values;
}

// --- events ---

bool TfrmMain::event(QEvent* event) {
    if (event->type() == AfterPaintEvent::type()) {
        static_cast<AfterPaintEvent*>(event)->run();
        return true;
    }
    // A control's or menu entry's hint goes to spInfo, and only while no list is being
    // built (its status text stays); never to the status bar's own message line, which
    // would cover the panels.
    if (event->type() == QEvent::StatusTip) {
        if (list_.ListReady()) spInfo->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// The exit question, asked while CloseQueryOn. Ticking "Не спрашивать больше" switches it off
// for good, whichever button is pressed.
bool TfrmMain::FormCloseQuery() {
    TMessageForm* form = MessageForm();
    // Unchecked whenever the question is asked.
    form->checkBox()->setChecked(!CloseQueryOn);
    bool mayClose = true;
    if (CloseQueryOn) {
        mayClose = form->InitDialog(QStringLiteral("Dornvale Vodavo"),
                                    QStringLiteral("Вы действительно хотите завершить работу?"),
                                    QStringLiteral("Да"), QStringLiteral("Отмена"),
                                    DialogIconKind::Question, true, true);
    }
    CloseQueryOn = !form->checkBox()->isChecked();
    return mayClose;
}

void TfrmMain::FormClose() {
    emit closing();  // the settings are kept
    // The help windows close; the written help file goes.
    if (help_) help_->quit();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    // The program ends here and only here: hiding this window or closing another one
    // never ends it.
    QCoreApplication::quit();
}

}  // namespace dornvale
