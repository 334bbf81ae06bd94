// The result list that the grid shows: record numbers into one of the two directory
// tables. Every list is built the same way: BeginList prepares the grid and empties the
// list, the producer writes ResultIndex[1], [2], ... in order, and EndList publishes the
// count. The list's effects on screen go through ListView, in the order given below.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/Tables.h"

namespace dornvale {

inline constexpr std::uint8_t kResidentialBase = 0;   // KVBase
inline constexpr std::uint8_t kOrganizationBase = 1;  // ORGBase

inline constexpr std::array<std::int16_t, 5> KVColumnWidths = {45, 74, 126, 117, 297};
inline constexpr std::array<std::int16_t, 6> ORGColumnWidths = {45, 74, 250, 200, 150, 200};

// What the result list needs of the window: the grid dgTable, the status panels spInfo and
// spActiveDataBase, and the balloon. Texts are UTF-8.
class ListView {
public:
    virtual ~ListView() = default;
    virtual void hideTrayMessage() = 0;
    virtual void setColumnCount(int count) = 0;
    virtual void setColumnWidth(int column, int width) = 0;  // -1 hides the column
    virtual void setInfoText(std::string_view text) = 0;     // spInfo, repaints at once
    virtual void setCountText(std::string_view text) = 0;    // spActiveDataBase
    virtual void setRowCount(int count) = 0;                 // header row included
    virtual void repaint() = 0;
};

class ResultList {
public:
    // The view may be null (nothing on screen to update).
    explicit ResultList(ListView* view = nullptr);

    // Entry r (r >= 1) is the record shown in grid row r, -1 for a row without a record;
    // entry 0 is the header row and always -1. Sized for the larger table.
    std::vector<std::int32_t> ResultIndex;
    std::int32_t ResultCount = 0;
    std::uint8_t ActiveBase = kResidentialBase;
    bool ListReady = true;  // false while a list is being built

    // The state of a new main window: an empty residential list, ready.
    void Start();
    void PrepareGrid(std::uint8_t base);
    void BeginList(std::uint8_t base, std::string_view statusText);
    void EndList(std::int32_t count);

    // F5 and F6: every record of a table, in table order. Do nothing (and return false)
    // while a list is being built.
    bool AKVShowAllBaseExecute();
    bool AORGShowAllBaseExecute();

    // The record that grid row `row` shows in the active table, or -1 for none.
    std::int32_t recordAt(int row) const {
        return row >= 0 && row < static_cast<int>(ResultIndex.size()) ? ResultIndex[row] : -1;
    }

private:
    bool showAll(std::uint8_t base, std::string_view statusText, std::int32_t count);

    ListView* view_;
};

}  // namespace dornvale
