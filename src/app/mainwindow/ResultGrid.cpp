#include "app/mainwindow/ResultGrid.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QtMath>

#include "app/look/Metrics.h"

namespace dornvale {
namespace {

// Whether the window's activation changes nothing `view` draws.
bool activationChangesNothing(const QWidget& view, const QEvent& event) {
    return (event.type() == QEvent::WindowActivate || event.type() == QEvent::WindowDeactivate) &&
           view.palette().isEqual(QPalette::Active, QPalette::Inactive);
}

// Whether `paint`, drawing on a picture of `size` that begins fully transparent, leaves every
// pixel with the opacity `alpha` (255: nothing shows through; 0: nothing was drawn).
template <class Paint>
bool paintsEveryPixelAs(QSize size, int alpha, Paint&& paint) {
    QImage sample(size, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    {
        QPainter painter(&sample);
        paint(painter);
    }
    for (int y = 0; y < sample.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(sample.constScanLine(y));
        for (int x = 0; x < sample.width(); ++x)
            if (qAlpha(line[x]) != alpha) return false;
    }
    return true;
}

}  // namespace

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    const auto* grid = qobject_cast<const ResultGrid*>(widget);
    const bool focusFrame = grid ? index == grid->currentIndex() && grid->showsFocusFrame()
                                 : option.state.testFlag(QStyle::State_HasFocus);
    const bool plain = bareCells_ && !focusFrame &&
                       !(option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) &&
                       !(option.features & QStyleOptionViewItem::Alternate);
    if (plain) {
        // Most cells of a page: their text alone, as the look would leave them.
        drawText(painter, option, index.data(Qt::DisplayRole).toString());
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    opt.state.setFlag(QStyle::State_HasFocus, focusFrame);
    QStyle* style = widget ? widget->style() : nullptr;
    if (style) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    drawText(painter, opt, text);
}

void CellDelegate::drawText(QPainter* painter, const QStyleOptionViewItem& opt,
                            const QString& text) const {
    if (text.isEmpty()) return;
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    const QStaticText& line = laidOut(text, opt.font);
    const QRect area = opt.rect.adjusted(kTextIndent, 0, 0, 0);
    // Centred vertically as a line of the font, clipped at the cell's right edge.
    const QFontMetrics metrics(opt.font);
    const QPoint at(area.left(), area.top() + (area.height() - metrics.height()) / 2);
    const bool clip = area.left() + qCeil(line.size().width()) > opt.rect.right() + 1;
    if (clip) {
        painter->save();
        painter->setClipRect(opt.rect);
    }
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawStaticText(at, line);
    if (clip) painter->restore();
}

const QStaticText& CellDelegate::laidOut(const QString& text, const QFont& font) const {
    // Bounded: a long scroll through the list lays out many texts once each.
    constexpr qsizetype kMaxTexts = 4096;
    if (font != textFont_ || texts_.size() >= kMaxTexts) {
        texts_.clear();
        textFont_ = font;
    }
    auto found = texts_.find(text);
    if (found == texts_.end()) {
        QStaticText line(text);
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font);
        found = texts_.insert(text, line);
    }
    return *found;
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), Scaled(kRowHeight)};
}

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedHeight(Scaled(kRowHeight));
}

QSize GridHeader::sizeHint() const {
    return {length(), minimumHeight()};
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.text.clear();
    opt.state |= QStyle::State_Raised;
    if (isEnabled()) opt.state |= QStyle::State_Enabled;
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    QRect textRect = rect.adjusted(kTextIndent, 0, 0, 0);
    painter->save();
    painter->setClipRect(rect);
    // The sorted column's arrow at the right end, as every header of the desktop shows it.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        QStyleOptionHeader arrow = opt;
        const int size = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this);
        arrow.rect =
            QRect(rect.right() - size - kTextIndent, rect.center().y() - size / 2, size, size);
        arrow.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
                                  ? QStyleOptionHeader::SortDown
                                  : QStyleOptionHeader::SortUp;
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
        textRect.setRight(arrow.rect.left() - 2);
    }
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

