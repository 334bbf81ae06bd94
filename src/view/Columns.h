// The grid's columns, one table per directory table: caption, default width and how a cell
// is composed. The grid's model, the column menus and the CLI's grid all read these, so a
// column is added or changed here alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/Tables.h"

namespace dornvale {

// The two directory tables a list can show.
enum class Table : std::uint8_t {
    Residential,   // KVBase
    Organization,  // ORGBase
};

inline constexpr Table kResidentialBase = Table::Residential;
inline constexpr Table kOrganizationBase = Table::Organization;

// A phone with dashes: 5 digits as d-dd-dd, 6 as dd-dd-dd. A phone of any other length is
// returned as stored (the directory holds only 5- and 6-digit phones).
std::string FormatPhone(std::string_view phone);

// The address as the grid shows it: street, " д.", house, index, then " корп." building and
// " кв." apartment when present.
std::string AddressText(std::string_view street, std::string_view house, std::string_view index,
                        std::string_view building, std::string_view apartment);

// A resident's name as the grid shows it: surname and both initials ("ИВАНОВ И. П.").
std::string ResidentName(const TKVBase& record);

// One column of a table whose records are `Record`.
template <class Record>
struct Column {
    std::string_view caption;  // UTF-8
    std::int16_t defaultWidth;
    // The cell of `record` shown in grid row `row` (from 1), in Windows-1251.
    std::string (*text)(const Record& record, int row, bool phoneDashes);
};

namespace detail {
inline std::string rowNumber(int row) {
    return std::to_string(row);
}
inline std::string phone(std::string_view tel, bool dashes) {
    return dashes ? FormatPhone(tel) : std::string(tel);
}
}  // namespace detail

inline constexpr Column<TKVBase> KVColumns[] = {
    {"№ п/п", 45, [](const TKVBase&, int row, bool) { return detail::rowNumber(row); }},
    {"Телефон", 74,
     [](const TKVBase& r, int, bool dashes) { return detail::phone(r.TEL, dashes); }},
    {"ФИО", 126, [](const TKVBase& r, int, bool) { return ResidentName(r); }},
    {"Населенный пункт", 117, [](const TKVBase& r, int, bool) { return std::string(r.TOWN); }},
    {"Адрес", 297,
     [](const TKVBase& r, int, bool) {
         return AddressText(r.STREETNAME, r.NDOM, r.IDOM, r.KORP, r.NKV);
     }},
};

inline constexpr Column<TORGBase> ORGColumns[] = {
    {"№ п/п", 45, [](const TORGBase&, int row, bool) { return detail::rowNumber(row); }},
    {"Телефон", 74,
     [](const TORGBase& r, int, bool dashes) { return detail::phone(r.TEL, dashes); }},
    {"Организация", 250, [](const TORGBase& r, int, bool) { return std::string(r.NAMEORG); }},
    {"Отдел", 200, [](const TORGBase& r, int, bool) { return std::string(r.OTDELNAME); }},
    {"Населенный пункт", 150, [](const TORGBase& r, int, bool) { return std::string(r.TOWN); }},
    {"Адрес", 200,
     [](const TORGBase& r, int, bool) {
         return AddressText(r.STREETNAME, r.NDOM, r.IDOM, r.KORP, r.NKV);
     }},
};

// The most columns any table has: the column menus hold this many entries.
inline constexpr int kMaxColumns = static_cast<int>(
    std::size(KVColumns) > std::size(ORGColumns) ? std::size(KVColumns) : std::size(ORGColumns));

namespace detail {
template <class Record, std::size_t N>
constexpr std::array<std::int16_t, N> widthsOf(const Column<Record> (&columns)[N]) {
    std::array<std::int16_t, N> widths{};
    for (std::size_t i = 0; i < N; ++i) widths[i] = columns[i].defaultWidth;
    return widths;
}
inline constexpr auto kKVWidths = widthsOf(KVColumns);
inline constexpr auto kORGWidths = widthsOf(ORGColumns);
}  // namespace detail

// The default column widths of a table's list; their count is the list's column count.
inline std::span<const std::int16_t> DefaultColumnWidths(Table table) {
    if (table == Table::Residential) return detail::kKVWidths;
    return detail::kORGWidths;
}

inline int ColumnCount(Table table) {
    return static_cast<int>(DefaultColumnWidths(table).size());
}

// The caption of a table's column (UTF-8); empty for a column the table lacks.
inline std::string_view ColumnCaption(Table table, int column) {
    if (column < 0 || column >= ColumnCount(table)) return {};
    const auto c = static_cast<std::size_t>(column);
    return table == Table::Residential ? KVColumns[c].caption : ORGColumns[c].caption;
}

}  // namespace dornvale
