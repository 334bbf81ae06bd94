/*
 * Builds the three reference tables TYPE, TOWNS and STREET into one Places value, together with
 * the code lists the subscriber and organization generators draw from. makePlaces runs makeTypes,
 * makeTowns and makeStreets in that order on one Rng, so reordering them changes every later
 * random draw. makeTowns chooses town codes first and then names them. makeStreets gives each
 * street code a role, a type and a name, lays the records out in file order, and derives the named
 * and cleared lists from the last record of each code. Both towns and streets let fitTotal swap
 * adjustable names until the name bytes reach a fixed total. All text is kept as Windows-1251
 * bytes through cp1251.
 */
#include "Places.h"

#include <algorithm>
#include <set>

#include "Figures.h"
#include "Fit.h"
#include "Names.h"
#include "Text.h"
#include "Words.h"

namespace dornvale::datagen {

namespace {

using namespace figures;

// One row of the street type table; a weight of 0 keeps the type out of usedTypes in makeStreets,
// so no street is ever given it.
struct TypeRow {
    int code;
    const char* text;
    Gender gender;
    // Relative weight in the WeightedPick that chooses types for typed codes once each used type
    // has been placed once.
    std::uint32_t weight;  // how often a street of the directory has this type
};

// Codes 09, 13 and 15 have a text but no street uses them; 18 is used but has no text.
constexpr TypeRow kTypeRows[] = {
    {1, "УЛ.", Gender::Feminine, 1150},    {2, "БУЛ.", Gender::Masculine, 14},
    {3, "ПРОС.", Gender::Masculine, 22},   {4, "ШОССЕ", Gender::Neuter, 14},
    {5, "ПЛОЩ.", Gender::Feminine, 14},    {6, "ПРОЕЗД", Gender::Masculine, 110},
    {7, "ПЕР.", Gender::Masculine, 380},   {8, "ТУП.", Gender::Masculine, 70},
    {9, "СКВЕР", Gender::Masculine, 0},    {10, "ОВРАГ", Gender::Masculine, 3},
    {11, "СПУСК", Gender::Masculine, 6},   {12, "ВАЛ", Gender::Masculine, 3},
    {13, "ЛИНИЯ", Gender::Feminine, 0},    {14, "СТ.", Gender::Feminine, 4},
    {15, "РАЗЪЕЗД", Gender::Masculine, 0}, {16, "ВЪЕЗД", Gender::Masculine, 5},
    {17, "М-РН", Gender::Masculine, 12},   {20, "Г.", Gender::Masculine, 0},
    {21, "ГП.", Gender::Masculine, 0},     {22, "ПГТ", Gender::Masculine, 0},
    {23, "СЕЛО", Gender::Neuter, 0},       {24, "ДЕР.", Gender::Feminine, 80},
    {25, "ПОС.", Gender::Masculine, 55},   {26, "ХУТ.", Gender::Masculine, 0},
    {27, "БАЗА", Gender::Feminine, 0},     {28, "САН.", Gender::Masculine, 0},
    {30, "П/О СВ.", Gender::Masculine, 0}, {31, "Р-Н", Gender::Masculine, 0},
    {35, "С-З", Gender::Masculine, 0},     {36, "К-З", Gender::Masculine, 0},
};

// Code 0 has no row in kTypeRows, so typeText returns an empty string and composed yields the name
// alone.
constexpr int kBareType = 0;
// Code 18 also has no row, so these streets show only their name, which StreetNames::untexted
// builds.
constexpr int kUntextedType = 18;
// Cap in bytes on every generated street name; exactly one typed street gets a name of exactly
// this length.
constexpr std::size_t kLongestStreetName = 22;

// Linear search of kTypeRows; throws for codes without a row such as 0 or 18, which is why only
// codes from usedTypes reach it through StreetNames::typed.
const TypeRow& typeRow(int code) {
    for (const TypeRow& row : kTypeRows)
        if (row.code == code) return row;
    throw GenerationError("unknown street type");
}

// Every row becomes a TYPE record, including those with weight 0, so the table lists types no
// street uses.
std::vector<TypeRecord> makeTypes() {
    std::vector<TypeRecord> types;
    for (const TypeRow& row : kTypeRows) types.push_back({row.code, cp1251(row.text)});
    // Windows-1251 puts А..Я in alphabetical order, so byte order is alphabetical here.
    std::sort(types.begin(), types.end(),
              [](const TypeRecord& a, const TypeRecord& b) { return a.text < b.text; });
    return types;
}

// ---------------------------------------------------------------------------------------
// Towns

void makeTowns(Rng& rng, Places& places) {
    // The four fixed codes are always present; random codes in 1..kHighestTown-1 are added until
    // kTownsRecords distinct ones exist, and duplicates drawn by range are absorbed by the set,
    // which also keeps the codes ascending for file order.
    std::set<int> codes = {kPlaceholderTown, kLowestOrgTown, kCityTown, kHighestTown};
    while (codes.size() < static_cast<std::size_t>(kTownsRecords))
        codes.insert(rng.range(1, kHighestTown - 1));
    std::set<int> orgOnly;
    // Codes above kLowestOrgTown that TOWNS does not define; a draw that hits a defined code is
    // simply retried.
    while (orgOnly.size() < static_cast<std::size_t>(kOrgOnlyTownCodes)) {
        const int code = rng.range(kLowestOrgTown + 1, kHighestTown - 1);
        if (!codes.count(code)) orgOnly.insert(code);
    }
    places.orgOnlyTowns.assign(orgOnly.begin(), orgOnly.end());

    const std::string placeholder = cp1251("НЕТ В СПРАВ.");
    const std::string city = cp1251("ДОРНВЕЙЛ");
    // Every name handed out so far; all names stay distinct except the twin names, which are given
    // out twice on purpose.
    std::set<std::string> used = {placeholder, city};
    // Each sampled twin name is later given to two different town codes.
    std::vector<std::string> twins = rng.sample(cp1251List(words::kTwinVillages), kTwinTownNames);
    used.insert(twins.begin(), twins.end());

    // Collects names of exactly the requested byte length from both village lists that are not yet
    // used, and throws if there is none.
    auto unusedOfLength = [&](std::size_t length) {
        std::vector<std::string> fits;
        for (const auto* list : {&villageNames(), &villageVariants()})
            for (const std::string& name : *list)
                if (name.size() == length && !used.count(name)) fits.push_back(name);
        if (fits.empty())
            throw GenerationError("no village name of the shortest or longest length");
        return rng.pick(fits);
    };
    // The 4-byte and 18-byte names are drawn before the free names so the free names cannot take
    // them.
    const std::string shortest = unusedOfLength(4);
    used.insert(shortest);
    const std::string longest = unusedOfLength(18);
    used.insert(longest);

    // The free names: distinct, neither twins nor the two extremes.
    const std::size_t freeCount = codes.size() - 2 - 2 * twins.size() - 2;
    // The free count is the codes minus placeholder and city, minus two codes per twin name, minus
    // the shortest and longest; for example 60 codes and 3 twins leave 60 - 2 - 6 - 2 = 50 free
    // names.
    std::vector<std::string> free;
    // Retries until pickVillage yields a name not already in used.
    while (free.size() < freeCount) {
        const std::string& name = pickVillage(rng);
        if (used.insert(name).second) free.push_back(name);
    }

    // Sum of name bytes over all TOWNS records; twin names are counted twice because they appear
    // in two records.
    long total =
        static_cast<long>(placeholder.size() + city.size() + shortest.size() + longest.size());
    for (const std::string& name : twins) total += 2 * static_cast<long>(name.size());
    for (const std::string& name : free) total += static_cast<long>(name.size());
    // The target is kTownsBytes less five bytes per record, which the names must make up; only
    // free names may be replaced, the generator rejects used names, and the applier moves the
    // replaced name out of used so it can be drawn again.
    fitTotal(
        rng, "TOWNS", free.size(), total, kTownsBytes - 5L * kTownsRecords,
        [&](std::size_t i) { return static_cast<long>(free[i].size()); },
        [&](std::size_t, std::string& text) {
            text = pickVillage(rng);
            return !used.count(text);
        },
        [&](std::size_t i, std::string text) {
            used.erase(free[i]);
            used.insert(text);
            free[i] = std::move(text);
            return true;
        });

    // One name per code other than placeholder and city; shuffling scatters the twins and the two
    // fixed-length names over random codes.
    std::vector<std::string> names = free;
    names.push_back(shortest);
    names.push_back(longest);
    for (const std::string& name : twins) {
        names.push_back(name);
        names.push_back(name);
    }
    rng.shuffle(names);
    std::size_t next = 0;
    // Codes ascend, so towns come out in file order; the placeholder and city codes take their
    // fixed names without consuming an entry of names.
    for (const int code : codes) {
        std::string name = code == kPlaceholderTown ? placeholder
                           : code == kCityTown      ? city
                                                    : names[next++];
        places.towns.push_back({code, name});
        places.townNames[code] = name;
        // villageTowns gets every code except the two fixed ones, matching the order of towns.
        if (code != kPlaceholderTown && code != kCityTown) places.villageTowns.push_back(code);
    }
}

// ---------------------------------------------------------------------------------------
// Streets

class StreetNames {
public:
    // Encodes each word list once; people_ takes the genitive form of each surname, skipping
    // surnames whose genitive is empty.
    StreetNames()
        : stems_(cp1251List(words::kAdjectiveStems)),
          fixed_(cp1251List(words::kFixedStreetNames)),
          titles_(cp1251List(words::kTitles)),
          anniversaries_(cp1251List(words::kAnniversaries)),
          territories_(cp1251List(words::kTerritories)),
          brands_(cp1251List(words::kBrandWords)),
          dates_(cp1251List(words::kDates)) {
        for (const Surname& s : surnames())
            if (!s.genitive.empty()) people_.push_back(s.genitive);
    }

