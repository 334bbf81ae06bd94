// Printing the list the grid shows: its visible columns, in the grid's order and in
// proportion to the grid's widths, as a table across the page's width; on every page a
// header line (the table, the count, the date), the column captions, and the page number.
#pragma once

#include <QDate>
#include <QString>

#include "view/Columns.h"

class QPrinter;
class QTableView;
class QWidget;

namespace dornvale {

// The line above every page's table: "Квартирные телефоны — Абонентов: 12 — 13.12.2026".
QString ListHeaderLine(Table table, int count, QDate date);

// Lays out the grid's first `rows` rows on `printer`'s pages (the pages of its print range,
// when one is set). Returns the number of pages the whole list takes, 0 when the printer
// cannot be painted on.
int PrintList(QPrinter& printer, const QTableView& grid, int rows, const QString& headerLine);

// The print preview of the grid's list, modal for `parent`; its print button prints the
// list (to a printer, or to a PDF file).
void PreviewList(QWidget& parent, const QTableView& grid, int rows, const QString& headerLine);

}  // namespace dornvale
