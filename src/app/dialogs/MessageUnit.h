// MessageForm: the program's one message dialog. It asks a question with two buttons or
// reports an error with a single "OK"; every dialog of the program reuses the one form.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

#include "app/dialogs/DialogIconKind.h"

namespace dornvale {

class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);

    // Shows the dialog modally; true only when the first button closed it. An icon kind
    // outside DialogIconKind keeps the picture of the call before. The check box's checked
    // state is the caller's: set before the call, read after it.
    bool InitDialog(const QString& caption, const QString& text, const QString& firstCaption,
                    const QString& secondCaption, DialogIconKind iconKind, bool checkBoxVisible,
                    bool firstButtonVisible);

    QCheckBox* checkBox() const { return bsSkinCheckRadioBox; }

    // For tests: the next InitDialog calls `answer` with the form laid out, as if shown,
    // and returns its result instead of waiting for a person. Used once.
    using Answer = std::function<bool(TMessageForm&)>;
    static void setNextAnswer(Answer answer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Image1;  // the error sign
    QLabel* Image2;  // the question bubble
    QLabel* bsSkinStdLabel;
    QCheckBox* bsSkinCheckRadioBox;
    QPushButton* bsSkinButton1;
    QPushButton* bsSkinButton2;
};

}  // namespace dornvale
