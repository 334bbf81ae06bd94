// The result list that the grid shows: record numbers into one of the two directory
// tables. Every list is built the same way: BeginList prepares the grid and empties the
// list, the producer appends record numbers in order, and EndList publishes the count.
//
// The list's effects on screen go through ListView, always in this order:
//   BeginList: listAboutToChange, hideBalloon, columnsLaidOut, statusTextChanged,
//              countTextChanged, rowCountChanged (the room for a whole table);
//   EndList:   countTextChanged, rowCountChanged, statusTextChanged (empty), listChanged.
// A view that is a Qt model opens its reset at listAboutToChange and closes it at
// listChanged; between the two, the list changes and nothing is painted but the status.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/Tables.h"
#include "view/Columns.h"

namespace dornvale {

// What the result list needs of the window: the grid dgTable, the status panels spInfo and
// spActiveDataBase, and the balloon. Texts are UTF-8.
class ListView {
public:
    virtual ~ListView() = default;
    // The table, the entries or the row count are about to change.
    virtual void listAboutToChange() = 0;
    virtual void hideBalloon() = 0;
    // The list's columns: one per width, every column shown at its default width.
    virtual void columnsLaidOut(std::span<const std::int16_t> defaultWidths) = 0;
    virtual void statusTextChanged(std::string_view text) = 0;  // spInfo, painted at once
    virtual void countTextChanged(std::string_view text) = 0;   // spActiveDataBase
    virtual void rowCountChanged(int dataRows) = 0;             // header row not counted
    // The list is complete: the grid shows it anew.
    virtual void listChanged() = 0;
    // The same rows are about to be put in another order, and have been. A Qt model
    // may keep its selection through them (a layout change) rather than reset.
    virtual void rowsAboutToBeReordered() { listAboutToChange(); }
    virtual void rowsReordered() { listChanged(); }
};

class ResultList {
public:
    // The view may be null (nothing on screen to update). The list starts as a new main
    // window has it: an empty residential list, ready, one empty row. It holds up to
    // `capacity` entries: the size of the larger table (only a measurement loads larger).
    explicit ResultList(ListView* view = nullptr, std::size_t capacity = KVCount);

    void setView(ListView* view) { view_ = view; }

    // The state of a new main window: an empty residential list, ready, "Абонентов: 0".
    void Start();

    // Starts a list of `base`'s records: the grid gets that table's columns at their
    // default widths, every entry is emptied, and the status text shows until EndList.
    void BeginList(Table base, std::string_view statusText);
    // The next entry of the list being built: the record shown in the next row.
    void Append(std::int32_t record) { index_[static_cast<std::size_t>(++building_)] = record; }
    // Publishes the entries appended since BeginList.
    void EndList();

    // Puts the rows of a ready list in the order of `rank[record]`, ascending or descending;
    // rows of equal rank keep their order. `rank` has an entry for every record of the
    // active table. The list remembers the column it is sorted by until the next list,
    // which comes in record order. Does nothing (and returns false) while a list is built.
    bool SortRows(int column, bool descending, std::span<const std::uint32_t> rank);
    // The column the list is sorted by, or -1 while it is in the order it was built in.
    int SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return sortDescending_; }

    // F5 and F6: every record of a table, in table order. Do nothing (and return false)
    // while a list is being built.
    bool AKVShowAllBaseExecute();
    bool AORGShowAllBaseExecute();

    Table ActiveBase() const { return activeBase_; }
    std::int32_t ResultCount() const { return resultCount_; }
    bool ListReady() const { return listReady_; }

    // Rows as a model counts them: data rows from 0, the header not counted. An empty
    // list shows one empty row.
    int rowCount() const { return rows_; }
    int columnCount() const { return ColumnCount(activeBase_); }
    // The record that data row `row` shows in the active table, or -1 for none.
    std::int32_t recordAt(int row) const { return entry(row + 1); }
    // The entry for grid row `gridRow` (0 is the header): -1 for a row without a record.
    std::int32_t entry(int gridRow) const {
        return gridRow > 0 && gridRow <= resultCount_ ? index_[static_cast<std::size_t>(gridRow)]
                                                      : -1;
    }

private:
    void PrepareGrid(Table base);
    bool showAll(Table base, std::string_view statusText, std::int32_t count);
    void setRows(int dataRows);

    ListView* view_;
    // Entry r (r >= 1) is the record shown in grid row r, -1 for a row without a record;
    // entry 0 is the header row and always -1. Sized for the larger table (the capacity).
    std::vector<std::int32_t> index_;
    std::int32_t resultCount_ = 0;
    std::int32_t building_ = 0;  // entries appended since BeginList
    Table activeBase_ = kResidentialBase;
    bool listReady_ = true;  // false while a list is being built
    int rows_ = 1;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
};

}  // namespace dornvale
