#include "data/LoadDataBase.h"

#include <array>
#include <cstdint>
#include <memory>

#include "data/CollatedList.h"

namespace dornvale {
namespace {

// Sizes of the load-time lookup tables: type codes 0..100, town codes 0..4000, street
// codes 0..3000, organization ids 0..5674. A code outside its table looks up nothing.
constexpr int kTypeEntries = 101;
constexpr int kTownEntries = 4001;
constexpr int kStreetEntries = 3001;
constexpr int kOrgEntries = 5675;

constexpr int kNoCode = -1;  // a code field that is not made of decimal digits

// Reads a resource front to back. Every read checks the bytes that remain; a record that
// the end of the resource cuts short is dropped whole and ends that resource's decoding.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }

    bool bytes(std::size_t n, std::string_view& out) {
        if (bytes_.size() - pos_ < n) return fail();
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    // A text: one length byte, then that many bytes.
    bool text(std::string_view& out) {
        char n;
        return byte(n) && bytes(static_cast<unsigned char>(n), out);
    }
    bool byte(char& out) {
        if (pos_ >= bytes_.size()) return fail();
        out = bytes_[pos_++];
        return true;
    }
    // A code of n ASCII digits; kNoCode when any of them is not a digit.
    bool digits(std::size_t n, int& out) {
        std::string_view s;
        if (!bytes(n, s)) return false;
        out = 0;
        for (char c : s) {
            if (c < '0' || c > '9') {
                out = kNoCode;
                return true;
            }
            out = out * 10 + (c - '0');
        }
        return true;
    }
    // An unsigned 16-bit little-endian number.
    bool u16(int& out) {
        std::string_view s;
        if (!bytes(2, s)) return false;
        out = static_cast<unsigned char>(s[0]) | (static_cast<unsigned char>(s[1]) << 8);
        return true;
    }

private:
    bool fail() {
        pos_ = bytes_.size();
        return false;
    }
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

bool inRange(int code, int entries) { return code >= 0 && code < entries; }

// House numbers are stored as three digits with leading zeros; "000" means no number.
std::string_view StripLeadingZeros(std::string_view house) {
    std::size_t i = 0;
    while (i < house.size() && house[i] == '0') ++i;
    return house.substr(i);
}

struct StreetEntry {
    std::string_view STREETNAME;
    std::uint8_t TypeCode = 0;
};

struct OrgEntry {
    std::string_view NAMEORG;
    int StreetCode = 0;
    std::string_view NDOM;  // the three characters as read, zeros included
    std::string_view IDOM, KORP, NKV, TOWN;
    bool present = false;   // an ORG record filled this entry
};

// The load-time tables; they live only while the loader runs.
struct LoadTables {
    std::array<std::string_view, kTypeEntries> TypeTable{};
    std::array<std::string_view, kTownEntries> TownTable{};
    std::array<StreetEntry, kStreetEntries> StreetTable{};
    std::array<OrgEntry, kOrgEntries> OrgTable{};

    std::string_view town(int code) const {
        return inRange(code, kTownEntries) ? TownTable[code] : std::string_view();
    }
    std::string_view street(int code) const {
        return inRange(code, kStreetEntries) ? StreetTable[code].STREETNAME : std::string_view();
    }
};

void decodeTowns(std::string_view bytes, LoadTables& t, CollatedList& towns) {
    Reader in(bytes);
    while (!in.atEnd()) {
        int code;
        std::string_view name;
        if (!in.digits(4, code) || !in.text(name)) return;
        if (inRange(code, kTownEntries)) t.TownTable[code] = name;
        towns.add(name);
    }
}

void decodeTypes(std::string_view bytes, LoadTables& t) {
    Reader in(bytes);
    while (!in.atEnd()) {
        int code;
        std::string_view text;
        if (!in.digits(2, code) || !in.text(text)) return;
        if (inRange(code, kTypeEntries)) t.TypeTable[code] = text;
    }
}

void decodeStreets(std::string_view bytes, LoadTables& t, TextArena& arena,
                   CollatedList& streets) {
    Reader in(bytes);
    while (!in.atEnd()) {
        int code, type;
        std::string_view name;
        if (!in.digits(4, code) || !in.text(name) || !in.digits(2, type)) return;
        // The street text is the type text, one space and the name, or the name alone
        // when the type has no text ("00" has none).
        const std::string_view typeText =
            inRange(type, kTypeEntries) ? t.TypeTable[type] : std::string_view();
        const std::string_view composed =
            typeText.empty() ? name : arena.store(typeText, " ", name);
        if (inRange(code, kStreetEntries)) {
            // A later record with the same code replaces the earlier one completely.
            t.StreetTable[code].STREETNAME = composed;
            t.StreetTable[code].TypeCode = static_cast<std::uint8_t>(type < 0 ? 0 : type);
        }
        if (!composed.empty()) streets.add(composed);
    }
}

void decodeMainData(std::string_view bytes, const LoadTables& t, std::vector<TKVBase>& kv) {
    Reader in(bytes);
    for (std::size_t r = 0; r < kv.size() && !in.atEnd(); ++r) {
        TKVBase& rec = kv[r];
        int street, town;
        std::string_view house;
        if (!in.text(rec.FAM) || !in.byte(rec.I) || !in.byte(rec.O) || !in.digits(4, street) ||
            !in.bytes(3, house) || !in.text(rec.IDOM) || !in.text(rec.KORP) ||
            !in.text(rec.NKV) || !in.text(rec.TEL) || !in.digits(4, town)) {
            rec = TKVBase{};
            return;
        }
        rec.STREETNAME = t.street(street);
        rec.NDOM = StripLeadingZeros(house);
        rec.TOWN = t.town(town);
    }
}

void decodeOrg(std::string_view bytes, LoadTables& t) {
    Reader in(bytes);
    while (!in.atEnd()) {
        int id, town;
        OrgEntry e;
        if (!in.u16(id) || !in.text(e.NAMEORG) || !in.u16(e.StreetCode) || !in.bytes(3, e.NDOM) ||
            !in.text(e.IDOM) || !in.text(e.KORP) || !in.text(e.NKV) || !in.u16(town))
            return;
        e.TOWN = t.town(town);
        e.present = true;
        if (inRange(id, kOrgEntries)) t.OrgTable[id] = e;  // a later record replaces it
    }
}

void decodeOtdel(std::string_view bytes, const LoadTables& t, std::vector<TORGBase>& org) {
    Reader in(bytes);
    for (std::size_t r = 0; r < org.size() && !in.atEnd(); ++r) {
        TORGBase& line = org[r];
        int id;
        if (!in.text(line.TEL) || !in.u16(id) || !in.text(line.OTDELNAME)) {
            line = TORGBase{};
            return;
        }
        // A line whose organization has no ORG record keeps only its phone and department.
        if (inRange(id, kOrgEntries) && t.OrgTable[id].present) {
            const OrgEntry& o = t.OrgTable[id];
            line.NAMEORG = o.NAMEORG;
            line.STREETNAME = t.street(o.StreetCode);
            line.NDOM = StripLeadingZeros(o.NDOM);
            line.IDOM = o.IDOM;
            line.KORP = o.KORP;
            line.NKV = o.NKV;
            line.TOWN = o.TOWN;
        }
    }
}

}  // namespace

Directory::Directory() : KVBase(KVCount), ORGBase(ORGCount) {}

Directory LoadDataBase(const ResourceSet& resources, DamageReporter* damage) {
    Directory dir;
    dir.resources = resources;

    const auto MAINDATA = resources.find("MAINDATA");
    const auto TYPE = resources.find("TYPE");
    const auto TOWNS = resources.find("TOWNS");
    const auto STREET = resources.find("STREET");
    const auto ORG = resources.find("ORG");
    const auto OTDEL = resources.find("OTDEL");
    if ((!MAINDATA || !TYPE || !TOWNS || !STREET) && damage) damage->reportDamage();

    // An absent resource decodes as empty. The order matters: STREET reads the types,
    // MAINDATA the streets and towns, ORG the towns, OTDEL the organizations and streets.
    auto tables = std::make_unique<LoadTables>();
    CollatedList towns, streets;
    decodeTowns(TOWNS.value_or(""), *tables, towns);
    decodeTypes(TYPE.value_or(""), *tables);
    decodeStreets(STREET.value_or(""), *tables, dir.streetTexts, streets);
    decodeMainData(MAINDATA.value_or(""), *tables, dir.KVBase);
    decodeOrg(ORG.value_or(""), *tables);
    decodeOtdel(OTDEL.value_or(""), *tables, dir.ORGBase);

    dir.TownList = towns.take();
    dir.StreetList = streets.take();
    return dir;
}

}  // namespace dornvale
