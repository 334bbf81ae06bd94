// What a row of the grid offers besides dialing: copying its phone or the whole row, from
// the grid's right-button menu or with Ctrl+C; and the first row chosen when a list comes,
// so the commands that work on the selected row work at once.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QTableView;

namespace dornvale {

// The column that holds the phone in both tables.
inline constexpr int kPhoneColumn = 1;

// The texts of a row as the grid shows them: its shown cells in the grid's order, joined by
// tabs. Empty for a row that is not there.
QString RowText(const QTableView& grid, int row);
// The phone of a row as the grid shows it (with dashes or without), shown column or not.
QString RowPhone(const QTableView& grid, int row);
// The selected row, or -1.
int SelectedRow(const QTableView& grid);

// Makes the first row current and selected, when the list has a record in it.
void SelectFirstRow(QTableView& grid, bool hasRecords);

class RowActions : public QObject {
    Q_OBJECT
public:
    // Ctrl+C in `grid` copies the selected row from now on.
    explicit RowActions(QTableView& grid);

    // After a separator: `makeCall`, "Копировать номер", "Копировать строку".
    void addTo(QMenu& menu, QAction* makeCall);

    void copyPhone();
    void copyRow();

    QAction* ACopyPhone;
    QAction* ACopyRow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& grid_;
};

}  // namespace dornvale
