// Decoding the six data resources into the directory tables, and the sorted town and
// street lists for the search dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ResourceSet.h"
#include "data/Tables.h"
#include "data/TextArena.h"

namespace dornvale {

// The message of a program whose essential resources are missing (UTF-8).
inline constexpr std::string_view kDamageCaption = "Ошибка";
inline constexpr std::string_view kDamageText =
    "Программа повреждена, возможно заражена вирусом! Переустановите приложение";

// What the loader needs of its surroundings when MAINDATA, TYPE, TOWNS or STREET is
// missing: the window closes the splash, shows the error dialog and asks the application
// to end; the CLI prints the message. Loading goes on with what exists either way.
class DamageReporter {
public:
    virtual ~DamageReporter() = default;
    virtual void reportDamage() = 0;
};

// Street codes 0..3000, town codes 0..4000 and organization ids 0..5674 have entries; a
// code outside its range, or not made of digits, looks up nothing. The entry after the last
// code is the empty one that such codes and unfilled records use.
inline constexpr int kStreetCodes = 3001;
inline constexpr int kTownCodes = 4001;
inline constexpr int kOrgIds = 5675;
inline constexpr std::uint16_t kNoStreet = kStreetCodes;
inline constexpr std::uint16_t kNoTown = kTownCodes;
inline constexpr std::uint16_t kNoOrg = kOrgIds;

// The loaded directory. The tables hold the records TableSizes gives (always KVCount and
// ORGCount in the program); records the resources did not fill stay empty. Only the loader writes
// it: everyone else holds it const (the window as a shared pointer to const), and it never changes
// after LoadDataBase returns.
//
// The tables view their siblings' storage: texts view the resources' bytes (static, or owned
// through shared pointers), the composed street texts live in arena chunks that never move,
// and the street, town and organization spans view vectors. A move keeps every one of these
// addresses (a moved vector keeps its buffer), which is why a Directory may be moved but
// never copied or assigned.
struct Directory {
    explicit Directory(const ResourceSet& resources, TableSizes sizes = {});
    Directory(Directory&&) = default;
    Directory& operator=(Directory&&) = delete;
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    ResourceSet resources;                      // the bytes the records view
    TextArena streetTexts;                      // composed street texts ("УЛ. " + name)
    std::vector<std::string_view> streetNames;  // final street text by code, then the empty one
    std::vector<std::string_view> townNames;    // town name by code, then the empty one
    std::vector<TOrganization> organizations;   // by id, then the empty one

    KVTable KVBase;
    ORGTable ORGBase;

    // Items of the search dialog's town and street boxes, in Russian collation order,
    // case ignored, each text once (the first of several equal ones). Windows-1251.
    std::vector<std::string> TownList;
    std::vector<std::string> StreetList;
};

// Decodes TOWNS, TYPE, STREET, MAINDATA, ORG and OTDEL in that order. Reports damage once
// (before decoding) when any of MAINDATA, TYPE, TOWNS or STREET is absent; an absent
// resource decodes as empty. Nothing in the bytes can make it read or write outside a
// buffer or a table. The tables hold `sizes` records; records beyond them are not read.
Directory LoadDataBase(const ResourceSet& resources, DamageReporter* damage, TableSizes sizes = {});

}  // namespace dornvale
