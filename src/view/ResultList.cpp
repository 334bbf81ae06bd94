/*
 * Keeps the list of record numbers behind the grid and reports each change to the ListView in the
 * order the header sets out. index_ holds one entry per grid row, entry r being the record shown
 * in row r. BeginList resets every entry to -1 and makes room for the whole table, Append fills
 * entries from 1 on, and EndList makes the appended count the visible one. SortRows reorders only
 * the first resultCount_ entries by ranks it is given, and showAll rebuilds a whole table through
 * the same begin, append and end path.
 */
#include "view/ResultList.h"

#include <algorithm>
#include <string>

namespace dornvale {
namespace {

constexpr std::string_view kCountPrefix = "Абонентов: ";

std::string countText(std::int32_t n) {
    return std::string(kCountPrefix) + std::to_string(n);
}

}  // namespace

// One entry more than the capacity, because entry 0 stands for the header row; with capacity
// records, entries 1 to capacity can each hold a record, and all start at -1.
ResultList::ResultList(ListView* view, std::size_t capacity)
    : view_(view), index_(capacity + 1, -1) {}

void ResultList::Start() {
    // Start brackets its change with listAboutToChange and listChanged like a full build, but it
    // hides no balloon and sets no status text.
    if (view_) view_->listAboutToChange();
    listReady_ = true;
    resultCount_ = 0;
    PrepareGrid(kResidentialBase);
    if (view_) view_->countTextChanged(countText(0));
    setRows(1);
    if (view_) view_->listChanged();
}

void ResultList::PrepareGrid(Table base) {
    activeBase_ = base;
    sortColumn_ = -1;
    sortDescending_ = false;
    std::fill(index_.begin(), index_.end(), -1);
    // Every column comes back at its default width, also one the user hid or resized.
    if (view_) view_->columnsLaidOut(DefaultColumnWidths(base));
}

void ResultList::setRows(int dataRows) {
    rows_ = dataRows;
    if (view_) view_->rowCountChanged(dataRows);
}

void ResultList::BeginList(Table base, std::string_view statusText) {
    if (view_) {
        view_->listAboutToChange();
        view_->hideBalloon();
    }
    listReady_ = false;
    resultCount_ = 0;
    building_ = 0;
    PrepareGrid(base);
    if (view_) {
        view_->statusTextChanged(statusText);
        view_->countTextChanged(countText(0));
    }
    // While the list is built, the grid has room for every record of the table; EndList then cuts
    // it down to the real count.
    setRows(base == kOrganizationBase ? ORGCount : KVCount);
}

void ResultList::EndList() {
    listReady_ = true;
    resultCount_ = building_;
    if (view_) view_->countTextChanged(countText(resultCount_));
    setRows(resultCount_ > 0 ? resultCount_ : 1);  // an empty list shows one empty row
    if (!view_) return;
    view_->statusTextChanged("");
    view_->listChanged();
}

bool ResultList::SortRows(int column, bool descending, std::span<const std::uint32_t> rank) {
    if (!listReady_) return false;
    if (view_) view_->rowsAboutToBeReordered();
    // Only entries 1 to resultCount_ move, so the header entry 0 and the unused entries past the
    // count keep their place.
    const auto first = index_.begin() + 1, last = first + resultCount_;
    const auto key = [rank](std::int32_t record) { return rank[static_cast<std::size_t>(record)]; };
    // Descending order uses > rather than reversing an ascending result, so rows of equal rank
    // keep their earlier order in both directions.
    if (descending)
        std::stable_sort(first, last,
                         [&](std::int32_t a, std::int32_t b) { return key(a) > key(b); });
    else
        std::stable_sort(first, last,
                         [&](std::int32_t a, std::int32_t b) { return key(a) < key(b); });
    sortColumn_ = column;
    sortDescending_ = descending;
    if (view_) view_->rowsReordered();
    return true;
}

bool ResultList::showAll(Table base, std::string_view statusText, std::int32_t count) {
    // Refused while a list is built, before BeginList touches the grid or the entries.
    if (!listReady_) return false;
    BeginList(base, statusText);
    for (std::int32_t r = 0; r < count; ++r) Append(r);  // row r + 1 shows record r
    EndList();
    return true;
}

bool ResultList::AKVShowAllBaseExecute() {
    return showAll(kResidentialBase, "Построение полного списка частных абонентов...", KVCount);
}

bool ResultList::AORGShowAllBaseExecute() {
    return showAll(kOrganizationBase, "Построение полного списка организаций...", ORGCount);
}

}  // namespace dornvale
