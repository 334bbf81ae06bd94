/*
 * Lays the grid's list out as paged print. printedColumns spreads the visible columns over the
 * page width. PrintList measures fonts on the printer and derives the rows per page, then draws
 * the title, captions, ruled rows and page number on each page in the chosen range. PreviewList
 * wraps PrintList in a modal preview whose paintRequested signal reruns it for every repaint or
 * print.
 */
#include "app/mainwindow/ListPrinter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Texts.h"

namespace dornvale {
namespace {

constexpr qreal kFontPoints = 9;
constexpr qreal kHeaderFontPoints = 10;

// A printed column: the model column and its left edge and width on the page.
struct PrintedColumn {
    int column;
    qreal left;
    qreal width;
};

// The grid's shown columns in the grid's order, spread over `pageWidth` in proportion to
// their widths on screen; a column narrower than its caption (`least`) gets the caption's
// width, taken from the others in proportion.
template <class Least>
std::vector<PrintedColumn> printedColumns(const QTableView& grid, qreal pageWidth, Least least) {
    const QHeaderView* header = grid.horizontalHeader();
    std::vector<PrintedColumn> out;
    qreal total = 0;
    // Walking visual positions and mapping each to its logical column keeps the user's column
    // order; hidden or zero-width columns are dropped, so total sums only printed ones.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column) || grid.columnWidth(column) <= 0) continue;
        out.push_back({column, 0, static_cast<qreal>(grid.columnWidth(column))});
        total += out.back().width;
    }
    qreal deficit = 0;
    qreal rest = 0;
    for (PrintedColumn& c : out) {
        c.width = c.width * pageWidth / total;
        // The caption minimum is capped at an equal share of the page, so all fixed columns
        // together never need more than the page width.
        const qreal minimum = std::min(least(c.column), pageWidth / static_cast<qreal>(out.size()));
        if (c.width < minimum) {
            deficit += minimum - c.width;
            c.width = minimum;
            c.left = -1;  // fixed
        } else {
            rest += c.width;
        }
    }
    qreal left = 0;
    for (PrintedColumn& c : out) {
        // A left of -1 marks a column fixed at its minimum, which this pass leaves unshrunk.
        // Example: screen widths 100, 20, 80 on a 400 page scale to 200, 40, 160; a 60 caption
        // fixes the middle one, deficit 20, rest 360, so the others drop to 188.89 and 151.11 and
        // the sum is 400 again. rest > 0 avoids dividing by zero when every column is fixed.
        if (c.left >= 0 && rest > 0) c.width -= deficit * c.width / rest;
        c.left = left;
        left += c.width;
    }
    return out;
}

}  // namespace

QString ListHeaderLine(Table table, int count, QDate date) {
    const QString name = table == Table::Residential ? QStringLiteral("Квартирные телефоны")
                                                     : QStringLiteral("Телефоны организаций");
    return name + QStringLiteral(" — Абонентов: ") + QString::number(count) +
           QStringLiteral(" — ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

int PrintList(QPrinter& printer, const QTableView& grid, int rows, const QString& headerLine) {
    const QAbstractItemModel* model = grid.model();
    if (!model) return 0;
    QPainter painter;
    if (!painter.begin(&printer)) return 0;

    // Point sizes measured on the printer, not on the screen.
    QFont font(grid.font(), &printer);
    font.setPointSizeF(kFontPoints);
    QFont bold = font;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(kHeaderFontPoints);
    const QFontMetricsF metrics(font, &printer);
    const QFontMetricsF titleMetrics(title, &printer);
    // Rows get 35% leading above the font's height; pad, half an average character, indents text
    // from each column edge.
    const qreal rowHeight = std::ceil(metrics.height() * 1.35);
    const qreal pad = std::ceil(metrics.averageCharWidth() / 2);

    const QRectF page(QPointF(0, 0),
                      printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const qreal titleHeight = std::ceil(titleMetrics.height() * 1.6);
    const qreal tableTop = titleHeight + rowHeight;  // below the captions
    const qreal footerHeight = rowHeight * 1.5;
    // Example: a 3000-pixel page with tableTop 150, footer 90 and rows of 60 holds
    // (3000-150-90)/60 = 46 rows; at least one row fits even on a tiny page.
    const int rowsPerPage =
        std::max(1, static_cast<int>((page.height() - tableTop - footerHeight) / rowHeight));
    rows = std::max(0, std::min(rows, model->rowCount()));
    // Ceiling division: 100 rows at 46 per page make 3 pages; an empty list still makes one page
    // with title and captions.
    const int pages = std::max(1, (rows + rowsPerPage - 1) / rowsPerPage);

    int first = 1;
    int last = pages;
    // fromPage 0 means no range was set; toPage is raised to at least first and cut to the last
    // page, and a range starting past the list draws no page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(pages, std::max(first, printer.toPage()));
    }

    const QFontMetricsF boldMetrics(bold, &printer);
    const std::vector<PrintedColumn> columns = printedColumns(grid, page.width(), [&](int column) {
        return boldMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) +
               2 * pad + 1;
    });
    const QPen text = painter.pen();
    QPen rule(QColor(160, 160, 160));
    // The rule's width follows the resolution, one device pixel per 150 dpi, so 8 pixels at 1200
    // dpi.
    rule.setWidthF(std::max<qreal>(1, printer.resolution() / 150.0));

    const auto drawCells = [&](qreal top, auto&& cellText) {
        for (const PrintedColumn& c : columns) {
            const QRectF cell(c.left + pad, top, c.width - 2 * pad, rowHeight);
            // Each cell is elided on the right to its padded width so text never spills into the
            // next column.
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             metrics.elidedText(cellText(c.column), Qt::ElideRight, cell.width()));
        }
    };

    for (int p = first; p <= last; ++p) {
        if (p > first) printer.newPage();
        painter.setFont(title);
        painter.setPen(text);
        painter.drawText(QRectF(0, 0, page.width(), titleHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, headerLine);
        painter.setFont(bold);
        drawCells(titleHeight,
                  [&](int column) { return model->headerData(column, Qt::Horizontal).toString(); });
        painter.setPen(rule);
        painter.drawLine(QPointF(0, tableTop), QPointF(page.width(), tableTop));

        painter.setFont(font);
        const int from = (p - 1) * rowsPerPage;
        const int to = std::min(rows, from + rowsPerPage);
        for (int row = from; row < to; ++row) {
            const qreal top = tableTop + (row - from) * rowHeight;
            painter.setPen(text);
            drawCells(top, [&](int column) { return model->index(row, column).data().toString(); });
            painter.setPen(rule);
            painter.drawLine(QPointF(0, top + rowHeight), QPointF(page.width(), top + rowHeight));
        }

        painter.setPen(text);
        painter.drawText(QRectF(0, page.height() - footerHeight, page.width(), footerHeight),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                         QStringLiteral("Страница %1 из %2").arg(p).arg(pages));
    }
    painter.end();
    return pages;
}

void PreviewList(QWidget& parent, const QTableView& grid, int rows, const QString& headerLine) {
    QPrinter printer(QPrinter::HighResolution);
    // The document's name, also the name a PDF file is offered under: the table alone.
    printer.setDocName(headerLine.section(QStringLiteral(" — "), 0, 0));
    QPrintPreviewDialog dialog(&printer, &parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    // Capturing grid, rows and headerLine by reference holds because exec() below keeps this
    // function running while the dialog is open.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        PrintList(*target, grid, rows, headerLine);
        QApplication::restoreOverrideCursor();
    });
    dialog.resize(parent.window()->size());
    dialog.exec();
}

}  // namespace dornvale
