// The search query: one text per field a user can ask for. Windows-1251, as typed: any
// case, with or without the wildcards * and ?. An empty field sets no condition.
#pragma once

#include <string>

namespace dornvale {

struct TSearchDataBase {
    std::string FAM;        // residential only
    std::string OTDELNAME;  // organizations only
    std::string NAMEORG;    // organizations only
    std::string I;          // residential only: one character, or no condition
    std::string O;          // residential only
    std::string STREETNAME;
    std::string NDOM;
    std::string IDOM;
    std::string KORP;
    std::string NKV;
    std::string TEL;
    std::string TOWN;
};

}  // namespace dornvale
