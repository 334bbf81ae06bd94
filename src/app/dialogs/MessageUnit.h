// MessageForm: the program's one message dialog. It asks a question with two buttons or
// reports an error with a single "OK"; every dialog of the program reuses the one form.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace dornvale {

inline constexpr quint8 kErrorIcon = 0;     // DialogIconKind: a red disc with a white cross
inline constexpr quint8 kQuestionIcon = 1;  // a speech bubble with a question mark

class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);

    // Shows the dialog modally; true only when the first button closed it. An icon kind
    // other than 0 and 1 keeps the picture of the call before. The check box's checked
    // state is the caller's: set before the call, read after it.
    bool InitDialog(const QString& caption, const QString& text, const QString& firstCaption,
                    const QString& secondCaption, quint8 iconKind, bool checkBoxVisible,
                    bool firstButtonVisible);

    QCheckBox* checkBox() const { return bsSkinCheckRadioBox; }

    // For tests: the next InitDialog calls `answer` with the form laid out, as if shown,
    // and returns its result instead of waiting for a person. Used once.
    using Answer = std::function<bool(TMessageForm&)>;
    static void setNextAnswer(Answer answer);

private:
    QLabel* Image1;  // the error sign
    QLabel* Image2;  // the question bubble
    QLabel* bsSkinStdLabel;
    QCheckBox* bsSkinCheckRadioBox;
    QPushButton* bsSkinButton1;
    QPushButton* bsSkinButton2;
};

}  // namespace dornvale
