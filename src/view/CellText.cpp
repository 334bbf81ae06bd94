/*
 * Composes grid cell texts in Windows-1251. Header captions are converted from UTF-8 once into
 * static tables. Record cells come from the text function of the active table's column entry.
 * GetCellText maps a grid row to a record through the result list. RecordCellText gives the same
 * text straight from a record index, passing row 0, because column 0 (the only row-dependent one)
 * is refused there. FormatPhone, AddressText and ResidentName are the helpers the column tables
 * call.
 */
#include "view/CellText.h"

#include <vector>

#include "data/Cp1251.h"

namespace dornvale {
namespace {

// A table's captions in Windows-1251, converted once.
std::vector<std::string> captionBytes(Table table) {
    std::vector<std::string> out;
    for (int c = 0; c < ColumnCount(table); ++c)
        out.push_back(utf8ToCp1251(ColumnCaption(table, c)).bytes());
    return out;
}

const std::string& caption(Table table, int column) {
    // Function-local statics are built on first use, so each table's captions are converted only
    // once.
    static const std::vector<std::string> kv = captionBytes(Table::Residential);
    static const std::vector<std::string> org = captionBytes(Table::Organization);
    static const std::string none;
    const auto& captions = table == Table::Residential ? kv : org;
    // Returning a reference needs a static empty string for a column the table lacks.
    if (column < 0 || column >= static_cast<int>(captions.size())) return none;
    return captions[static_cast<std::size_t>(column)];
}

// " д.", " корп.", " кв." in Windows-1251.
constexpr std::string_view kHouse = " \xE4.";
constexpr std::string_view kBuilding = " \xEA\xEE\xF0\xEF.";
constexpr std::string_view kApartment = " \xEA\xE2.";

template <class Record, std::size_t N, class Records>
std::string recordCell(const Column<Record> (&columns)[N], const Records& records, std::int32_t k,
                       int column, int row, bool dashes) {
    // Only the upper bound is checked here; both callers reject a negative record index before
    // calling.
    if (k >= static_cast<std::int32_t>(records.size())) return {};
    if (column < 0 || column >= static_cast<int>(N)) return {};
    return columns[static_cast<std::size_t>(column)].text(records[static_cast<std::size_t>(k)], row,
                                                          dashes);
}

}  // namespace

std::string FormatPhone(std::string_view p) {
    // For example, "12345" gives "1-23-45" and "123456" gives "12-34-56".
    if (p.size() == 5) return {p[0], '-', p[1], p[2], '-', p[3], p[4]};
    if (p.size() == 6) return {p[0], p[1], '-', p[2], p[3], '-', p[4], p[5]};
    return std::string(p);
}

std::string AddressText(std::string_view street, std::string_view house, std::string_view index,
                        std::string_view building, std::string_view apartment) {
    std::string s;
    s.reserve(street.size() + house.size() + index.size() + building.size() + apartment.size() +
              16);
    // The index follows the house number directly, with no separator between them.
    s.append(street).append(kHouse).append(house).append(index);
    if (!building.empty()) s.append(kBuilding).append(building);
    if (!apartment.empty()) s.append(kApartment).append(apartment);
    return s;
}

std::string ResidentName(const TKVBase& r) {
    // Initials are taken as they are: a space initial gives two spaces.
    std::string s(r.FAM);
    s += ' ';
    // A NUL initial is skipped but its ". " is still written: surname "X", I '\0', O 'Y' gives "X
    // . Y.".
    if (r.I != '\0') s += r.I;
    s += ". ";
    if (r.O != '\0') s += r.O;
    s += '.';
    return s;
}

std::string RecordCellText(const Directory& dir, Table base, std::int32_t record, int column,
                           bool PhoneSeparatorsOn) {
    // Column 0 is the row number and depends on the grid row, so it is refused along with negative
    // records.
    if (record < 0 || column < 1) return {};
    if (base == Table::Residential)
        return recordCell(KVColumns, dir.KVBase, record, column, 0, PhoneSeparatorsOn);
    return recordCell(ORGColumns, dir.ORGBase, record, column, 0, PhoneSeparatorsOn);
}

Cp1251String GetCellText(const Directory& dir, const ResultList& list, bool PhoneSeparatorsOn,
                         int column, int row) {
    // The header row needs no record; a column the table lacks gets an empty caption.
    if (row == 0) return Cp1251String(caption(list.ActiveBase(), column));
    // A negative entry means the row has no record, so every column of it is empty.
    const std::int32_t k = list.entry(row);
    if (k < 0) return {};
    if (list.ActiveBase() == Table::Residential)
        return Cp1251String(recordCell(KVColumns, dir.KVBase, k, column, row, PhoneSeparatorsOn));
    return Cp1251String(recordCell(ORGColumns, dir.ORGBase, k, column, row, PhoneSeparatorsOn));
}

}  // namespace dornvale