bool GridHeader::viewportEvent(QEvent* event) {
    if (activationChangesNothing(*this, *event)) return QAbstractScrollArea::viewportEvent(event);
    return QHeaderView::viewportEvent(event);
}

namespace {

// The grid's own scroll bars: 19 pixels across at the 11-pixel font, whatever the style's
// default.
class GridScrollBar : public QScrollBar {
public:
    GridScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}
    QSize sizeHint() const override {
        const QSize hint = QScrollBar::sizeHint();
        return orientation() == Qt::Vertical ? QSize(Scaled(kScrollBarWidth), hint.height())
                                             : QSize(hint.width(), Scaled(kScrollBarWidth));
    }
};

}  // namespace

ResultGrid::ResultGrid(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("dgTable"));
    setVerticalScrollBar(new GridScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new GridScrollBar(Qt::Horizontal, this));
    setHorizontalHeader(new GridHeader(this));
    setItemDelegate(new CellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(Scaled(kRowHeight));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);
    setAccessibleName(QStringLiteral("Список абонентов"));
    lookChanged();
}

void ResultGrid::layOutColumns(std::span<const std::int16_t> defaultWidths) {
    // The header's sections are made for the new list before they get their widths.
    horizontalHeader()->doItemsLayout();
    verticalHeader()->doItemsLayout();
    doItemsLayout();
    {
        // A resized column would start the view's own timer, and its update a drawing later.
        const QSignalBlocker quiet(horizontalHeader());
        for (int c = 0; c < static_cast<int>(defaultWidths.size()); ++c) {
            showColumn(c);
            setColumnWidth(c, Scaled(defaultWidths[static_cast<std::size_t>(c)]));
        }
    }
    // A grid on hold is laid out once, when it is released.
    if (updatesEnabled()) settle();
}

void ResultGrid::showColumnAt(int column, int width) {
    {
        const QSignalBlocker quiet(horizontalHeader());
        showColumn(column);
        // The default widths are for the 11-pixel font.
        setColumnWidth(column, Scaled(width));
    }
    settle();
}

void ResultGrid::hideColumnAt(int column) {
    {
        const QSignalBlocker quiet(horizontalHeader());
        hideColumn(column);
    }
    settle();
}

void ResultGrid::hold() {
    setUpdatesEnabled(false);
}

void ResultGrid::release() {
    settle();
    setUpdatesEnabled(true);  // the whole grid is drawn anew
    frameShown_ = showsFocusFrame();
}

template <class Handler>
void ResultGrid::redrawingTheCurrentRowOnly(Handler&& handler) {
    if (!updatesEnabled()) {  // on hold: all is drawn on release
        handler();
        frameShown_ = showsFocusFrame();
        return;
    }
    const int before = currentIndex().row();
    // The view's handlers update the whole grid; nothing else of it depends on the focus.
    setAttribute(Qt::WA_UpdatesDisabled);
    viewport()->setAttribute(Qt::WA_UpdatesDisabled);
    handler();
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    redrawFocusFrame(before);
}

void ResultGrid::redrawFocusFrame(int before) {
    const int now = currentIndex().row();
    const bool shown = showsFocusFrame();
    // The window going behind a dialog and coming back keeps the frame where it was.
    if (shown == frameShown_ && now == before) return;
    frameShown_ = shown;
    updateRow(before);
    if (now != before) updateRow(now);
}

void ResultGrid::updateRow(int row) {
    if (row < 0) return;
    viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}

bool ResultGrid::viewportEvent(QEvent* event) {
    if (changesTheBackground(*event)) lookChanged();
    if (activationChangesNothing(*this, *event)) {
        // The keyboard may have gone to another part of the window while it was behind.
        if (event->type() == QEvent::WindowActivate) redrawFocusFrame(currentIndex().row());
        return QAbstractScrollArea::viewportEvent(event);
    }
    return QTableView::viewportEvent(event);
}

