#include "app/tray/BalloonPopup.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

namespace dornvale {

namespace {

constexpr int kWidth = 340;
constexpr int kMargin = 8;  // from the edges of the work area

QIcon kindIcon(const QStyle* style, BalloonKind kind) {
    switch (kind) {
        case BalloonKind::Information:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
        case BalloonKind::Warning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case BalloonKind::Error:
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        default:
            return {};
    }
}

}  // namespace

BalloonPopup::BalloonPopup()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      icon_(new QLabel(this)),
      title_(new QLabel(this)),
      text_(new QLabel(this)) {
    setObjectName(QStringLiteral("BalloonPopup"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(kWidth);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);

    icon_->setObjectName(QStringLiteral("balloonIcon"));
    title_->setObjectName(QStringLiteral("balloonTitle"));
    text_->setObjectName(QStringLiteral("balloonText"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    for (QLabel* label : {title_, text_}) {
        label->setTextFormat(Qt::PlainText);  // directory texts may hold '<' and '&'
        label->setWordWrap(true);
        label->setForegroundRole(QPalette::ToolTipText);
    }

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setHorizontalSpacing(8);
    layout->addWidget(icon_, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(title_, 0, 1);
    layout->addWidget(text_, 1, 1);
    layout->setColumnStretch(1, 1);

    timer_.setSingleShot(true);
    timer_.setInterval(kDisplayTime);
    connect(&timer_, &QTimer::timeout, this, &BalloonPopup::hideBalloon);
}

void BalloonPopup::showBalloon(const QString& title, const QString& text, BalloonKind kind) {
    kind_ = kind;
    const QIcon icon = kindIcon(style(), kind);
    icon_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(32, 32));
    icon_->setVisible(!icon.isNull());
    title_->setText(title);
    text_->setText(text);
    text_->setVisible(!text.isEmpty());
    const int height = heightForWidth(kWidth);  // the wrapped lines decide the height
    setFixedHeight(height > 0 ? height : sizeHint().height());
    placeAtCorner();
    show();
    raise();
    timer_.start();
}

void BalloonPopup::hideBalloon() {
    timer_.stop();
    hide();
}

QString BalloonPopup::title() const {
    return title_->text();
}
QString BalloonPopup::text() const {
    return text_->text();
}

void BalloonPopup::mousePressEvent(QMouseEvent* event) {
    event->accept();
    hideBalloon();
}

void BalloonPopup::placeAtCorner() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.right() + 1 - kMargin - width(), area.bottom() + 1 - kMargin - height());
}

}  // namespace dornvale
