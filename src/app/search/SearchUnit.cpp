#include "app/search/SearchUnit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStringList>
#include <algorithm>

#include "app/Texts.h"
#include "app/look/Metrics.h"

namespace dornvale {
namespace {

const QString kSecondLine = QStringLiteral(
    "Примечание: внимательно создавайте запрос — неправильный запрос не даст результатов!");
const QString kThirdLine = QStringLiteral("См. также раздел \"Расширенный поиск\" справки");

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A label at its place; the field is its buddy, so the field's accessible name is the
// label's text.
QLabel* addLabel(QWidget* parent, QWidget* buddy, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(buddy->objectName() + QStringLiteral("Label"));
    label->setBuddy(buddy);
    label->move(x, y);
    label->resize(label->sizeHint());
    return label;
}

QLineEdit* addEdit(QWidget* parent, const QString& name, QRect geometry, const QString& hint,
                   int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setToolTip(hint);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QComboBox* addCombo(QWidget* parent, const QString& name, QRect geometry, const QString& hint,
                    int rows) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // Enter never adds the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(rows);
    box->setGeometry(geometry);
    box->setToolTip(hint);
    // Typing completes the text inline with the first item that begins with it.
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    return box;
}

// The exact-search switch's three-line hint, and its balloon. Lines end in a line feed alone:
// that is the line break of tooltips and balloons here, where a carriage return after it would
// show as a stray character.
QString exactSearchHint() {
    return QStringLiteral(
               "Если включен точный поиск, будут найдены только абоненты с полным совпадением "
               "искомых полей.\n") +
           kSecondLine + QLatin1Char('\n') + kThirdLine;
}

QString exactSearchBalloonTitle() {
    return QStringLiteral("Включен Точный поиск");
}

QString exactSearchBalloonText() {
    return QStringLiteral(
               "При поиске будут найдены только абоненты с полным совпадением искомых полей.\n") +
           kSecondLine + QLatin1Char('\n') + kThirdLine;
}

}  // namespace

TfrmSearch::TfrmSearch(SearchDialogHost* host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), host_(host) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Поиск"));
    setFixedSize(405, 192);
    buildLayout();
    connectSignals();
    // FormCreate: the residential table is chosen in the layout.
    ABaseSelectExecute();
    KVTELEdit_->setFocus();
}

TfrmSearch::~TfrmSearch() {
    qApp->removeEventFilter(this);
}

