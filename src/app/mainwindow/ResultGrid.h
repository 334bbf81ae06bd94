// dgTable: the result grid. A table view over ResultModel with one header row, whole-row
// single selection, user-resizable columns, fixed 20-pixel rows and texts drawn 5 pixels
// in from the cell's left edge, centred vertically, clipped (never elided).
#pragma once

#include <QHeaderView>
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
};

// The header row draws its captions like the cells: left-aligned, 5 pixels in.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class ResultGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr);

    // Every column shown at its default width.
    void layOutColumns(std::span<const std::int16_t> defaultWidths);
    void showColumnAt(int column, int width);

    // Grid lines between cells: width 1 or none.
    void setGridLineWidth(int width);
    int gridLineWidth() const { return showGrid() ? 1 : 0; }

protected:
    void updateGeometries() override;
};

}  // namespace dornvale
