// The texts of the result grid's cells, composed on demand from the result list and the
// directory records; nothing is cached. Cell texts are Windows-1251.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/Cp1251.h"
#include "data/LoadDataBase.h"
#include "view/ResultList.h"

namespace dornvale {

// Header captions by column (UTF-8). The residential table's sixth entry is empty: its list
// has five columns, but the column menu uses six entries of either table.
inline constexpr std::array<std::string_view, 6> KVColumnCaptions = {
    "№ п/п", "Телефон", "ФИО", "Населенный пункт", "Адрес", ""};
inline constexpr std::array<std::string_view, 6> ORGColumnCaptions = {
    "№ п/п", "Телефон", "Организация", "Отдел", "Населенный пункт", "Адрес"};

// A phone with dashes: 5 digits as d-dd-dd, 6 as dd-dd-dd. A phone of any other length is
// returned as stored (the directory holds only 5- and 6-digit phones).
std::string FormatPhone(std::string_view phone);

// The text of grid cell (column, row); row 0 is the header. Empty for a row without a
// record (every column, the row number included) and for a column the list lacks.
Cp1251String GetCellText(const Directory& dir, const ResultList& list, bool PhoneSeparatorsOn,
                         int column, int row);

// The text of a record's cell in column 1 and up (column 0, the row number, depends on the
// row, not the record): as GetCellText gives it in any row that shows the record. Empty for a
// record or column the table lacks.
std::string RecordCellText(const Directory& dir, std::uint8_t base, std::int32_t record, int column,
                           bool PhoneSeparatorsOn);

// The address as the grid shows it: street, " д.", house, index, then " корп." building and
// " кв." apartment when present.
std::string AddressText(std::string_view street, std::string_view house, std::string_view index,
                        std::string_view building, std::string_view apartment);

}  // namespace dornvale