    // A name for a street of a type that has a text.
    std::string typed(Rng& rng, int type) const {
        // Types 24 and 25 take a plain village name instead of the mixes below.
        if (type == 24 || type == 25) return pickVillage(rng);
        const Gender gender = typeRow(type).gender;
        // Kinds 0..41 give a person (42 percent), 42..76 an adjective (35), 77..91 a fixed name
        // (15), 92..94 a date (3) and 95..99 an anniversary (5).
        const int kind = rng.range(0, 99);
        if (kind < 42) {
            std::string name = rng.pick(people_);
            if (rng.chance(1, 10)) name = rng.pick(titles_) + " " + name;
            return name;
        }
        if (kind < 77) {
            std::string name = adjective(rng.pick(stems_), gender);
            // A 15 percent share of adjective names get an ordinal prefix from 1 to 5 whose ending
            // follows the type's gender.
            if (rng.chance(15, 100)) {
                const char* ending = gender == Gender::Feminine    ? "-Я "
                                     : gender == Gender::Masculine ? "-Й "
                                                                   : "-Е ";
                name = std::to_string(rng.range(1, 5)) + cp1251(ending) + name;
            }
            return name;
        }
        if (kind < 92) return rng.pick(fixed_);
        if (kind < 95) return rng.pick(dates_);
        // Years run 30, 40, ... 80.
        const int years = 10 * rng.range(3, 8);
        return std::to_string(years) + cp1251(" ЛЕТ ") + rng.pick(anniversaries_);
    }

