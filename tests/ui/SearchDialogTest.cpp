// The search dialog on its own: layout and fields, the table switch, kept state, the town
// and street boxes, keys, the exact-search switch and the texts it hands to the core.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/search/SearchUnit.h"
#include "data/Cp1251.h"
#include "support/KeyInput.h"
#include "support/UiFixtures.h"

using namespace dornvale;
using test::pressKey;
using test::releaseKey;
using test::typeAtFullSpeed;

namespace {

// Stands in for the window the dialog reports to. It stores the exact-search flag so the dialog
// reads back what it set, and turns each tray and help call into a short log string that tests
// compare whole. Balloon text is kept apart because it spans several lines.
class FakeHost : public SearchDialogHost {
public:
    bool exactSearch() const override { return exact; }
    void setExactSearch(bool on) override { exact = on; }
    // The kind goes into the log as its integer value, so a log entry stays one comparable line
    // while the multi-line text lands in balloonText.
    void showTrayMessage(const QString& title, const QString& text, BalloonKind kind) override {
        log << QStringLiteral("show %1 %2").arg(title).arg(static_cast<int>(kind));
        balloonText = text;
    }
    void hideTrayMessage() override { log << QStringLiteral("hide"); }
    void showHelpContext(int context) override { log << QStringLiteral("help %1").arg(context); }

    // Starts false, so a new dialog's exact-search box opens unchecked unless a test sets this
    // first.
    bool exact = false;
    QStringList log;
    QString balloonText;
};

// Windows-1251 lists as the loader hands them over.
const std::vector<std::string> kTowns = {"\xC0\xCD\xCD\xC8\xCD\xCE",           // АННИНО
                                         "\xC4\xCE\xD0\xCD\xC2\xC5\xC9\xCB",   // ДОРНВЕЙЛ
                                         "\xCF\xC5\xD2\xD0\xCE\xC2\xCA\xC0"};  // ПЕТРОВКА
// The order matters. Completion takes the first matching entry, so "ул" completes to the first
// street. Row 3 of the street popup is the fourth entry here.
const std::vector<std::string> kStreets = {
    "\xD3\xCB. \xC0\xC1\xD0\xC0\xCC\xCE\xC2\xC0",  // УЛ. АБРАМОВА
    "\xD3\xCB. \xCB\xC5\xCD\xC8\xCD\xC0",          // УЛ. ЛЕНИНА
    "\xD3\xCB. \xCB\xC5\xD1\xCD\xC0\xDF",          // УЛ. ЛЕСНАЯ
    "\xD3\xCB. \xCC\xC8\xD0\xC0"};                 // УЛ. МИРА

using test::child;

// Gives an empty name when nothing has focus, so a lost focus shows up as "" in a compared list
// instead of a null dereference.
QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

}  // namespace

// QtTest runs each private slot in turn. init and cleanup wrap every test, and every data row,
// with a fresh host and dialog.
class SearchDialogTest : public QObject {
    Q_OBJECT

private:
    // The dialog keeps a pointer to this member. cleanup destroys the dialog before the next init
    // reassigns host, so no dialog ever sees its host replaced under it.
    FakeHost host;
    std::unique_ptr<TfrmSearch> dialog;