void ResultGrid::paintEvent(QPaintEvent* event) {
    if (viewport()->testAttribute(Qt::WA_OpaquePaintEvent)) {
        QPainter painter(viewport());
        painter.setClipRegion(event->region());
        paintBackground(painter);
    }
    QTableView::paintEvent(event);
}

void ResultGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (changesTheBackground(*event)) lookChanged();
}

bool ResultGrid::changesTheBackground(const QEvent& event) {
    const QEvent::Type type = event.type();
    return type == QEvent::StyleChange || type == QEvent::PaletteChange || type == QEvent::Polish;
}

void ResultGrid::lookChanged() {
    // Until the new look has reached the grid and its viewport, the window paints the
    // background and the look every cell, as they would anyway.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (auto* cells = qobject_cast<CellDelegate*>(itemDelegate())) cells->setBareCells(false);
    if (probeQueued_) return;
    probeQueued_ = true;
    QMetaObject::invokeMethod(this, &ResultGrid::probeLook, Qt::QueuedConnection);
}

void ResultGrid::paintBackground(QPainter& painter) const {
    // As the window would paint it under the cells: the grid's own background (which a
    // style sheet paints on the grid, seen through the viewport), then the viewport's.
    const QWidget* port = viewport();
    painter.save();
    painter.translate(-port->pos());
    if (autoFillBackground()) painter.fillRect(rect(), palette().brush(backgroundRole()));
    if (testAttribute(Qt::WA_StyledBackground)) {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    painter.restore();
    if (port->autoFillBackground())
        painter.fillRect(port->rect(), port->palette().brush(port->backgroundRole()));
    if (port->testAttribute(Qt::WA_StyledBackground)) {
        QStyleOption option;
        option.initFrom(port);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, port);
    }
}

void ResultGrid::probeLook() {
    probeQueued_ = false;
    // A cell with no text, neither selected nor current, drawn by the look over nothing.
    QStyleOptionViewItem cell;
    initViewItemOption(&cell);
    cell.rect = QRect(0, 0, 64, Scaled(kRowHeight));
    cell.features = QStyleOptionViewItem::HasDisplay;
    bool bare = true;
    for (const bool active : {true, false}) {
        cell.state = QStyle::State_Enabled;
        cell.state.setFlag(QStyle::State_Active, active);
        bare = bare && paintsEveryPixelAs(cell.rect.size(), 0, [&](QPainter& painter) {
                   style()->drawControl(QStyle::CE_ItemViewItem, &cell, &painter, this);
               });
    }
    if (auto* cells = qobject_cast<CellDelegate*>(itemDelegate())) cells->setBareCells(bare);
    // The background painted over nothing: whether anything shows through.
    const QSize sample = viewport()->size().boundedTo(QSize(256, 256)).expandedTo(QSize(1, 1));
    viewport()->setAttribute(
        Qt::WA_OpaquePaintEvent,
        paintsEveryPixelAs(sample, 255, [&](QPainter& painter) { paintBackground(painter); }));
}

void ResultGrid::focusInEvent(QFocusEvent* event) {
    redrawingTheCurrentRowOnly([&] { QTableView::focusInEvent(event); });
}

void ResultGrid::focusOutEvent(QFocusEvent* event) {
    redrawingTheCurrentRowOnly([&] { QTableView::focusOutEvent(event); });
}

void ResultGrid::settle() {
    updateGeometries();
    // A scroll bar whose range changed is shown or hidden by a queued call, and put in place
    // by its holder's layout.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    viewport()->update();
}

void ResultGrid::updateGeometries() {
    QTableView::updateGeometries();
    // The bars' steps: 63 pixels across, one row down for both a step and a page.
    horizontalScrollBar()->setSingleStep(kHorizontalStep);
    horizontalScrollBar()->setPageStep(kHorizontalStep);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(1);
}

bool ResultGrid::showsFocusFrame() const {
    const QWidget* keys = window()->focusWidget();
    return keys == this || keys == viewport();
}

void ResultGrid::setGridLineWidth(int width) {
    setShowGrid(width != 0);
}

}  // namespace dornvale
