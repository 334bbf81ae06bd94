// dgTable: the result grid. A table view over ResultModel with one header row, whole-row
// single selection, user-resizable columns, fixed 20-pixel rows and texts drawn 5 pixels
// in from the cell's left edge, centred vertically, clipped (never elided).
#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <cstdint>
#include <span>

namespace dornvale {

inline constexpr int kRowHeight = 20;
inline constexpr int kTextIndent = 5;
inline constexpr int kScrollBarWidth = 19;
inline constexpr int kHorizontalStep = 63;

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Whether the look draws nothing for a cell that is neither selected nor current nor under
    // the mouse: such a cell is then only its text on the grid's background.
    void setBareCells(bool bare) { bareCells_ = bare; }
    bool bareCells() const { return bareCells_; }

private:
    void drawText(QPainter* painter, const QStyleOptionViewItem& option, const QString& text) const;
    // A cell's text laid out once for the grid's font: the same names, towns and streets come
    // back page after page and list after list, and laying a text out costs more than
    // drawing it.
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> texts_;
    mutable QFont textFont_;
    bool bareCells_ = false;
};

// The header row draws its captions like the cells: left-aligned, 5 pixels in.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);
    // The row's height is fixed: the captions are not measured for every new list.
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;
};

class ResultGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr);

    // Every column shown at its default width.
    void layOutColumns(std::span<const std::int16_t> defaultWidths);
    void showColumnAt(int column, int width);
    void hideColumnAt(int column);

    // The grid draws nothing from hold() to release(): a list that changes shows neither a
    // half-built list nor its old rows under new columns. release() lays the grid out at once
    // (rows, columns, scroll bars), so that it reaches the screen whole, in one drawing with
    // whatever else changed.
    void hold();
    void release();

    // Grid lines between cells: width 1 or none.
    void setGridLineWidth(int width);
    int gridLineWidth() const { return showGrid() ? 1 : 0; }

    // Whether the current row shows the focus frame: the grid is the one that takes its
    // window's keys, also while a dialog of the window has them for a moment.
    bool showsFocusFrame() const;

protected:
    // The window activated or deactivated draws the grid anew only where the palette gives
    // an inactive window other colours.
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The keyboard coming or going changes only the current row's focus frame: that row is
    // drawn anew, not the whole grid; a dialog opening and closing changes nothing.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateGeometries() override;

private:
    template <class Handler>
    void redrawingTheCurrentRowOnly(Handler&& handler);
    // Draws anew the rows whose focus frame changed: the current row `before` a change and
    // the current row now.
    void redrawFocusFrame(int before);
    void updateRow(int row);
    // Does now what the view would do on its next turns of the event loop, each of which
    // would be a drawing of its own: the deferred layout of rows and columns, the scroll
    // bars' ranges, showing or hiding a scroll bar.
    void settle();
    // The grid's background as the look gives it, over the whole viewport.
    void paintBackground(QPainter& painter) const;
    // Decided anew, once the new look has reached every part, whenever the look or the
    // palette changes: whether a plain cell is its text alone (CellDelegate::setBareCells),
    // and whether the look paints the background without letting anything through. Then
    // the grid paints it under its cells itself and the window leaves that area alone:
    // otherwise the window's background, the grid's and the viewport's would each be
    // painted there, one over the other, for every change of the list.
    static bool changesTheBackground(const QEvent& event);
    void lookChanged();
    void probeLook();

    bool probeQueued_ = false;
    bool frameShown_ = false;  // whether the current row was last drawn with the focus frame
};

}  // namespace dornvale
