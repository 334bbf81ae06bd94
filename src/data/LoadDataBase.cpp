#include "data/LoadDataBase.h"

#include <array>
#include <cstdint>
#include <optional>

#include "data/CollatedList.h"

namespace dornvale {
namespace {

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

bool inRange(int code, int entries) {
    return code >= 0 && code < entries;
}

// House numbers are stored as three digits with leading zeros; "000" means no number.
std::string_view StripLeadingZeros(std::string_view house) {
    std::size_t i = 0;
    while (i < house.size() && house[i] == '0') ++i;
    return house.substr(i);
}

std::string_view block(const std::optional<std::string_view>& resource) {
    return resource.value_or(std::string_view());
}

// Street-type texts by code; they live only while the loader runs.
using TypeTable = std::array<std::string_view, 101>;

void decodeTowns(std::string_view bytes, Directory& dir, CollatedList& towns) {
    Reader in(bytes);
    while (!in.atEnd()) {
        int code;
        std::string_view name;
        if (!in.digits(4, code) || !in.text(name)) return;
        if (inRange(code, kTownCodes)) dir.townNames[code] = name;
        towns.add(name);
    }
}

void decodeTypes(std::string_view bytes, TypeTable& types) {
    Reader in(bytes);
    while (!in.atEnd()) {
        int code;
        std::string_view text;
        if (!in.digits(2, code) || !in.text(text)) return;
        if (inRange(code, static_cast<int>(types.size()))) types[code] = text;
    }
}

void decodeStreets(std::string_view bytes, const TypeTable& types, Directory& dir,
                   CollatedList& streets) {
    // The list gets the street text of every record as it is read; the table only the text
    // of each code's last record, composed once all records are read, so that the composed
    // texts kept for the records are at most one per code.
    struct Last {
        std::string_view typeText, name;
    };
    std::vector<Last> last(kStreetCodes);
    std::string composed;
    Reader in(bytes);
    while (!in.atEnd()) {
        int code, type;
        std::string_view name;
        if (!in.digits(4, code) || !in.text(name) || !in.digits(2, type)) break;
        // The street text is the type text, one space and the name, or the name alone
        // when the type has no text ("00" has none).
        const std::string_view typeText =
            inRange(type, static_cast<int>(types.size())) ? types[type] : std::string_view();
        // A later record with the same code replaces the earlier one completely.
        if (inRange(code, kStreetCodes)) last[code] = {typeText, name};
        if (typeText.empty()) {
            if (!name.empty()) streets.add(name);
        } else {
            composed.assign(typeText).append(" ").append(name);
            streets.add(composed);
        }
    }
    for (int code = 0; code < kStreetCodes; ++code) {
        const auto& [typeText, name] = last[code];
        dir.streetNames[code] =
            typeText.empty() ? name : dir.streetTexts.store(typeText, " ", name);
    }
}

std::uint16_t streetIndex(int code) {
    return inRange(code, kStreetCodes) ? static_cast<std::uint16_t>(code) : kNoStreet;
}
std::uint16_t townIndex(int code) {
    return inRange(code, kTownCodes) ? static_cast<std::uint16_t>(code) : kNoTown;
}

void decodeMainData(std::string_view bytes, KVTable& kv) {
    Reader in(bytes);
    for (std::size_t r = 0; r < kv.size() && !in.atEnd(); ++r) {
        std::string_view fam, house, idom, korp, nkv, tel;
        char i, o;
        int street, town;
        if (!in.text(fam) || !in.byte(i) || !in.byte(o) || !in.digits(4, street) ||
            !in.bytes(3, house) || !in.text(idom) || !in.text(korp) || !in.text(nkv) ||
            !in.text(tel) || !in.digits(4, town))
            return;  // cut short: the record is dropped and the resource ends here
        kv.FAM.set(r, fam);
        kv.I[r] = i;
        kv.O[r] = o;
        kv.street[r] = streetIndex(street);
        kv.NDOM.set(r, StripLeadingZeros(house));
        kv.IDOM.set(r, idom);
        kv.KORP.set(r, korp);
        kv.NKV.set(r, nkv);
        kv.TEL.set(r, tel);
        kv.town[r] = townIndex(town);
    }
}

void decodeOrg(std::string_view bytes, Directory& dir) {
    Reader in(bytes);
    while (!in.atEnd()) {
        int id, street, town;
        std::string_view name, house, idom, korp, nkv;
        if (!in.u16(id) || !in.text(name) || !in.u16(street) || !in.bytes(3, house) ||
            !in.text(idom) || !in.text(korp) || !in.text(nkv) || !in.u16(town))
            return;
        // The street table is final by now (STREET is decoded before ORG), so the street
        // text can be looked up once per organization. A later record replaces the entry.
        if (inRange(id, kOrgIds))
            dir.organizations[id] = {
                name, dir.streetNames[streetIndex(street)], StripLeadingZeros(house), idom, korp,
                nkv,  dir.townNames[townIndex(town)]};
    }
}

void decodeOtdel(std::string_view bytes, ORGTable& org) {
    Reader in(bytes);
    for (std::size_t r = 0; r < org.size() && !in.atEnd(); ++r) {
        std::string_view tel, dept;
        int id;
        if (!in.text(tel) || !in.u16(id) || !in.text(dept)) return;
        org.TEL.set(r, tel);
        org.OTDELNAME.set(r, dept);
        // A line whose organization has no ORG record finds an empty entry: it keeps only
        // its phone and department.
        org.org[r] = inRange(id, kOrgIds) ? static_cast<std::uint16_t>(id) : kNoOrg;
    }
}

}  // namespace

KVTable::KVTable(std::size_t records, std::string_view maindata,
                 std::span<const std::string_view> streets, std::span<const std::string_view> towns)
    : FAM(records, maindata),
      NDOM(records, maindata),
      IDOM(records, maindata),
      KORP(records, maindata),
      NKV(records, maindata),
      TEL(records, maindata),
      I(records, '\0'),
      O(records, '\0'),
      street(records, kNoStreet),
      town(records, kNoTown),
      streets_(streets),
      towns_(towns) {}

ORGTable::ORGTable(std::size_t records, std::string_view otdel,
                   std::span<const TOrganization> organizations)
    : OTDELNAME(records, otdel),
      TEL(records, otdel),
      org(records, kNoOrg),
      organizations_(organizations) {}

Directory::Directory(const ResourceSet& set, TableSizes sizes)
    : resources(set),
      streetNames(kStreetCodes + 1),
      townNames(kTownCodes + 1),
      organizations(kOrgIds + 1),
      KVBase(sizes.kv, block(set.find("MAINDATA")), streetNames, townNames),
      ORGBase(sizes.org, block(set.find("OTDEL")), organizations) {}

Directory LoadDataBase(const ResourceSet& resources, DamageReporter* damage, TableSizes sizes) {
    const auto MAINDATA = resources.find("MAINDATA");
    const auto TYPE = resources.find("TYPE");
    const auto TOWNS = resources.find("TOWNS");
    const auto STREET = resources.find("STREET");
    const auto ORG = resources.find("ORG");
    const auto OTDEL = resources.find("OTDEL");
    if ((!MAINDATA || !TYPE || !TOWNS || !STREET) && damage) damage->reportDamage();

    // An absent resource decodes as empty. The order matters: STREET reads the types,
    // MAINDATA the streets and towns, ORG the streets and towns, OTDEL the organizations.
    Directory dir(resources, sizes);
    TypeTable types{};
    CollatedList towns, streets;
    decodeTowns(block(TOWNS), dir, towns);
    decodeTypes(block(TYPE), types);
    decodeStreets(block(STREET), types, dir, streets);
    decodeMainData(block(MAINDATA), dir.KVBase);
    decodeOrg(block(ORG), dir);
    decodeOtdel(block(OTDEL), dir.ORGBase);

    dir.TownList = towns.take();
    dir.StreetList = streets.take();
    return dir;
}

}  // namespace dornvale