    // Key clicks go to the window handle, and focus checks need an active window, so tests wait
    // here. A failing QVERIFY inside this helper returns only from the helper.
    void showDialog() {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

private slots:
    // Runs once, before the first init.
    void initTestCase() { test::setUpApplication(); }

    // Every test starts from the same lists, with no item chosen and the residential table shown.
    void init() {
        host = FakeHost();
        dialog = std::make_unique<TfrmSearch>(&host);
        dialog->setTownList(kTowns);
        dialog->setStreetList(kStreets);
    }
    // Destroying the dialog between tests keeps windows, focus and popups from leaking into the
    // next test.
    void cleanup() { dialog.reset(); }

    // One row per field, named by object name, so a failure names the field. labelHint is empty
    // where the label carries no tooltip of its own.
    void fieldHasItsLabelHintAndLength_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("labelHint");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("maxLength");
        const int none = 32767;  // a line edit's own limit
        // The literals are UTF-8, so each is converted to compare with Cyrillic widget text.
        auto row = [](const char* name, const char* label, const char* labelHint, const char* hint,
                      int maxLength) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(label)
                                << QString::fromUtf8(labelHint) << QString::fromUtf8(hint)
                                << maxLength;
        };
        row("FAMEdit", "Фамилия", "", "Поле ввода фамилии", none);
        // IEdit and OEdit take one character. Their short labels get the full word as a label
        // tooltip.
        row("IEdit", "И", "Имя", "Поле ввода имени (первая буква)", 1);
        row("OEdit", "О", "Отчество", "Поле ввода отчества (первая буква)", 1);
        row("KVTELEdit", "Телефон", "", "Поле ввода телефона", 10);
        row("NAMEORGEdit", "Наименование организации", "", "Поле ввода наименования организации",
            none);
        row("OTDELEdit", "Отдел", "", "Поле ввода отдела организации", none);
        row("ORGTELEdit", "Телефон", "", "Поле ввода телефона организации", none);
        row("TOWNSbsSkinComboBox", "Населенные пункт", "", "Поле ввода населенного пункта", none);
        row("StreetbsSkinComboBox", "Улица", "", "Поле ввода улицы", none);
        row("NDOMEdit", "Дом", "", "Поле ввода номера дома", 5);
        row("IDOMEdit", "Индекс", "", "Поле ввода индекса дома", 5);
        row("KORPEdit", "Корпус", "", "Поле ввода корпуса", 5);
        row("NKVEdit", "Квартира", "", "Поле ввода номера квартиры", 5);
    }
    // Checks the field's tooltip, its accessible name, the label found as name + "Label", and the
    // length limit.
    void fieldHasItsLabelHintAndLength() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QString, labelHint);
        QFETCH(QString, hint);
        QFETCH(int, maxLength);
        QWidget* field = dialog->findChild<QWidget*>(name);
        QVERIFY(field);
        QCOMPARE(field->toolTip(), hint);
        // The label is the field's buddy: a screen reader names the field by it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), label);
        auto* labelWidget = dialog->findChild<QLabel*>(name + QStringLiteral("Label"));
        QVERIFY(labelWidget);
        QCOMPARE(labelWidget->buddy(), field);
        QCOMPARE(labelWidget->toolTip(), labelHint);

        // A combo box keeps its limit on its own line edit, so the edit is taken from the box when
        // the field is one.
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (auto* box = qobject_cast<QComboBox*>(field)) edit = box->lineEdit();
        QCOMPARE(edit->maxLength(), maxLength);
        // Typing past the limit keeps the first characters.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("1234567890ab"));
        QCOMPARE(edit->text(), QStringLiteral("1234567890ab").left(maxLength));
    }

    // Equal minimum and maximum size fix the window. The three switches take no focus, which is
    // why none of them shows up in the Tab chain test. The action names are compared in order.
    void windowIsFixedAndMouseOnlyControlsTakeNoFocus() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Поиск"));
        QCOMPARE(dialog->minimumSize(), QSize(405, 192));
        QCOMPARE(dialog->maximumSize(), QSize(405, 192));
        for (const char* name :
             {"KVbsSkinCheckRadioBox", "ORGbsSkinCheckRadioBox", "SearchExbsSkinCheckRadioBox"})
            QCOMPARE(child<QAbstractButton>(*dialog, name)->focusPolicy(), Qt::NoFocus);
        auto* ok = child<QPushButton>(*dialog, "OKbsSkinButton");
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(child<QPushButton>(*dialog, "CancelbsSkinButton")->text(),
                 QStringLiteral("Отмена"));
        QStringList actions;
        for (QAction* a : dialog->actions()) actions << a->objectName();
        QCOMPARE(actions, test::texts({"AOK", "ACancel", "ABaseSelect", "ASearchEx"}));
    }

    // The walk records where focus starts plus eleven Tabs, twelve names in all. Four residential
    // fields plus eight address widgets fill exactly twelve.
    void tabChainRunsNameFieldsAddressThenButtons() {
        showDialog();
        QWindow* window = dialog->windowHandle();
        const QStringList address =
            test::texts({"StreetbsSkinComboBox", "NDOMEdit", "IDOMEdit", "KORPEdit", "NKVEdit",
                         "TOWNSbsSkinComboBox", "OKbsSkinButton", "CancelbsSkinButton"});
        // Captures by reference so each call reads the current focus and window.
        auto walk = [&] {
            QStringList seen = {focusName()};
            for (int k = 1; k < 12; ++k) {
                QTest::keyClick(window, Qt::Key_Tab);
                seen << focusName();
            }
            return seen;
        };
        QCOMPARE(walk(), test::texts({"KVTELEdit", "IEdit", "OEdit", "FAMEdit"}) + address);

        // Switching to the organisation table, then placing focus on its first field, makes the
        // walk start in that panel.
        QTest::mouseClick(child<QRadioButton>(*dialog, "ORGbsSkinCheckRadioBox"), Qt::LeftButton);
        child<QLineEdit>(*dialog, "NAMEORGEdit")->setFocus();
        // That panel has three fields, so three plus eight gives only eleven names. The twelfth
        // step is left unchecked.
        QCOMPARE(walk().mid(0, 11),
                 test::texts({"NAMEORGEdit", "OTDELEdit", "ORGTELEdit"}) + address);
    }

    // The two panels swap visibility with the switch, texts typed into the hidden panel survive,
    // and fields().residential follows the switch.
    void choosingTableShowsItsPanelAndKeepsTheOtherTexts() {
        showDialog();
        auto* kvPanel = child<QWidget>(*dialog, "bsSkinPanel6");
        auto* orgPanel = child<QWidget>(*dialog, "bsSkinPanel4");
        QVERIFY(kvPanel->isVisible() && !orgPanel->isVisible());
        child<QLineEdit>(*dialog, "FAMEdit")->setText(QStringLiteral("Иванов"));

        // Focus is put inside the residential panel first, so the switch has to move it for the
        // focus check to pass.
        child<QLineEdit>(*dialog, "KVTELEdit")->setFocus();
        QTest::mouseClick(child<QRadioButton>(*dialog, "ORGbsSkinCheckRadioBox"), Qt::LeftButton);
        QVERIFY(!kvPanel->isVisible() && orgPanel->isVisible());
        // The focus leaves the hidden panel for the shown one.
        QCOMPARE(focusName(), QStringLiteral("NAMEORGEdit"));
        QVERIFY(!dialog->residentialChosen());
        QVERIFY(!dialog->fields().residential);
        child<QLineEdit>(*dialog, "NAMEORGEdit")->setText(QStringLiteral("школа"));

        QTest::mouseClick(child<QRadioButton>(*dialog, "KVbsSkinCheckRadioBox"), Qt::LeftButton);
        QVERIFY(kvPanel->isVisible() && !orgPanel->isVisible());
        QCOMPARE(child<QLineEdit>(*dialog, "FAMEdit")->text(), QStringLiteral("Иванов"));
        QCOMPARE(child<QLineEdit>(*dialog, "NAMEORGEdit")->text(), QStringLiteral("школа"));
        QVERIFY(dialog->fields().residential);
    }

    // The codes pick the branch of the switch in the test. Only 3, the OK button, accepts.
    void stateSurvivesEveryWayOfClosing_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Esc") << 0;
        QTest::newRow("Cancel button") << 1;
        QTest::newRow("window closed") << 2;
        QTest::newRow("OK button") << 3;
    }
    // Sets the organisation table, exact search, an organisation field, a house field and the town
    // text. After each way of closing and reopening, all of them must still hold.
    void stateSurvivesEveryWayOfClosing() {
        QFETCH(int, way);
        showDialog();
        QTest::mouseClick(child<QRadioButton>(*dialog, "ORGbsSkinCheckRadioBox"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(*dialog, "SearchExbsSkinCheckRadioBox"), Qt::LeftButton);
        child<QLineEdit>(*dialog, "NAMEORGEdit")->setText(QStringLiteral("школа"));
        child<QLineEdit>(*dialog, "NDOMEdit")->setText(QStringLiteral("5"));
        child<QComboBox>(*dialog, "TOWNSbsSkinComboBox")->setEditText(QStringLiteral("ДОР*"));
        // Captured while the dialog is open, to compare with what it shows after reopening.
        const SearchDialogFields before = dialog->fields();

        switch (way) {
            case 0:
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
                break;
            case 1:
                QTest::mouseClick(child<QPushButton>(*dialog, "CancelbsSkinButton"),
                                  Qt::LeftButton);
                break;
            case 2:
                dialog->close();
                break;
            default:
                QTest::mouseClick(child<QPushButton>(*dialog, "OKbsSkinButton"), Qt::LeftButton);
        }
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), way == 3 ? QDialog::Accepted : QDialog::Rejected);
        // Ended by its own keys and buttons, it keeps its window for the next search.
        if (way != 2) QVERIFY(dialog->windowHandle() && dialog->windowHandle()->handle());

        showDialog();
        const SearchDialogFields after = dialog->fields();
        QVERIFY(!after.residential);
        QCOMPARE(after.NAMEORG, before.NAMEORG);
        // Compared as raw bytes; "5" is the same single byte in Windows-1251 as in ASCII.
        QCOMPARE(after.NDOM.bytes(), std::string("5"));
        QCOMPARE(after.TOWN, before.TOWN);
        // The click on the exact switch set the host flag. Closing the dialog must not clear it.
        QVERIFY(host.exact);
        QVERIFY(child<QCheckBox>(*dialog, "SearchExbsSkinCheckRadioBox")->isChecked());
        QVERIFY(child<QWidget>(*dialog, "NAMEORGEdit")->isVisible());
    }

    // Runs without showing the dialog. The lists come from init, item k must equal list[k]
    // converted from Windows-1251, and no item may be current.
    void boxesHoldTheListsInOrderWithNothingSelected() {
        for (const char* name : {"TOWNSbsSkinComboBox", "StreetbsSkinComboBox"}) {
            auto* box = child<QComboBox>(*dialog, name);
            // Picks the source list by the box's object-name prefix.
            const auto& list =
                box->objectName().startsWith(QLatin1String("TOWNS")) ? kTowns : kStreets;
            QCOMPARE(box->count(), static_cast<int>(list.size()));
            for (int k = 0; k < box->count(); ++k)
                QCOMPARE(box->itemText(k).toStdString(), cp1251ToUtf8(list[k]));
            QCOMPARE(box->currentIndex(), -1);
            QCOMPARE(box->currentText(), QString());
        }
        // The town box shows 8 rows at most. The street box and its completer share a limit of 6.
        QCOMPARE(child<QComboBox>(*dialog, "TOWNSbsSkinComboBox")->maxVisibleItems(), 8);
        QCOMPARE(child<QComboBox>(*dialog, "StreetbsSkinComboBox")->maxVisibleItems(), 6);
        QCOMPARE(dialog->findChild<QCompleter*>(QStringLiteral("StreetList"))->maxVisibleItems(),
                 6);
        const SearchDialogFields f = dialog->fields();
        QVERIFY(f.TOWN.empty() && f.STREETNAME.empty());
    }

    // The text typed before Enter is kept as the box's text but never becomes a new item, so the
    // count stays at the list's size.
    void enterInABoxAddsNothingToItsList() {
        showDialog();
        auto* town = child<QComboBox>(*dialog, "TOWNSbsSkinComboBox");
        town->setFocus();
        town->setEditText(QStringLiteral("НОВЫЙ ПОСЕЛОК"));
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        QCOMPARE(town->count(), static_cast<int>(kTowns.size()));
        QCOMPARE(town->currentText(), QStringLiteral("НОВЫЙ ПОСЕЛОК"));
    }

    // The typed lowercase text stays as typed. The rest of the matching town is appended and
    // selected, so the next keystroke replaces it. No popup opens and focus stays on the box.
    void townBoxCompletesInlineWithoutOpeningItsList() {
        showDialog();
        auto* town = child<QComboBox>(*dialog, "TOWNSbsSkinComboBox");
        town->setFocus();
        typeAtFullSpeed(dialog->windowHandle(), QStringLiteral("до"));
        QCOMPARE(town->currentText(), QStringLiteral("доРНВЕЙЛ"));
        QCOMPARE(town->lineEdit()->selectedText(), QStringLiteral("РНВЕЙЛ"));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(focusName(), QStringLiteral("TOWNSbsSkinComboBox"));
    }

    // Unlike the town box, the street box opens its completer popup. Focus stays on the box and
    // the popup's current row follows the completion.
    void streetListOpensAndEveryKeyReachesTheBox() {
        showDialog();
        auto* street = child<QComboBox>(*dialog, "StreetbsSkinComboBox");
        auto* list = dialog->findChild<QCompleter*>(QStringLiteral("StreetList"));
        street->setFocus();
        // "ул. ле" still matches two streets. The "с" narrows it to one, whose remaining "НАЯ" is
        // appended and selected.
        typeAtFullSpeed(dialog->windowHandle(), QStringLiteral("ул. лес"));
        // Nothing typed was lost, the focus stayed, the list is open on the first match.
        QCOMPARE(street->currentText(), QStringLiteral("ул. лесНАЯ"));
        QCOMPARE(street->lineEdit()->selectedText(), QStringLiteral("НАЯ"));
        QCOMPARE(focusName(), QStringLiteral("StreetbsSkinComboBox"));
        QVERIFY(list->popup()->isVisible());
        QCOMPARE(list->popup()->currentIndex().data().toString(), QStringLiteral("УЛ. ЛЕСНАЯ"));

        // Backspace, and typing goes on.
        typeAtFullSpeed(dialog->windowHandle(), QStringLiteral("\b\bн"));
        QCOMPARE(street->currentText(), QStringLiteral("ул. ленИНА"));
        QCOMPARE(list->popup()->currentIndex().data().toString(), QStringLiteral("УЛ. ЛЕНИНА"));

        // Choosing an item puts it in the box, the focus in the box and the caret at the start.
        QAbstractItemView* view = list->popup();
        // The popup lists all four streets in list order here, so row 3 is the fourth.
        const QModelIndex mira = view->model()->index(3, 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(mira).center());
        QVERIFY(!view->isVisible());
        QCOMPARE(street->currentText(), QStringLiteral("УЛ. МИРА"));
        QCOMPARE(focusName(), QStringLiteral("StreetbsSkinComboBox"));
        // With the caret at position 0, the start of the chosen name is what shows.
        QCOMPARE(street->lineEdit()->cursorPosition(), 0);
        // Choosing from the list fills the box but, unlike Enter, does not end the dialog.
        QVERIFY(dialog->isVisible());
    }

    // Stored as int so QFETCH needs no registered Qt enum types. Return and keypad Enter must both
    // accept.
    void enterAndEscCloseWhenReleased_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    // Run from a line edit, a combo box and the Cancel button. The press alone leaves the dialog
    // open; only the release ends it.
    void enterAndEscCloseWhenReleased() {
        QFETCH(int, key);
        QFETCH(int, result);
        for (const char* focus : {"FAMEdit", "StreetbsSkinComboBox", "CancelbsSkinButton"}) {
            showDialog();
            // Resetting the result makes the check below prove this round's close set it, not the
            // previous loop pass.
            dialog->setResult(-1);
            child<QWidget>(*dialog, focus)->setFocus();
            QWindow* window = dialog->windowHandle();
            pressKey(window, Qt::Key(key));
            QVERIFY2(dialog->isVisible(), focus);
            releaseKey(window, Qt::Key(key));
            QVERIFY2(!dialog->isVisible(), focus);
            QCOMPARE(dialog->result(), result);
        }
    }

    // A release with no matching press in the dialog is ignored, for both Enter and Esc.
    void releaseWithoutAPressInTheDialogDoesNothing() {
        // The Enter that chose a menu item opening the dialog must not close it.
        showDialog();
        releaseKey(dialog->windowHandle(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        releaseKey(dialog->windowHandle(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
    }

    // The press closes only the popup. The release of that same Esc then ends the dialog as
    // Rejected.
    void escInAnOpenStreetListClosesTheListThenTheDialog() {
        showDialog();
        auto* list = dialog->findChild<QCompleter*>(QStringLiteral("StreetList"));
        child<QComboBox>(*dialog, "StreetbsSkinComboBox")->setFocus();
        typeAtFullSpeed(dialog->windowHandle(), QStringLiteral("ул"));
        QVERIFY(list->popup()->isVisible());
        pressKey(dialog->windowHandle(), Qt::Key_Escape);
        QVERIFY(!list->popup()->isVisible());
        QVERIFY(dialog->isVisible());
        releaseKey(dialog->windowHandle(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // The tooltip has three lines. One click sets the flag, checks the box and shows one balloon
    // whose text has three lines; the middle line goes unchecked. A second click clears the flag
    // and hides the balloon.
    void exactSearchSwitchFlipsTheFlagAndReportsIt() {
        showDialog();
        auto* box = child<QCheckBox>(*dialog, "SearchExbsSkinCheckRadioBox");
        QCOMPARE(box->toolTip().split(QLatin1Char('\n')).size(), 3);
        QVERIFY(!box->isChecked());

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(host.exact);
        QVERIFY(box->isChecked());
        // A single entry means no hide call came before the show.
        QCOMPARE(host.log, test::texts({"show Включен Точный поиск 1"}));
        const QStringList lines = host.balloonText.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("При поиске будут найдены только абоненты с полным "
                                          "совпадением искомых полей."));
        QCOMPARE(lines[2], QStringLiteral("См. также раздел \"Расширенный поиск\" справки"));

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!host.exact);
        QVERIFY(!box->isChecked());
        QCOMPARE(host.log.last(), QStringLiteral("hide"));

        // The box shows the window's flag whenever the dialog opens.
        dialog->hide();
        host.exact = true;
        showDialog();
        QVERIFY(box->isChecked());
    }

    // F1 with focus in a field makes one help request to the host and leaves the dialog open.
    void f1AsksForTheSearchHelpTopic() {
        showDialog();
        child<QWidget>(*dialog, "FAMEdit")->setFocus();
        QTest::keyClick(dialog->windowHandle(), Qt::Key_F1);
        QCOMPARE(host.log, test::texts({"help 6"}));
        QVERIFY(dialog->isVisible());
    }

    // Each expected value is the exact byte string the core receives. Lowercase letters and the
    // wildcard signs are not changed.
    void textsReachTheCoreAsWindows1251_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("lower case and wildcards stay as typed")
            << QStringLiteral("иван*?") << QByteArray("\xE8\xE2\xE0\xED*?");
        QTest::newRow("Latin and the letter Ё")
            << QStringLiteral("Ёж N1") << QByteArray("\xA8\xE6 N1");
        // The explicit size keeps the zero byte. A character outside the code page becomes zero,
        // not '?', so it cannot act as a wildcard.
        QTest::newRow("a character the code page cannot hold is no wildcard")
            << QStringLiteral("Ж★") << QByteArray("\xC6\0", 2);
    }
    // The same text goes into a line edit and a combo box, and both must convert to identical
    // bytes.
    void textsReachTheCoreAsWindows1251() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, query);
        child<QLineEdit>(*dialog, "FAMEdit")->setText(typed);
        child<QComboBox>(*dialog, "StreetbsSkinComboBox")->setEditText(typed);
        const SearchDialogFields f = dialog->fields();
        QCOMPARE(QByteArray::fromStdString(f.FAM.bytes()), query);
        QCOMPARE(QByteArray::fromStdString(f.STREETNAME.bytes()), query);
    }

    // Enter searches the text the box shows; a list item only when the user went to it.
    void enterSearchesWhatTheBoxShows_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");  // '\b' Backspace, '↓' the Down arrow
        QTest::addColumn<QString>("searched");
        // "ул" completes with the rest selected. The first Backspace removes that completion and
        // the second removes "л", so Enter searches "у" and no item.
        QTest::newRow("street: ул, Backspace twice")
            << "StreetbsSkinComboBox" << QStringLiteral("ул\b\b") << QStringLiteral("у");
        QTest::newRow("street, completion kept")
            << "StreetbsSkinComboBox" << QStringLiteral("ул") << QStringLiteral("ул. АБРАМОВА");
        // The first arrow marks the item the box shows, the next one moves on.
        QTest::newRow("street, arrows from the completed item")
            << "StreetbsSkinComboBox" << QStringLiteral("ул. л↓↓") << QStringLiteral("УЛ. ЛЕСНАЯ");
        // After the completion is gone, Down goes to the first street in the list.
        QTest::newRow("street, an arrow after the completion went")
            << "StreetbsSkinComboBox" << QStringLiteral("ул\b\b↓")
            << QStringLiteral("УЛ. АБРАМОВА");
        // The one Backspace only deletes the selected completion, leaving "до".
        QTest::newRow("town, completion removed")
            << "TOWNSbsSkinComboBox" << QStringLiteral("до\b") << QStringLiteral("до");
        QTest::newRow("town, completion kept")
            << "TOWNSbsSkinComboBox" << QStringLiteral("до") << QStringLiteral("доРНВЕЙЛ");
    }
    // Keys go one at a time, so each "↓" can become a press and release of Down. Enter is sent the
    // same way, since the dialog acts on the release.
    void enterSearchesWhatTheBoxShows() {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, searched);
        showDialog();
        // Object names here are ASCII, so toLatin1 keeps them intact for child().
        auto* combo = child<QComboBox>(*dialog, box.toLatin1().constData());
        combo->setFocus();
        QWindow* window = dialog->windowHandle();
        for (const QChar c : keys) {
            if (c == QChar(u'↓')) {
                pressKey(window, Qt::Key_Down);
                releaseKey(window, Qt::Key_Down);
            } else {
                typeAtFullSpeed(window, QString(c));
            }
        }
        pressKey(window, Qt::Key_Return);
        releaseKey(window, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const SearchDialogFields f = dialog->fields();
        // The typed box decides which field is compared: TOWN for the town box, STREETNAME
        // otherwise.
        const Cp1251String& text = box.startsWith(QLatin1String("TOWNS")) ? f.TOWN : f.STREETNAME;
        // The search ignores case: a box that takes its item's capitals searches the same.
        QCOMPARE(QString::fromStdString(cp1251ToUtf8(text)).toUpper(), searched.toUpper());
    }
};

// Builds the application and runs the slots. The moc include follows because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(SearchDialogTest)
#include "SearchDialogTest.moc"
