// The reference resources: street types (TYPE), towns (TOWNS) and streets (STREET), and
// what the subscriber generators need to know about them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Rng.h"

namespace dornvale::datagen {

struct TypeRecord {
    int code;
    std::string text;
};

struct TownRecord {
    int code;
    std::string name;
};

struct StreetRecord {
    int code;
    std::string name;
    int type;
};

struct Places {
    std::vector<TypeRecord> types;      // in file order: alphabetical by text
    std::vector<TownRecord> towns;      // in file order: ascending code
    std::vector<StreetRecord> streets;  // in file order

    std::map<int, std::string> townNames;
    std::vector<int> villageTowns;      // every town but the placeholder and the city
    std::vector<int> orgOnlyTowns;      // codes TOWNS does not define, for organizations
    std::vector<int> namedStreets;      // the last record gives a non-empty street text
    std::vector<int> clearedStreets;    // defined, but the last record leaves it empty
    std::vector<int> undefinedStreets;  // 2..2515 without any record
};

Places makePlaces(Rng& rng);

}  // namespace dornvale::datagen