void TfrmSearch::buildLayout() {
    AOK_ = new QAction(QStringLiteral("OK"), this);
    AOK_->setObjectName(QStringLiteral("AOK"));
    ACancel_ = new QAction(QStringLiteral("Отмена"), this);
    ACancel_->setObjectName(QStringLiteral("ACancel"));
    ABaseSelect_ = new QAction(this);
    ABaseSelect_->setObjectName(QStringLiteral("ABaseSelect"));
    ASearchEx_ = new QAction(QStringLiteral("Точный поиск (не рекомендуется)"), this);
    ASearchEx_->setObjectName(QStringLiteral("ASearchEx"));
    ASearchEx_->setCheckable(true);
    addActions({AOK_, ACancel_, ABaseSelect_, ASearchEx_});

    // The table to search.
    bsSkinPanel1_ = new QGroupBox(QStringLiteral("Базы данных"), this);
    bsSkinPanel1_->setObjectName(QStringLiteral("bsSkinPanel1"));
    bsSkinPanel1_->setGeometry(3, 2, 196, 60);
    bsSkinPanel1_->setToolTip(QStringLiteral("База данных для поиска"));
    KVbsSkinCheckRadioBox_ = new QRadioButton(QStringLiteral("Квартирные телефоны"), bsSkinPanel1_);
    KVbsSkinCheckRadioBox_->setObjectName(QStringLiteral("KVbsSkinCheckRadioBox"));
    KVbsSkinCheckRadioBox_->setGeometry(7, 21, 146, 18);
    KVbsSkinCheckRadioBox_->setChecked(true);
    ORGbsSkinCheckRadioBox_ =
        new QRadioButton(QStringLiteral("Телефоны организаций"), bsSkinPanel1_);
    ORGbsSkinCheckRadioBox_->setObjectName(QStringLiteral("ORGbsSkinCheckRadioBox"));
    ORGbsSkinCheckRadioBox_->setGeometry(7, 40, 150, 17);
    // Worked with the mouse only.
    KVbsSkinCheckRadioBox_->setFocusPolicy(Qt::NoFocus);
    ORGbsSkinCheckRadioBox_->setFocusPolicy(Qt::NoFocus);

    // The name fields: one panel per table at the same place, one of them shown.
    bsSkinPanel2_ = new QGroupBox(QStringLiteral("Общие параметры поиска"), this);
    bsSkinPanel2_->setObjectName(QStringLiteral("bsSkinPanel2"));
    bsSkinPanel2_->setGeometry(3, 64, 196, 96);

    bsSkinPanel6_ = new QWidget(bsSkinPanel2_);
    bsSkinPanel6_->setObjectName(QStringLiteral("bsSkinPanel6"));
    bsSkinPanel6_->setGeometry(1, 20, 194, 71);
    KVTELEdit_ = addEdit(bsSkinPanel6_, QStringLiteral("KVTELEdit"), {4, 50, 99, 20},
                         QStringLiteral("Поле ввода телефона"), 10);
    IEdit_ = addEdit(bsSkinPanel6_, QStringLiteral("IEdit"), {142, 16, 21, 20},
                     QStringLiteral("Поле ввода имени (первая буква)"), 1);
    OEdit_ = addEdit(bsSkinPanel6_, QStringLiteral("OEdit"), {168, 16, 21, 20},
                     QStringLiteral("Поле ввода отчества (первая буква)"), 1);
    FAMEdit_ = addEdit(bsSkinPanel6_, QStringLiteral("FAMEdit"), {4, 16, 133, 20},
                       QStringLiteral("Поле ввода фамилии"), 0);
    addLabel(bsSkinPanel6_, FAMEdit_, QStringLiteral("Фамилия"), 4, 1);
    addLabel(bsSkinPanel6_, IEdit_, QStringLiteral("И"), 144, 1)->setToolTip(QStringLiteral("Имя"));
    addLabel(bsSkinPanel6_, OEdit_, QStringLiteral("О"), 169, 1)
        ->setToolTip(QStringLiteral("Отчество"));
    addLabel(bsSkinPanel6_, KVTELEdit_, QStringLiteral("Телефон"), 4, 37);

    bsSkinPanel4_ = new QWidget(bsSkinPanel2_);
    bsSkinPanel4_->setObjectName(QStringLiteral("bsSkinPanel4"));
    bsSkinPanel4_->setGeometry(1, 20, 194, 72);
    NAMEORGEdit_ = addEdit(bsSkinPanel4_, QStringLiteral("NAMEORGEdit"), {4, 16, 186, 20},
                           QStringLiteral("Поле ввода наименования организации"), 0);
    OTDELEdit_ = addEdit(bsSkinPanel4_, QStringLiteral("OTDELEdit"), {4, 50, 123, 20},
                         QStringLiteral("Поле ввода отдела организации"), 0);
    ORGTELEdit_ = addEdit(bsSkinPanel4_, QStringLiteral("ORGTELEdit"), {133, 50, 56, 20},
                          QStringLiteral("Поле ввода телефона организации"), 0);
    addLabel(bsSkinPanel4_, NAMEORGEdit_, QStringLiteral("Наименование организации"), 4, 1);
    addLabel(bsSkinPanel4_, OTDELEdit_, QStringLiteral("Отдел"), 4, 37);
    addLabel(bsSkinPanel4_, ORGTELEdit_, QStringLiteral("Телефон"), 132, 37);

    // The address fields, for both tables.
    bsSkinPanel3_ = new QGroupBox(QStringLiteral("Поиск по адресу"), this);
    bsSkinPanel3_->setObjectName(QStringLiteral("bsSkinPanel3"));
    bsSkinPanel3_->setGeometry(202, 2, 199, 158);
    StreetbsSkinComboBox_ = addCombo(bsSkinPanel3_, QStringLiteral("StreetbsSkinComboBox"),
                                     {8, 86, 185, 20}, QStringLiteral("Поле ввода улицы"), 6);
    NDOMEdit_ = addEdit(bsSkinPanel3_, QStringLiteral("NDOMEdit"), {8, 129, 40, 20},
                        QStringLiteral("Поле ввода номера дома"), 5);
    IDOMEdit_ = addEdit(bsSkinPanel3_, QStringLiteral("IDOMEdit"), {56, 129, 40, 20},
                        QStringLiteral("Поле ввода индекса дома"), 5);
    KORPEdit_ = addEdit(bsSkinPanel3_, QStringLiteral("KORPEdit"), {104, 129, 40, 20},
                        QStringLiteral("Поле ввода корпуса"), 5);
    NKVEdit_ = addEdit(bsSkinPanel3_, QStringLiteral("NKVEdit"), {152, 129, 40, 20},
                       QStringLiteral("Поле ввода номера квартиры"), 5);
    TOWNSbsSkinComboBox_ =
        addCombo(bsSkinPanel3_, QStringLiteral("TOWNSbsSkinComboBox"), {8, 43, 186, 20},
                 QStringLiteral("Поле ввода населенного пункта"), 8);
    addLabel(bsSkinPanel3_, TOWNSbsSkinComboBox_, QStringLiteral("Населенные пункт"), 8, 26);
    addLabel(bsSkinPanel3_, StreetbsSkinComboBox_, QStringLiteral("Улица"), 8, 70);
    addLabel(bsSkinPanel3_, NDOMEdit_, QStringLiteral("Дом"), 8, 110);
    addLabel(bsSkinPanel3_, IDOMEdit_, QStringLiteral("Индекс"), 56, 110);
    addLabel(bsSkinPanel3_, KORPEdit_, QStringLiteral("Корпус"), 104, 111);
    addLabel(bsSkinPanel3_, NKVEdit_, QStringLiteral("Квартира"), 148, 111);

    // A 5-character entry shows whole in the narrow address fields.
    for (QLineEdit* narrow : {NDOMEdit_, IDOMEdit_, KORPEdit_, NKVEdit_})
        narrow->setStyleSheet(QStringLiteral("padding: 0px 1px;"));

    // The street list opens while the user types: a completer pop-up hands every key on
    // to the edit, where the box's own pop-up would take the keyboard and swallow keys.
    streetList_ = new QCompleter(StreetbsSkinComboBox_->model(), this);
    streetList_->setObjectName(QStringLiteral("StreetList"));
    streetList_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    streetList_->setCaseSensitivity(Qt::CaseInsensitive);
    streetList_->setMaxVisibleItems(6);
    streetList_->setWidget(StreetbsSkinComboBox_->lineEdit());
    // The street box completes inline itself: the line edit's own completer stops working
    // while another pop-up is open.
    StreetbsSkinComboBox_->setCompleter(nullptr);

    SearchExbsSkinCheckRadioBox_ = new QCheckBox(ASearchEx_->text(), this);
    SearchExbsSkinCheckRadioBox_->setObjectName(QStringLiteral("SearchExbsSkinCheckRadioBox"));
    SearchExbsSkinCheckRadioBox_->setGeometry(1, 163, 208, 21);
    SearchExbsSkinCheckRadioBox_->setFocusPolicy(Qt::NoFocus);
    SearchExbsSkinCheckRadioBox_->setToolTip(exactSearchHint());
    ASearchEx_->setToolTip(exactSearchHint());

    OKbsSkinButton_ = new QPushButton(AOK_->text(), this);
    OKbsSkinButton_->setObjectName(QStringLiteral("OKbsSkinButton"));
    OKbsSkinButton_->setGeometry(244, 163, 75, 25);
    OKbsSkinButton_->setDefault(true);
    CancelbsSkinButton_ = new QPushButton(ACancel_->text(), this);
    CancelbsSkinButton_->setObjectName(QStringLiteral("CancelbsSkinButton"));
    CancelbsSkinButton_->setGeometry(326, 163, 75, 25);
    CancelbsSkinButton_->setAutoDefault(false);

    // Residential fields, organization fields (only one set is shown), the address from
    // the street to the town, then the buttons.
    const QList<QWidget*> chain = {KVTELEdit_,
                                   IEdit_,
                                   OEdit_,
                                   FAMEdit_,
                                   NAMEORGEdit_,
                                   OTDELEdit_,
                                   ORGTELEdit_,
                                   StreetbsSkinComboBox_,
                                   NDOMEdit_,
                                   IDOMEdit_,
                                   KORPEdit_,
                                   NKVEdit_,
                                   TOWNSbsSkinComboBox_,
                                   OKbsSkinButton_,
                                   CancelbsSkinButton_};
    for (qsizetype k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);

    // The places are for the 11-pixel font; a larger one grows the dialog.
    ScaleFixedLayout(*this, QSize(405, 192));
    // The places suit a narrow font; with a wider one the mark boxes grow to their texts
    // and a label at the edge of its group moves in, so that no text is cut.
    for (QAbstractButton* mark : std::initializer_list<QAbstractButton*>{
             KVbsSkinCheckRadioBox_, ORGbsSkinCheckRadioBox_, SearchExbsSkinCheckRadioBox_})
        mark->resize(std::max(mark->width(), mark->sizeHint().width()), mark->height());
    for (QLabel* label : findChildren<QLabel*>()) {
        const int room = label->parentWidget()->width() - 2;
        if (label->geometry().right() >= room)
            label->move(std::max(0, room - label->width()), label->y());
    }
}

