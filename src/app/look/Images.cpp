/*
 * Supplies the program's icons from the ":/icons/" resources. Small images and toolbar images come
 * by index from two name tables, and an index outside its table gives a null icon. Small images
 * are read once and kept. The checkable variant draws a tick over the small image for the checked
 * state. The application icon and the dialog pictures are fixed.
 */
#include "app/look/Images.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace dornvale {
namespace {

const char* const kSmall[kSmallImageCount] = {
    "small-00-bullet",   "small-01-power",   "small-02-search", "small-03-book",
    "small-04-phone",    "small-05-table",   "small-06-speech", "small-07-info",
    "small-08-question", "small-09-windows", "small-10-house",  "small-11-gear",
    "small-12-pages",    "small-13-az"};
const char* const kTool[kToolImageCount] = {"tool-0-search", "tool-1-book", "tool-2-phone",
                                            "tool-3-question", "tool-4-power"};

// "small-03-book" becomes ":/icons/small-03-book.svg".
QString iconPath(const char* name) {
    return QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".svg");
}

}  // namespace

QIcon SmallImage(int index) {
    if (index < 0 || index >= kSmallImageCount) return {};
    // Read once: an icon reads and checks its picture when it is made, and the column menus'
    // marks are set anew for every list.
    static QIcon icons[kSmallImageCount];
    QIcon& icon = icons[index];
    // Each slot is filled on its first use and then returned as it stands.
    if (icon.isNull()) icon = QIcon(iconPath(kSmall[index]));
    return icon;
}

QIcon CheckableSmallImage(int index) {
    QIcon icon;
    const QIcon plain = SmallImage(index);
    // Scales 1 and 2 give 16- and 32-pixel pictures with a matching device pixel ratio, so both
    // are 16 logical pixels and high-density screens get the sharper one.
    for (int scale : {1, 2}) {
        const int side = 16 * scale;
        QPixmap off = plain.pixmap(side, side);
        off.setDevicePixelRatio(scale);
        icon.addPixmap(off, QIcon::Normal, QIcon::Off);
        QPixmap on = off;
        // With the ratio set, the tick's coordinates lie on the 16-pixel logical grid at both
        // scales.
        QPainter p(&on);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tick;
        tick.moveTo(7.5, 11.5);
        tick.lineTo(10.5, 14.5);
        tick.lineTo(15.5, 8.5);
        // A wide white stroke under the narrower coloured one keeps the tick visible on both dark
        // and light pictures.
        p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        p.setPen(QPen(QColor(0x1b, 0x7a, 0x2e), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        p.end();
        // The ticked picture serves the checked state, both normal and active; the unchecked state
        // uses the plain picture.
        icon.addPixmap(on, QIcon::Normal, QIcon::On);
        icon.addPixmap(on, QIcon::Active, QIcon::On);
    }
    return icon;
}

QIcon ToolImage(int index) {
    if (index < 0 || index >= kToolImageCount) return {};
    // Toolbar images are made anew on each call.
    return QIcon(iconPath(kTool[index]));
}

QIcon AppIcon() {
    return QIcon(QStringLiteral(":/icons/app.svg"));
}

QPixmap DialogIcon(DialogIconKind kind) {
    // Every kind other than Error gets the question picture.
    const QIcon icon(kind == DialogIconKind::Error ? QStringLiteral(":/icons/dialog-error.svg")
                                                   : QStringLiteral(":/icons/dialog-question.svg"));
    return icon.pixmap(32, 32);
}

}  // namespace dornvale
