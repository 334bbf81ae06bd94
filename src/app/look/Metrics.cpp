/*
 * Turns the application font's pixel size into a growth factor over the 11-pixel design size, and
 * applies it to lengths, rectangles and fixed-layout windows. SizeScale reads the application font
 * on each call, so that font must be set before windows are scaled.
 */
#include "app/look/Metrics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace dornvale {
namespace {

// A font set in pixels gives that size. One set in points converts at the primary screen's logical
// DPI, or 96 without a screen: 9 pt at 96 dpi gives lround(12.0) = 12 px.
int PixelsOf(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
}

}  // namespace

int ProgramFontPixels(const QFont& desktopFont) {
    const bool qtStandIn =
        desktopFont.family() == QLatin1String("Sans Serif") && desktopFont.pointSizeF() == 9.0;
    if (qtStandIn) return kDesignFontPixels;
    return std::max(kDesignFontPixels, PixelsOf(desktopFont));
}

double SizeScale() {
    // Never below 1, so a smaller font never shrinks windows: 12 px gives 12 / 11 ≈ 1.09.
    return std::max(1.0, PixelsOf(QApplication::font()) / double(kDesignFontPixels));
}

int Scaled(int pixels) {
    return static_cast<int>(std::lround(pixels * SizeScale()));
}

QSize Scaled(QSize size) {
    return {Scaled(size.width()), Scaled(size.height())};
}

QRect Scaled(const QRect& rect) {
    // Edges scale, so that neighbours keep their gaps.
    const int left = Scaled(rect.left()), top = Scaled(rect.top());
    // At factor 1.5, left 3 and width 3 give left lround(4.5) = 5 and width Scaled(6) - 5 = 4.
    return {left, top, Scaled(rect.left() + rect.width()) - left,
            Scaled(rect.top() + rect.height()) - top};
}

void ScaleFixedLayout(QWidget& window, QSize specifiedSize) {
    window.setFixedSize(Scaled(specifiedSize));
    if (SizeScale() == 1.0) return;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->isWindow()) continue;
        QRect place = Scaled(child->geometry());
        auto* label = qobject_cast<QLabel*>(child);
        if (label && !label->wordWrap() && label->pixmap().isNull())
            place.setSize(label->sizeHint());  // a line of text takes the room it needs
        else if (label || qobject_cast<QAbstractButton*>(child))
            place.setSize(place.size().expandedTo(child->minimumSizeHint()));
        child->setGeometry(place);
    }
}

}  // namespace dornvale