void TfrmSearch::connectSignals() {
    connect(AOK_, &QAction::triggered, this, &TfrmSearch::AOKExecute);
    connect(ACancel_, &QAction::triggered, this, &TfrmSearch::ACancelExecute);
    connect(ABaseSelect_, &QAction::triggered, this, &TfrmSearch::ABaseSelectExecute);
    connect(ASearchEx_, &QAction::triggered, this, &TfrmSearch::ASearchExExecute);
    connect(OKbsSkinButton_, &QPushButton::clicked, AOK_, &QAction::trigger);
    connect(CancelbsSkinButton_, &QPushButton::clicked, ACancel_, &QAction::trigger);
    connect(SearchExbsSkinCheckRadioBox_, &QCheckBox::clicked, ASearchEx_, &QAction::trigger);
    // Both radio boxes report every change; the panels follow once both marks settled.
    connect(KVbsSkinCheckRadioBox_, &QRadioButton::toggled, ABaseSelect_, &QAction::trigger);

    connect(StreetbsSkinComboBox_->lineEdit(), &QLineEdit::textEdited, this,
            &TfrmSearch::StreetbsSkinComboBoxChange);
    connect(StreetbsSkinComboBox_, &QComboBox::activated, this,
            &TfrmSearch::StreetbsSkinComboBoxClick);
    connect(streetList_, qOverload<const QString&>(&QCompleter::highlighted), this,
            &TfrmSearch::StreetCompletionHighlighted);
    connect(streetList_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) {
                StreetbsSkinComboBox_->setEditText(text);
                StreetbsSkinComboBoxClick();
            });

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (host_) host_->showHelpContext(kSearchHelpContext);
    });
}

