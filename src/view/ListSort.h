// Sorting a result list by a column, as a click on the grid's column header does: texts in
// Russian alphabetical order (ICU collation for "ru", case ignored, as the town and street
// lists), with runs of digits inside them compared as numbers ("д.5" before "д.12"); phones
// in numeric order; the row number column in record order. Rows with equal texts keep their
// order, so sorting by a second column keeps the first one's order among equals.
//
// Each column's order is worked out once, on its first sort, as one rank per record of its
// table; sorting any list by that column afterwards compares ranks only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/LoadDataBase.h"
#include "view/ResultList.h"

namespace dornvale {

class ListSorter {
public:
    // The directory must outlive the sorter.
    explicit ListSorter(const Directory& dir) : dir_(dir) {}

    // Sorts the rows of a ready list by one of its columns. Returns false, changing
    // nothing, while the list is built or for a column the list lacks.
    bool Sort(ResultList& list, int column, bool descending);

    // What a click on a column header does: the first click on a column sorts it
    // ascending, a click on the column the list is sorted by ascending reverses it.
    bool SortByClick(ResultList& list, int column) {
        const bool reverse = list.SortColumn() == column && !list.SortDescending();
        return Sort(list, column, reverse);
    }

    // A rank for every record of `base`: records whose cells in `column` compare equal have
    // the same rank, and ranks ascend in the column's sort order.
    const std::vector<std::uint32_t>& Ranks(Table base, int column);

    // Bytes held by the ranks worked out so far.
    std::size_t MemoryUsed() const;

private:
    const Directory& dir_;
    std::array<std::array<std::vector<std::uint32_t>, 6>, 2> ranks_;
};

}  // namespace dornvale