    // A street without a type: a quarter, a garden partnership, a territory.
    std::string bare(Rng& rng) const {
        // Drawn before the switch, so a draw is consumed even in cases that do not use it; only
        // cases 0 and 3 use it.
        const std::string number = std::to_string(rng.range(1, 40));
        // Ten equally likely cases; the default covers 9.
        switch (rng.range(0, 9)) {
            case 0:
                return cp1251("КВАРТАЛ ") + number;
            case 1:
                return cp1251("ПРОМЗОНА ") + std::to_string(rng.range(1, 6));
            case 2:
                return cp1251("ВОЕННЫЙ ГОРОДОК ") + std::to_string(rng.range(1, 9));
            case 3:
                return cp1251("ОБЩЕЖИТИЕ ") + number;
            case 4:
                return cp1251("СНТ ") + rng.pick(brands_);
            case 5:
                return cp1251("САДОВОДСТВО ") + rng.pick(brands_);
            case 6:
                return cp1251("КОРДОН ") + rng.pick(villageNames());
            case 7:
                return cp1251("ТЕРРИТОРИЯ ") + rng.pick(territories_);
            case 8:
                return cp1251("ОТДЕЛЕНИЕ ") + std::to_string(rng.range(1, 6)) + cp1251(" СОВХОЗА");
            default:
                return cp1251("ДАЧИ ") + rng.pick(villageNames());
        }
    }