void TfrmSearch::setTownList(const std::vector<std::string>& towns) {
    fillCombo(TOWNSbsSkinComboBox_, towns);
}

void TfrmSearch::setStreetList(const std::vector<std::string>& streets) {
    fillCombo(StreetbsSkinComboBox_, streets);
}

void TfrmSearch::fillCombo(QComboBox* box, const std::vector<std::string>& items) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) texts.append(cp1251ToQString(item));
    const QString typed = box->currentText();
    box->clear();
    box->addItems(texts);
    // Filling selects the first item; a selected item would limit every search to it.
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

bool TfrmSearch::residentialChosen() const {
    return KVbsSkinCheckRadioBox_->isChecked();
}

SearchDialogFields TfrmSearch::fields() const {
    SearchDialogFields f;
    f.residential = residentialChosen();
    f.FAM = toCp1251(FAMEdit_->text());
    f.I = toCp1251(IEdit_->text());
    f.O = toCp1251(OEdit_->text());
    f.KVTEL = toCp1251(KVTELEdit_->text());
    f.NAMEORG = toCp1251(NAMEORGEdit_->text());
    f.OTDELNAME = toCp1251(OTDELEdit_->text());
    f.ORGTEL = toCp1251(ORGTELEdit_->text());
    f.STREETNAME = toCp1251(StreetbsSkinComboBox_->currentText());
    f.NDOM = toCp1251(NDOMEdit_->text());
    f.IDOM = toCp1251(IDOMEdit_->text());
    f.KORP = toCp1251(KORPEdit_->text());
    f.NKV = toCp1251(NKVEdit_->text());
    f.TOWN = toCp1251(TOWNSbsSkinComboBox_->currentText());
    return f;
}

