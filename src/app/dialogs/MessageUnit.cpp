#include "app/dialogs/MessageUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/dialogs/WindowDecoration.h"
#include "app/look/Images.h"
#include "app/look/Metrics.h"

namespace dornvale {
namespace {

// Results of the two buttons, as the form's callers know them.
constexpr int kResultFirst = 6;   // yes
constexpr int kResultSecond = 7;  // no

TMessageForm::Answer& nextAnswer() {
    static TMessageForm::Answer answer;
    return answer;
}

}  // namespace

void TMessageForm::setNextAnswer(Answer answer) {
    nextAnswer() = std::move(answer);
}

TMessageForm::TMessageForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MessageForm"));
    // A fixed single border with a caption and no border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(377, 67);
    setModal(true);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(8, 6, 32, 32);
    Image2->setPixmap(DialogIcon(DialogIconKind::Question));
    Image2->setAccessibleName(QStringLiteral("Вопрос"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 6, 32, 32);
    Image1->setPixmap(DialogIcon(DialogIconKind::Error));
    Image1->setAccessibleName(QStringLiteral("Ошибка"));
    Image1->hide();

    bsSkinStdLabel = new QLabel(this);
    bsSkinStdLabel->setObjectName(QStringLiteral("bsSkinStdLabel"));
    bsSkinStdLabel->setGeometry(48, 7, 321, 27);
    bsSkinStdLabel->setWordWrap(true);
    bsSkinStdLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bsSkinStdLabel->setTextFormat(Qt::PlainText);

    bsSkinCheckRadioBox = new QCheckBox(QStringLiteral("Не спрашивать больше"), this);
    bsSkinCheckRadioBox->setObjectName(QStringLiteral("bsSkinCheckRadioBox"));
    bsSkinCheckRadioBox->setGeometry(8, 44, 153, 16);
    bsSkinCheckRadioBox->setFocusPolicy(Qt::NoFocus);

    bsSkinButton1 = new QPushButton(this);
    bsSkinButton1->setObjectName(QStringLiteral("bsSkinButton1"));
    bsSkinButton1->setGeometry(211, 34, 75, 25);
    bsSkinButton2 = new QPushButton(this);
    bsSkinButton2->setObjectName(QStringLiteral("bsSkinButton2"));
    bsSkinButton2->setGeometry(296, 34, 75, 25);
    // Neither button is the default or the cancel button: Enter presses nothing.
    for (QPushButton* b : {bsSkinButton1, bsSkinButton2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(bsSkinButton1, bsSkinButton2);
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { done(kResultFirst); });
    connect(bsSkinButton2, &QPushButton::clicked, this, [this] { done(kResultSecond); });
    // The places above are for the 11-pixel font; a larger one grows the dialog.
    ScaleFixedLayout(*this, QSize(377, 67));
}

bool TMessageForm::InitDialog(const QString& caption, const QString& text,
                              const QString& firstCaption, const QString& secondCaption,
                              DialogIconKind iconKind, bool checkBoxVisible,
                              bool firstButtonVisible) {
    // An empty caption shows as an empty title bar.
    SetCaption(*this, caption);
    bsSkinStdLabel->setText(text);
    bsSkinStdLabel->setAccessibleName(text);
    bsSkinButton1->setText(firstCaption);
    bsSkinButton2->setText(secondCaption);
    bsSkinButton1->setVisible(firstButtonVisible);
    if (iconKind == DialogIconKind::Error) {
        Image1->show();
        Image2->hide();
    } else if (iconKind == DialogIconKind::Question) {
        Image1->hide();
        Image2->show();
    }
    bsSkinCheckRadioBox->setVisible(checkBoxVisible);

    if (Answer answer = std::exchange(nextAnswer(), nullptr)) return answer(*this);

    // Centred on the main window (the parent), at every showing.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        QRect r(QPoint(), size());
        r.moveCenter(owner->frameGeometry().center());
        move(r.topLeft());
    }
    (firstButtonVisible ? bsSkinButton1 : bsSkinButton2)->setFocus();
    return exec() == kResultFirst;
}

void TMessageForm::showEvent(QShowEvent* event) {
    // A title bar without buttons, where the window manager follows the request.
    AskForTitleOnly(*this);
    QDialog::showEvent(event);
}

}  // namespace dornvale
