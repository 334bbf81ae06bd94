// The two directory tables: one record per residential subscriber, one per organization
// phone line. Every text is Windows-1251 exactly as stored in the resources; the fields are
// views into bytes that the owning Directory keeps alive (the resources themselves, or the
// composed street texts).
#pragma once

#include <string_view>

namespace dornvale {

inline constexpr int KVCount = 64952;  // residential records in the shipped MAINDATA
inline constexpr int ORGCount = 9956;  // organization phone lines in the shipped OTDEL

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

}  // namespace dornvale