void TfrmSearch::ABaseSelectExecute() {
    const bool residential = KVbsSkinCheckRadioBox_->isChecked();
    const bool organizations = ORGbsSkinCheckRadioBox_->isChecked();
    // Show before hiding, so a focus leaving the hidden panel lands in the shown one.
    if (residential) bsSkinPanel6_->setVisible(true);
    if (organizations) bsSkinPanel4_->setVisible(true);
    bsSkinPanel6_->setVisible(residential);
    bsSkinPanel4_->setVisible(organizations);
}

void TfrmSearch::AOKExecute() {
    accept();
}

void TfrmSearch::ACancelExecute() {
    reject();
}

void TfrmSearch::ASearchExUpdate() {
    const bool on = host_ ? host_->exactSearch() : SearchExbsSkinCheckRadioBox_->isChecked();
    ASearchEx_->setChecked(on);
    SearchExbsSkinCheckRadioBox_->setChecked(on);
}

void TfrmSearch::ASearchExExecute() {
    if (!host_) {
        ASearchEx_->setChecked(SearchExbsSkinCheckRadioBox_->isChecked());
        return;
    }
    const bool on = !host_->exactSearch();
    host_->setExactSearch(on);
    ASearchExUpdate();
    if (on) {
        host_->showTrayMessage(exactSearchBalloonTitle(), exactSearchBalloonText(),
                               BalloonKind::Information);
    } else {
        host_->hideTrayMessage();
    }
}

void TfrmSearch::StreetbsSkinComboBoxChange(const QString& text) {
    // Completing inline only when the text grew lets Backspace and Delete remove the
    // completed tail and then the typed characters.
    const bool grew = text.size() > streetTyped_.size();
    streetTyped_ = text;
    if (StreetbsSkinComboBox_->count() == 0) return;
    QLineEdit* edit = StreetbsSkinComboBox_->lineEdit();
    streetList_->setCompletionPrefix(text);
    // The list as wide as the box, under it, on the first item that begins with the text.
    const QPoint origin = edit->mapFrom(StreetbsSkinComboBox_, QPoint(0, 0));
    streetList_->complete(QRect(origin, StreetbsSkinComboBox_->size()));
    showWholeStreetRows();
    if (!grew || text.isEmpty() || edit->cursorPosition() != text.size()) return;
    const QString match = streetList_->popup()->currentIndex().data().toString();
    if (match.size() > text.size() && match.startsWith(text, Qt::CaseInsensitive))
        showStreetCompletion(match);
}

void TfrmSearch::StreetCompletionHighlighted(const QString& text) {
    // Moving through the open list shows the item in the box, as choosing it would.
    StreetbsSkinComboBox_->lineEdit()->setText(text);
    if (text.startsWith(streetTyped_, Qt::CaseInsensitive)) showStreetCompletion(text);
}

