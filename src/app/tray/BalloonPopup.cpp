/*
 * Shows a balloon in a frameless pop-up. The constructor lays out an icon, a bold title and a
 * wrapping text label. showBalloon fills them, fits the height to the wrapped text, moves the
 * frame to the bottom-right of the primary screen's work area and starts a single-shot timer that
 * hides it. Kind pictures are cached until the style or palette changes. The text label measures
 * and paints through one layout routine, so the height it reserves and the height it draws agree.
 */
#include "app/tray/BalloonPopup.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace dornvale {

namespace {

constexpr int kWidth = 340;
constexpr int kMargin = 8;  // from the edges of the work area

// None, or any kind not named here, gives a null icon; kindPixmap turns that into a null pixmap,
// which hides the icon label.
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

// A label whose lines break between words and, where a word is longer than a line (a path,
// an address), inside the word, so that every character shows. QLabel breaks only between
// words and cuts a long one at its right edge.
class WrappingLabel : public QLabel {
public:
    using QLabel::QLabel;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QMargins m = contentsMargins();
        return layOut(width - m.left() - m.right(), nullptr) + m.top() + m.bottom();
    }
    QSize sizeHint() const override {
        // One pixel above the unwrapped text's advance, capped at the balloon width: a short text
        // asks for its own width, a long one for a 340-pixel wrapped block.
        const int width = std::min(fontMetrics().horizontalAdvance(shownText()) + 1, kWidth);
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override {
        return {fontMetrics().averageCharWidth() * 4, fontMetrics().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect area = contentsRect();
        QTextLayout layout;
        layOut(area.width(), &layout);
        layout.draw(&painter, area.topLeft());
    }

private:
    QString shownText() const {
        QString text = this->text();
        // QTextLayout breaks a line at U+2028 but not at a line feed, so each LF of the text
        // becomes a forced break.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        return text;
    }
    // Lays the text out in lines of `width`; returns their height.
    int layOut(int width, QTextLayout* into) const {
        QTextLayout local;
        QTextLayout& layout = into ? *into : local;
        layout.setText(shownText());
        layout.setFont(font());
        QTextOption option(alignment());
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        qreal height = 0;
        const qreal leading = fontMetrics().leading();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A zero or negative width is raised to 1, so each line still gets a positive width.
            line.setLineWidth(std::max(width, 1));
            if (height > 0) height += leading;
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return static_cast<int>(std::ceil(height));
    }
};

}  // namespace

BalloonPopup::BalloonPopup()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      icon_(new QLabel(this)),
      title_(new QLabel(this)),
      text_(new WrappingLabel(this)) {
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
    // The icon spans both rows at the top of column 0; column 1 is stretched and takes the rest of
    // the width.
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
    const QPixmap picture = kindPixmap(kind);
    icon_->setPixmap(picture);
    icon_->setVisible(!picture.isNull());
    title_->setText(title);
    text_->setText(text);
    // An empty text hides its label, so no empty row is kept under the title.
    text_->setVisible(!text.isEmpty());
    const int height = heightForWidth(kWidth);  // the wrapped lines decide the height
    // QWidget::heightForWidth returns -1 when its layout has no height-for-width; in that case the
    // size hint's height is used.
    setFixedHeight(height > 0 ? height : sizeHint().height());
    // This comes after the height is fixed, because the corner position is worked out from the
    // current height.
    placeAtCorner();
    show();
    raise();
    timer_.start();
}

QPixmap BalloonPopup::kindPixmap(BalloonKind kind) {
    const int key = static_cast<int>(kind);
    auto found = kindPixmaps_.find(key);
    if (found == kindPixmaps_.end()) {
        const QIcon icon = kindIcon(style(), kind);
        // Cached by kind even when the icon is null, so a missing theme icon is not looked up
        // again on each show.
        found = kindPixmaps_.insert(key, icon.isNull() ? QPixmap() : icon.pixmap(32, 32));
    }
    return *found;
}

void BalloonPopup::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // A new style or palette may bring other icons; clearing the cache makes the next show look
    // them up again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        kindPixmaps_.clear();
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
    // right()+1 and bottom()+1 are the exclusive edges. On a 1920×1040 work area at the origin,
    // the frame's left is 1920 − 8 − 340 = 1572, which leaves 8 pixels to its right.
    move(area.right() + 1 - kMargin - width(), area.bottom() + 1 - kMargin - height());
}

}  // namespace dornvale
