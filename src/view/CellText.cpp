#include "view/CellText.h"

#include "data/Cp1251.h"

namespace dornvale {
namespace {

const std::string& caption(std::uint8_t base, int column) {
    // Converted once; captions are UTF-8 in the source and Windows-1251 in cells.
    static const auto convert = [](const std::array<std::string_view, 6>& utf8) {
        std::array<std::string, 6> out;
        for (std::size_t i = 0; i < utf8.size(); ++i) out[i] = utf8ToCp1251(utf8[i]).bytes();
        return out;
    };
    static const std::array<std::string, 6> kv = convert(KVColumnCaptions);
    static const std::array<std::string, 6> org = convert(ORGColumnCaptions);
    static const std::string none;
    if (column < 0 || column >= 6) return none;
    return (base == kResidentialBase ? kv : org)[static_cast<std::size_t>(column)];
}

std::string phoneText(std::string_view tel, bool dashes) {
    return dashes ? FormatPhone(tel) : std::string(tel);
}

// " д.", " корп.", " кв." in Windows-1251.
constexpr std::string_view kHouse = " \xE4.";
constexpr std::string_view kBuilding = " \xEA\xEE\xF0\xEF.";
constexpr std::string_view kApartment = " \xEA\xE2.";

}  // namespace

std::string FormatPhone(std::string_view p) {
    if (p.size() == 5) return {p[0], '-', p[1], p[2], '-', p[3], p[4]};
    if (p.size() == 6) return {p[0], p[1], '-', p[2], p[3], '-', p[4], p[5]};
    return std::string(p);
}

std::string AddressText(std::string_view street, std::string_view house, std::string_view index,
                        std::string_view building, std::string_view apartment) {
    std::string s;
    s.reserve(street.size() + house.size() + index.size() + building.size() + apartment.size() +
              16);
    s.append(street).append(kHouse).append(house).append(index);
    if (!building.empty()) s.append(kBuilding).append(building);
    if (!apartment.empty()) s.append(kApartment).append(apartment);
    return s;
}

std::string RecordCellText(const Directory& dir, std::uint8_t base, std::int32_t record, int column,
                           bool PhoneSeparatorsOn) {
    if (record < 0) return {};
    if (base == kResidentialBase) {
        if (record >= static_cast<std::int32_t>(dir.KVBase.size())) return {};
        const TKVBase& r = dir.KVBase[static_cast<std::size_t>(record)];
        switch (column) {
            case 1:
                return phoneText(r.TEL, PhoneSeparatorsOn);
            case 2: {
                // Initials are taken as they are: a space initial gives two spaces.
                std::string s(r.FAM);
                s += ' ';
                if (r.I != '\0') s += r.I;
                s += ". ";
                if (r.O != '\0') s += r.O;
                s += '.';
                return s;
            }
            case 3:
                return std::string(r.TOWN);
            case 4:
                return AddressText(r.STREETNAME, r.NDOM, r.IDOM, r.KORP, r.NKV);
            default:
                return {};
        }
    }
    if (record >= static_cast<std::int32_t>(dir.ORGBase.size())) return {};
    const TORGBase& r = dir.ORGBase[static_cast<std::size_t>(record)];
    switch (column) {
        case 1:
            return phoneText(r.TEL, PhoneSeparatorsOn);
        case 2:
            return std::string(r.NAMEORG);
        case 3:
            return std::string(r.OTDELNAME);
        case 4:
            return std::string(r.TOWN);
        case 5:
            return AddressText(r.STREETNAME, r.NDOM, r.IDOM, r.KORP, r.NKV);
        default:
            return {};
    }
}

namespace {

std::string cellBytes(const Directory& dir, const ResultList& list, bool PhoneSeparatorsOn,
                      int column, int row) {
    if (row == 0) return caption(list.ActiveBase(), column);
    const std::int32_t k = list.entry(row);
    const std::size_t records =
        list.ActiveBase() == kResidentialBase ? dir.KVBase.size() : dir.ORGBase.size();
    if (k < 0 || static_cast<std::size_t>(k) >= records) return {};
    if (column == 0) return std::to_string(row);
    return RecordCellText(dir, list.ActiveBase(), k, column, PhoneSeparatorsOn);
}

}  // namespace

Cp1251String GetCellText(const Directory& dir, const ResultList& list, bool PhoneSeparatorsOn,
                         int column, int row) {
    return Cp1251String(cellBytes(dir, list, PhoneSeparatorsOn, column, row));
}

}  // namespace dornvale
