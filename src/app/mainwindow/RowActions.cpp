/*
 * Free helpers read rows through the grid's model and header. RowActions owns the two copy actions
 * and is itself a child of the grid, so all of them live as long as the grid. Both copy commands
 * act on the first selected row. A row counts as having a record only when its phone text is not
 * empty. An event filter on the grid turns the platform's Copy shortcut into copyRow.
 */
#include "app/mainwindow/RowActions.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

namespace dornvale {
namespace {

bool rowIsThere(const QTableView& grid, int row) {
    return grid.model() && row >= 0 && row < grid.model()->rowCount();
}

}  // namespace

QString RowText(const QTableView& grid, int row) {
    if (!rowIsThere(grid, row)) return {};
    const QHeaderView* header = grid.horizontalHeader();
    QStringList cells;
    // Walks visual positions so the text follows the column order the user arranged, skipping
    // hidden columns. Example: logical columns 0, 1, 2 shown as 2, 1, 0 with 1 hidden give
    // "c2\tc0".
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column)) continue;
        cells << grid.model()->index(row, column).data().toString();
    }
    return cells.join(QLatin1Char('\t'));
}

QString RowPhone(const QTableView& grid, int row) {
    if (!rowIsThere(grid, row)) return {};
    // Reads the phone column through the model, not the header, so a hidden phone column still
    // yields the phone.
    return grid.model()->index(row, kPhoneColumn).data().toString();
}

int SelectedRow(const QTableView& grid) {
    const QItemSelectionModel* selection = grid.selectionModel();
    if (!selection) return -1;
    const QModelIndexList rows = selection->selectedRows();
    // Takes the first of the fully selected rows as returned; with no selection the result is -1.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void SelectFirstRow(QTableView& grid, bool hasRecords) {
    // A model with rows may still hold no record, so the caller's hasRecords decides.
    if (!hasRecords || !grid.model() || grid.model()->rowCount() == 0) return;
    const QModelIndex first = grid.model()->index(0, 0);
    // ClearAndSelect with Rows replaces any earlier selection with all of row 0 and makes its
    // first cell current.
    grid.selectionModel()->setCurrentIndex(
        first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid.scrollToTop();
}

RowActions::RowActions(QTableView& grid) : QObject(&grid), grid_(grid) {
    ACopyPhone = new QAction(QStringLiteral("Копировать номер"), this);
    ACopyPhone->setObjectName(QStringLiteral("ACopyPhone"));
    ACopyRow = new QAction(QStringLiteral("Копировать строку"), this);
    ACopyRow->setObjectName(QStringLiteral("ACopyRow"));
    connect(ACopyPhone, &QAction::triggered, this, &RowActions::copyPhone);
    connect(ACopyRow, &QAction::triggered, this, &RowActions::copyRow);
    grid_.installEventFilter(this);
}

void RowActions::addTo(QMenu& menu, QAction* makeCall) {
    menu.addSeparator();
    if (makeCall) menu.addAction(makeCall);
    menu.addAction(ACopyPhone);
    menu.addAction(ACopyRow);
    // Offered only for a row with a record in it.
    connect(&menu, &QMenu::aboutToShow, this, [this] {
        const bool row = !RowPhone(grid_, SelectedRow(grid_)).isEmpty();
        ACopyPhone->setEnabled(row);
        ACopyRow->setEnabled(row);
    });
}

void RowActions::copyPhone() {
    const QString phone = RowPhone(grid_, SelectedRow(grid_));
    if (!phone.isEmpty()) QGuiApplication::clipboard()->setText(phone);
}

void RowActions::copyRow() {
    const int row = SelectedRow(grid_);
    if (RowPhone(grid_, row).isEmpty()) return;  // the empty row of an empty list
    QGuiApplication::clipboard()->setText(RowText(grid_, row));
}

bool RowActions::eventFilter(QObject* watched, QEvent* event) {
    // matches() follows the platform's Copy binding rather than a fixed key.
    if (watched == &grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copyRow();
        // Consuming the key keeps it from reaching the grid's own key handling.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace dornvale
