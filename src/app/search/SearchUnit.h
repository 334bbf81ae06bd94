// The search dialog: which table to search, its name fields, the address fields both
// tables share, and the exact-search switch. Created once, shown modally as often as the
// user asks; nothing ever clears its fields, so each showing starts where the last ended.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "search/SearchCommand.h"

class QCheckBox;
class QComboBox;
class QCompleter;
class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

#include "app/tray/BalloonKind.h"

namespace dornvale {

// What the dialog needs of the main window: the exact-search flag it switches (the window
// holds it), the balloon that reports the switch, and help.
class SearchDialogHost {
public:
    virtual ~SearchDialogHost() = default;
    virtual bool exactSearch() const = 0;
    virtual void setExactSearch(bool on) = 0;
    virtual void showTrayMessage(const QString& title, const QString& text, BalloonKind kind) = 0;
    virtual void hideTrayMessage() = 0;
    virtual void showHelpContext(int context) = 0;
};

// The help context of the dialog: the topic on the basic search.
inline constexpr int kSearchHelpContext = 6;

class TfrmSearch : public QDialog {
    Q_OBJECT
public:
    // host may be null: the switch then only shows its own mark.
    explicit TfrmSearch(SearchDialogHost* host, QWidget* parent = nullptr);
    ~TfrmSearch() override;

    // The loader's town and street lists (Windows-1251), shown in their order. No item is
    // selected afterwards, so no town or street limits a search until the user picks one.
    void setTownList(const std::vector<std::string>& towns);
    void setStreetList(const std::vector<std::string>& streets);

    // Whether the residential table is chosen (the organization table otherwise).
    bool residentialChosen() const;
    // The texts of the controls as they stand, converted to Windows-1251. A character the
    // code page cannot hold becomes '\0', which matches nothing.
    SearchDialogFields fields() const;

    // The dialog's commands, runnable from tests.
    void ABaseSelectExecute();
    void AOKExecute();
    void ACancelExecute();
    void ASearchExUpdate();
    void ASearchExExecute();

    // Ends the dialog by hiding it. Closing would also take its window away from the window
    // system: the next search would wait while a new one is made, framed and placed, and the
    // main window would wait for the old one to be taken down before it is drawn again.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildLayout();
    void connectSignals();
    void StreetbsSkinComboBoxChange(const QString& text);
    void StreetbsSkinComboBoxClick();
    void StreetCompletionHighlighted(const QString& text);
    void showStreetCompletion(const QString& item);
    void showWholeStreetRows();
    void placeOnOwner();
    bool belongsToDialog(const QObject* object) const;
    static void fillCombo(QComboBox* box, const std::vector<std::string>& items);

    SearchDialogHost* host_;

    QAction* AOK_ = nullptr;
    QAction* ACancel_ = nullptr;
    QAction* ABaseSelect_ = nullptr;
    QAction* ASearchEx_ = nullptr;

    QGroupBox* bsSkinPanel1_ = nullptr;
    QGroupBox* bsSkinPanel2_ = nullptr;
    QGroupBox* bsSkinPanel3_ = nullptr;
    QWidget* bsSkinPanel6_ = nullptr;
    QWidget* bsSkinPanel4_ = nullptr;
    QRadioButton* KVbsSkinCheckRadioBox_ = nullptr;
    QRadioButton* ORGbsSkinCheckRadioBox_ = nullptr;
    QLineEdit* FAMEdit_ = nullptr;
    QLineEdit* IEdit_ = nullptr;
    QLineEdit* OEdit_ = nullptr;
    QLineEdit* KVTELEdit_ = nullptr;
    QLineEdit* NAMEORGEdit_ = nullptr;
    QLineEdit* OTDELEdit_ = nullptr;
    QLineEdit* ORGTELEdit_ = nullptr;
    QComboBox* TOWNSbsSkinComboBox_ = nullptr;
    QComboBox* StreetbsSkinComboBox_ = nullptr;
    QLineEdit* NDOMEdit_ = nullptr;
    QLineEdit* IDOMEdit_ = nullptr;
    QLineEdit* KORPEdit_ = nullptr;
    QLineEdit* NKVEdit_ = nullptr;
    QCheckBox* SearchExbsSkinCheckRadioBox_ = nullptr;
    QPushButton* OKbsSkinButton_ = nullptr;
    QPushButton* CancelbsSkinButton_ = nullptr;

    // Opens the street list while the user types, and lets every key through to the edit.
    QCompleter* streetList_ = nullptr;
    // The street text as the user last left it, without an inline completion.
    QString streetTyped_;
    // The Enter or Esc whose press the dialog saw; only its release closes the dialog.
    int pressedKey_ = 0;
};

}  // namespace dornvale