    // A street whose type code has no text: the name alone, as an adjective.
    std::string untexted(Rng& rng) const { return adjective(rng.pick(stems_), Gender::Masculine); }

private:
    // people_ is filled in the constructor body; the other lists come straight from the encoded
    // word lists.
    std::vector<std::string> stems_, fixed_, titles_, anniversaries_, territories_, brands_, dates_,
        people_;
};

// Empty for codes without a row, which are 0 and 18.
std::string typeText(int type) {
    for (const TypeRow& row : kTypeRows)
        if (row.code == type) return cp1251(row.text);
    return {};
}

// The street text a record gives: the type's text, a space and the name, or the name alone.
std::string composed(const std::string& name, int type) {
    // Type 0 with name X gives X; a type with text gives its text, a space and X, so equal names
    // under different types are different street texts in usedTexts.
    const std::string text = typeText(type);
    return text.empty() ? name : text + " " + name;
}

// Chooses which codes stay undefined, gives each defined code a role, a type and a unique composed
// text, adjusts the byte total, and writes records in file order before deriving what subscribers
// may use.
void makeStreets(Rng& rng, Places& places) {
    // Reserved codes are kept out of both the holes and the ordinary roles.
    const std::set<int> cleared(std::begin(kClearedStreets), std::end(kClearedStreets));
    std::set<int> reserved = {kPlaceholderStreet, kRenamedStreet, kHighestOrgStreet,
                              kHighestResidentStreet, kHighestStreet};
    reserved.insert(cleared.begin(), cleared.end());

    // Removing kHighestStreet - kDistinctStreetCodes holes from 1..kHighestStreet leaves exactly
    // kDistinctStreetCodes defined codes; 1 and kHighestStreet are never candidates.
    std::vector<int> holeCandidates;
    for (int code = 2; code < kHighestStreet; ++code)
        if (!reserved.count(code)) holeCandidates.push_back(code);
    const auto holes = rng.sample(holeCandidates, kHighestStreet - kDistinctStreetCodes);
    const std::set<int> holeSet(holes.begin(), holes.end());
    places.undefinedStreets.assign(holeSet.begin(), holeSet.end());

    // Roles of the ordinary codes.
    std::vector<int> ordinary;
    for (int code = 1; code <= kHighestStreet; ++code)
        if (!holeSet.count(code) && !reserved.count(code)) ordinary.push_back(code);
    // After the shuffle, consecutive slices of ordinary become twins, blanks, bares, untexted and
    // then typed codes, so the roles never overlap.
    rng.shuffle(ordinary);
    // The repeated codes also include the cleared codes plus the placeholder and renamed codes,
    // which get several records too; the twins make up the rest.
    const int repeatedTwins = kRepeatedStreetCodes - 2 - static_cast<int>(cleared.size());
    // Cleared codes also end with an empty text, so blanks supply only the remainder of
    // kEmptyStreetNames.
    const int blankOnly = kEmptyStreetNames - static_cast<int>(cleared.size());
    // Bare-typed records are the placeholder records, the empty ones and these named bare streets.
    const int bareNamed = kBareStreets - kPlaceholderStreetRecords - kEmptyStreetNames;
    std::set<int> twins, blanks, bares, untexted;
    std::size_t at = 0;
    for (int i = 0; i < repeatedTwins; ++i) twins.insert(ordinary[at++]);
    for (int i = 0; i < blankOnly; ++i) blanks.insert(ordinary[at++]);
    for (int i = 0; i < bareNamed; ++i) bares.insert(ordinary[at++]);
    for (int i = 0; i < kType18Streets; ++i) untexted.insert(ordinary[at++]);
    // Typed codes are the ordinary rest plus the three highest reserved codes, the twins and the
    // cleared codes, all of which get a type with text.
    std::vector<int> typedCodes(ordinary.begin() + static_cast<long>(at), ordinary.end());
    typedCodes.push_back(kHighestOrgStreet);
    typedCodes.push_back(kHighestResidentStreet);
    typedCodes.push_back(kHighestStreet);
    typedCodes.insert(typedCodes.end(), twins.begin(), twins.end());
    typedCodes.insert(typedCodes.end(), cleared.begin(), cleared.end());

    // Types of the typed codes: every used type at least once, the rest by weight.
    std::vector<int> usedTypes;
    std::vector<std::uint32_t> weights;
    for (const TypeRow& row : kTypeRows)
        if (row.weight > 0) {
            usedTypes.push_back(row.code);
            weights.push_back(row.weight);
        }
    // The first usedTypes.size() codes after the shuffle take each used type once, which
    // guarantees every weighted type appears; later codes draw by weight.
    const WeightedPick typePick(weights);
    std::map<int, int> typeOf;
    rng.shuffle(typedCodes);
    for (std::size_t i = 0; i < typedCodes.size(); ++i)
        typeOf[typedCodes[i]] = i < usedTypes.size() ? usedTypes[i] : usedTypes[typePick(rng)];

    const StreetNames names;
    const std::string placeholder = cp1251("ПУСТОЙ СПРАВОЧНИК");
    const std::string oldName = cp1251("КОЛЬЦОВА");
    const std::string newName = cp1251("ТОЛСТОГО");
    // Holds composed texts, seeded with the placeholder and both names of the renamed street under
    // type 1 so no generated street repeats them.
    std::set<std::string> usedTexts = {placeholder, composed(oldName, 1), composed(newName, 1)};

    // Up to 200000 draws; wantLength 0 accepts any length up to the cap, otherwise only that exact
    // length.
    auto freshTyped = [&](int type, std::size_t wantLength) {
        for (int attempt = 0; attempt < 200000; ++attempt) {
            std::string name = names.typed(rng, type);
            if (name.size() > kLongestStreetName || (wantLength && name.size() != wantLength))
                continue;
            if (usedTexts.insert(composed(name, type)).second) return name;
        }
        throw GenerationError("the street names run out");
    };
    // Bare and untexted names are stored as they stand, since their types add no text.
    auto freshOther = [&](bool bare) {
        for (int attempt = 0; attempt < 100000; ++attempt) {
            std::string name = bare ? names.bare(rng) : names.untexted(rng);
            if (name.size() <= kLongestStreetName && usedTexts.insert(name).second) return name;
        }
        throw GenerationError("the bare street names run out");
    };

    // The first record of every defined code.
    std::map<int, StreetRecord> first;
    first[kPlaceholderStreet] = {kPlaceholderStreet, placeholder, kBareType};
    first[kRenamedStreet] = {kRenamedStreet, oldName, 1};
    // An empty name with the bare type gives an empty final text, putting these codes in
    // clearedStreets.
    for (const int code : blanks) first[code] = {code, "", kBareType};
    for (const int code : bares) first[code] = {code, freshOther(true), kBareType};
    for (const int code : untexted) first[code] = {code, freshOther(false), kUntextedType};
    // The longest name goes to an ordinary street of the most common type.
    bool longestPlaced = false;
    std::vector<int> adjustable;
    for (const int code : typedCodes) {
        const int type = typeOf[code];
        // Only the first type-1 code that is neither a twin nor cleared takes the 22-byte name;
        // adjustable excludes it, the twins and the cleared codes, so fitTotal never changes a
        // name that is repeated, later wiped, or of the required maximal length.
        const bool takesLongest =
            !longestPlaced && type == 1 && !twins.count(code) && !cleared.count(code);
        first[code] = {code, freshTyped(type, takesLongest ? kLongestStreetName : 0), type};
        longestPlaced = longestPlaced || takesLongest;
        if (!takesLongest && !twins.count(code) && !cleared.count(code)) adjustable.push_back(code);
    }

    // Later records: repeated twins, the renaming of 0706, a street renamed and then
    // cleared, and the six cleared codes.
    const int renamedTwice = rng.pick(std::vector<int>(cleared.begin(), cleared.end()));
    std::vector<StreetRecord> later;
    // A twin's later record is an exact copy of its first.
    for (const int code : twins) later.push_back(first[code]);
    later.push_back({kRenamedStreet, newName, 1});
    later.push_back({renamedTwice, freshTyped(typeOf[renamedTwice], 0), typeOf[renamedTwice]});
    rng.shuffle(later);
    std::vector<StreetRecord> clearing;
    for (const int code : cleared) clearing.push_back({code, "", kBareType});
    // Clearing records are appended after all later records, so each cleared code's last record is
    // empty.
    rng.shuffle(clearing);

    // Name bytes of every record: first records, later records and the extra placeholder copies;
    // clearing records add nothing.
    long total = 0;
    for (const auto& [code, record] : first) total += static_cast<long>(record.name.size());
    for (const StreetRecord& record : later) total += static_cast<long>(record.name.size());
    total += static_cast<long>(placeholder.size()) * (kPlaceholderStreetRecords - 1);

    // The target is kStreetBytes less seven bytes per record.
    fitTotal(
        rng, "STREET", adjustable.size(), total, kStreetBytes - 7L * kStreetRecords,
        [&](std::size_t i) { return static_cast<long>(first[adjustable[i]].name.size()); },
        [&](std::size_t i, std::string& text) {
            // Candidates keep the record's own type and the length cap; uniqueness is checked only
            // in the applier.
            text = names.typed(rng, first[adjustable[i]].type);
            return text.size() <= kLongestStreetName;
        },
        [&](std::size_t i, std::string text) {
            StreetRecord& record = first[adjustable[i]];
            // A candidate whose composed text is taken is refused, leaving the record unchanged.
            if (!usedTexts.insert(composed(text, record.type)).second) return false;
            usedTexts.erase(composed(record.name, record.type));
            record.name = std::move(text);
            return true;
        });

    // File order: the codes ascending, with the placeholder records of code 0001 scattered
    // among them, then the later records.
    std::vector<StreetRecord> records;
    // first is a map, so records come out in ascending code.
    for (const auto& [code, record] : first) records.push_back(record);
    for (int i = 1; i < kPlaceholderStreetRecords; ++i) {
        // Positions run from 1 to the current size, so a copy never precedes the first record and
        // may land at the end; size grows with each insertion.
        const auto position = static_cast<long>(rng.range(1, static_cast<int>(records.size())));
        records.insert(records.begin() + position, first[kPlaceholderStreet]);
    }
    records.insert(records.end(), later.begin(), later.end());
    records.insert(records.end(), clearing.begin(), clearing.end());
    places.streets = std::move(records);

    // What subscribers see: the text of each code's last record.
    std::map<int, std::string> finalText;
    // Later records overwrite earlier ones in the map, so finalText holds each code's last text.
    for (const StreetRecord& record : places.streets)
        finalText[record.code] = composed(record.name, record.type);
    // Empty final texts become cleared codes; non-empty ones are named unless they are the
    // placeholder or renamed code or lie above kHighestResidentStreet.
    for (const auto& [code, text] : finalText) {
        if (text.empty())
            places.clearedStreets.push_back(code);
        else if (code != kPlaceholderStreet && code != kRenamedStreet &&
                 code <= kHighestResidentStreet)
            places.namedStreets.push_back(code);
    }
}

}  // namespace

// Types, towns and streets are built in this fixed order; the streets do not read the towns.
Places makePlaces(Rng& rng) {
    Places places;
    places.types = makeTypes();
    makeTowns(rng, places);
    makeStreets(rng, places);
    return places;
}

}  // namespace dornvale::datagen