void TfrmSearch::showStreetCompletion(const QString& item) {
    // The typed characters as typed, the rest of the item selected, so the next key
    // replaces it.
    QLineEdit* edit = StreetbsSkinComboBox_->lineEdit();
    const auto typed = static_cast<int>(streetTyped_.size());
    edit->setText(streetTyped_ + item.mid(typed));
    edit->setSelection(static_cast<int>(item.size()), typed - static_cast<int>(item.size()));
}

void TfrmSearch::StreetbsSkinComboBoxClick() {
    streetTyped_ = StreetbsSkinComboBox_->currentText();
    StreetbsSkinComboBox_->setFocus(Qt::OtherFocusReason);
    StreetbsSkinComboBox_->lineEdit()->setCursorPosition(0);
}

void TfrmSearch::showWholeStreetRows() {
    // The list shows 6 whole rows (fewer when it holds fewer), as the box's own list does.
    QAbstractItemView* list = streetList_->popup();
    const int rows = std::min(6, list->model()->rowCount());
    if (rows <= 0 || !list->isVisible()) return;
    const int height = list->sizeHintForRow(0) * rows + 2 * list->frameWidth();
    list->resize(list->width(), height);
}

void TfrmSearch::placeOnOwner() {
    // Centred on the main window at every showing, frame on frame. Before its first showing
    // the dialog's frame is not known: it is taken to be as wide as the main window's.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) return;
    const QRect ownerFrame = owner->frameGeometry(), ownerInside = owner->geometry();
    const QMargins frame(
        ownerInside.left() - ownerFrame.left(), ownerInside.top() - ownerFrame.top(),
        ownerFrame.right() - ownerInside.right(), ownerFrame.bottom() - ownerInside.bottom());
    QRect outside(QPoint(), size().grownBy(frame));
    outside.moveCenter(ownerFrame.center());
    setGeometry(outside.marginsRemoved(frame));
}

void TfrmSearch::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) placeOnOwner();
    ASearchExUpdate();
    pressedKey_ = 0;
    // The dialog sees every key before the focused control does.
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void TfrmSearch::done(int result) {
    setResult(result);
    hide();  // ends exec()
    if (result == Accepted)
        emit accepted();
    else if (result == Rejected)
        emit rejected();
    emit finished(result);
}

void TfrmSearch::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    streetList_->popup()->hide();
    QDialog::hideEvent(event);
}

bool TfrmSearch::belongsToDialog(const QObject* object) const {
    if (object == streetList_->popup()) return true;
    for (const QObject* o = object; o; o = o->parent()) {
        if (o == this) return true;
        if (o == streetList_->popup()) return true;
    }
    return false;
}

bool TfrmSearch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType() ||
        !belongsToDialog(watched))
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (!isEnter(code) && code != Qt::Key_Escape) return QDialog::eventFilter(watched, event);
    // Enter and Esc act when they are released. Pressed in the dialog itself they do
    // nothing else (no default button, no reject); pressed in an open list they still
    // choose or close the list.
    if (type == QEvent::KeyPress) {
        if (!key->isAutoRepeat()) pressedKey_ = isEnter(code) ? Qt::Key_Return : code;
        // Enter in the open street list takes the item the user went to with the arrows;
        // with none chosen, the list closes and the text the box shows is searched.
        QAbstractItemView* list = streetList_->popup();
        if (isEnter(code) && static_cast<QWidget*>(watched)->window() == list &&
            !list->selectionModel()->hasSelection()) {
            list->hide();
            return true;
        }
        return static_cast<QWidget*>(watched)->window() == this;
    }
    if (key->isAutoRepeat()) return true;
    const int pressed = pressedKey_;
    pressedKey_ = 0;
    if (pressed != (isEnter(code) ? Qt::Key_Return : code)) return true;
    // FormKeyUp
    if (isEnter(code)) {
        AOK_->trigger();
    } else {
        ACancel_->trigger();
    }
    return true;
}

}  // namespace dornvale
