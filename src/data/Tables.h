// The two directory tables: one record per residential subscriber, one per organization
// phone line. Every text is Windows-1251 exactly as stored in the resources.
//
// The tables are held by field (column), not by record: a scan that tests one field reads
// only that field's column, and the texts themselves stay where the resources hold them.
// Reading record r gives a TKVBase or TORGBase value whose fields view those bytes.
// Street and town texts are shared: a record holds the index of its street and town in the
// directory's tables of final street and town texts, and an organization line the index of
// its organization, whose name and address all its lines share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dornvale {

inline constexpr int KVCount = 64952;  // residential records in the shipped MAINDATA
inline constexpr int ORGCount = 9956;  // organization phone lines in the shipped OTDEL

// How many records the two tables hold. The data format fixes KVCount and ORGCount, and
// the program always loads those; larger tables exist to measure how the scans scale.
struct TableSizes {
    std::size_t kv = KVCount;
    std::size_t org = ORGCount;
};

struct TKVBase {
    std::string_view FAM;         // surname
    std::string_view STREETNAME;  // composed street text; empty when the code has no street
    std::string_view NDOM;        // house number without leading zeros; empty for "000"
    std::string_view IDOM;        // house index ("А", "/2")
    std::string_view KORP;        // building
    std::string_view NKV;         // apartment
    std::string_view TEL;         // 5 or 6 digits, no separators
    std::string_view TOWN;        // town name; empty when the code has no town
    char I = '\0';                // first-name initial; '\0' in a record nobody filled
    char O = '\0';                // patronymic initial
};

struct TORGBase {
    std::string_view NAMEORG;
    std::string_view STREETNAME;
    std::string_view OTDELNAME;  // department of this line; may be empty
    std::string_view NDOM;
    std::string_view IDOM;
    std::string_view KORP;
    std::string_view NKV;  // office or apartment
    std::string_view TEL;
    std::string_view TOWN;
};

// One text field of a whole table: for each record an offset into one block of bytes (a
// resource) and a length. Texts of a resource are at most 255 bytes long.
class TextColumn {
public:
    TextColumn(std::size_t records, std::string_view block)
        : base_(block.empty() ? "" : block.data()), offset_(records), length_(records) {}

    std::string_view operator[](std::size_t r) const { return {base_ + offset_[r], length_[r]}; }
    std::size_t maxLength() const { return maxLength_; }

    // `text` must lie inside the column's block.
    void set(std::size_t r, std::string_view text) {
        offset_[r] = static_cast<std::uint32_t>(text.data() - base_);
        length_[r] = static_cast<std::uint8_t>(text.size());
        if (text.size() > maxLength_) maxLength_ = text.size();
    }

private:
    const char* base_;
    std::vector<std::uint32_t> offset_;
    std::vector<std::uint8_t> length_;
    std::size_t maxLength_ = 0;
};

// The residential table: a fixed number of records (KVCount as loaded by the program), all
// texts from MAINDATA but the street and town.
class KVTable {
public:
    KVTable(std::size_t records, std::string_view maindata,
            std::span<const std::string_view> streets, std::span<const std::string_view> towns);

    std::size_t size() const { return street.size(); }
    TKVBase operator[](std::size_t r) const {
        return {FAM[r], streets_[street[r]], NDOM[r], IDOM[r], KORP[r], NKV[r],
                TEL[r], towns_[town[r]],     I[r],    O[r]};
    }

    TextColumn FAM, NDOM, IDOM, KORP, NKV, TEL;
    std::vector<char> I, O;
    std::vector<std::uint16_t> street;  // index into the directory's street texts
    std::vector<std::uint16_t> town;    // index into the directory's town names

private:
    std::span<const std::string_view> streets_, towns_;
};

// What all lines of one organization share.
struct TOrganization {
    std::string_view NAMEORG, STREETNAME, NDOM, IDOM, KORP, NKV, TOWN;
};

// The organization table: a fixed number of lines (ORGCount as loaded by the program); the
// department and phone from OTDEL, the rest from the line's organization.
class ORGTable {
public:
    ORGTable(std::size_t records, std::string_view otdel,
             std::span<const TOrganization> organizations);

    std::size_t size() const { return org.size(); }
    TORGBase operator[](std::size_t r) const {
        const TOrganization& o = organizations_[org[r]];
        return {o.NAMEORG, o.STREETNAME, OTDELNAME[r], o.NDOM, o.IDOM,
                o.KORP,    o.NKV,        TEL[r],       o.TOWN};
    }

    TextColumn OTDELNAME, TEL;
    std::vector<std::uint16_t> org;  // index into the directory's organizations

private:
    std::span<const TOrganization> organizations_;
};

}  // namespace dornvale
