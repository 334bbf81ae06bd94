/*
 * Generates the kMaindataRecords subscriber records of MAINDATA from the Places lists and a shared
 * PhoneBook. Each person gets a surname, initials and town first; then streets, where a set of
 * subscribers with no usable street is fixed before the rest are spread over named streets by
 * weight. Houses, house index, building, apartment and phone follow, and a few rare values are
 * forced onto chosen subscribers. The taken flags mark subscribers already given a special role so
 * later samples skip them. fitTotal then redraws apartment numbers until the record bytes reach
 * kMaindataBytes, and the records are sorted by surname and initials.
 */
#include "Residents.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "Figures.h"
#include "Fit.h"
#include "Names.h"
#include "Text.h"
#include "Words.h"

namespace dornvale::datagen {

namespace {

using namespace figures;

// Houses of the city are mostly short rows; one street in fifteen is a long avenue.
constexpr int kLongestStreetHouse = 359;
constexpr int kFlatsPercent = 88;  // city subscribers who live in an apartment building

// A fresh Rng seeded by the key gives a repeatable hash without advancing the main generator.
std::uint64_t mix(std::uint64_t key) {
    Rng hash(key);
    return hash.next();
}

// How many apartments the building at (street, house) has: the same for every subscriber
// of the building.
int flatsIn(int street, int house) {
    // Keyed on street*1000+house, so every subscriber of one building sees the same count, from 20
    // to 299.
    return 20 + static_cast<int>(mix(static_cast<std::uint64_t>(street) * 1000u +
                                     static_cast<std::uint64_t>(house)) %
                                 280);
}

std::string apartment(Rng& rng, const Resident& r) {
    // About one apartment in 300 gets a letter suffix.
    std::string number = std::to_string(rng.range(1, flatsIn(r.street, r.house)));
    if (number.size() <= 3 && rng.chance(1, 300)) number += cp1251("А");
    return number;
}

std::string houseIndex(Rng& rng) {
    // Branches give 45, 20, 7 and 3 percent for the four letters, 18 percent for a slash number
    // and 7 percent for a letter with a slash number.
    const int kind = rng.range(0, 99);
    if (kind < 45) return cp1251("А");
    if (kind < 65) return cp1251("Б");
    if (kind < 72) return cp1251("В");
    if (kind < 75) return cp1251("Г");
    if (kind < 93) return "/" + std::to_string(rng.range(1, 40));
    const std::string letter = cp1251(rng.chance(2, 3) ? "А" : "Б");
    return letter + "/" + std::to_string(rng.range(1, 30));
}

std::string building(Rng& rng) {
    // Repeated entries act as weights: the first three entries make up three of sixteen picks.
    static const std::vector<std::string> kinds = cp1251List("1|1|1|2|2|2|3|3|4|5|А|А|Б|В|10|12");
    return rng.pick(kinds);
}

char pickInitial(Rng& rng, const std::string& letters) {
    // Each initial is one byte of the encoded string.
    return letters[rng.index(letters.size())];
}

std::vector<std::size_t> indicesWhere(const std::vector<Resident>& people,
                                      const std::vector<bool>& taken, auto predicate) {
    // Indices not yet taken that match the predicate; callers wanting everyone pass a fresh
    // all-false vector.
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < people.size(); ++k)
        if (!taken[k] && predicate(people[k])) out.push_back(k);
    return out;
}

}  // namespace

long recordBytes(const Resident& r) {
    // Eighteen fixed bytes plus the variable text fields.
    return 18 + static_cast<long>(r.fam.size() + r.idom.size() + r.korp.size() + r.nkv.size() +
                                  r.tel.size());
}

std::vector<Resident> makeResidents(Rng& rng, const Places& places, PhoneBook& phones) {
    std::vector<Resident> people(static_cast<std::size_t>(kMaindataRecords));

    // Who and where.
    const auto& names = surnames();
    std::vector<std::uint32_t> nameWeights;
    for (std::size_t k = 0; k < names.size(); ++k)
        nameWeights.push_back(static_cast<std::uint32_t>(1'000'000 / (k + 12)));
    const WeightedPick namePick(nameWeights);
    std::vector<std::uint32_t> villageWeights;
    for (std::size_t k = 0; k < places.villageTowns.size(); ++k) {
        const auto size = static_cast<std::uint32_t>(rng.range(2, 9));
        // Village weights are squares of 2..9, from 4 to 81.
        villageWeights.push_back(size * size);
    }
    const WeightedPick villagePick(villageWeights);
    const std::string male = cp1251(words::kMaleInitials);
    const std::string female = cp1251(words::kFemaleInitials);
    const std::string patronymic = cp1251(words::kPatronymicInitials);

    for (Resident& r : people) {
        const int where = rng.range(0, 9999);
        // Draws 0..3 give the placeholder town, 4..8599 the city and the remaining 14 percent a
        // village.
        r.town = where < 4      ? kPlaceholderTown
                 : where < 8600 ? kCityTown
                                : places.villageTowns[villagePick(rng)];
        const bool woman = rng.chance(53, 100);
        const Surname& s = names[namePick(rng)];
        r.fam = woman ? s.female : s.male;
        r.i = pickInitial(rng, woman ? female : male);
        r.o = pickInitial(rng, patronymic);
    }
    // Two fixed surnames are set on the first two records before sorting moves them.
    people[0].fam = cp1251("ЛИ");
    people[1].fam = cp1251("МАЛОЯРОСЛАВЦЕВА");

    // Streets: first the subscribers whose street text is empty, then the rest by how
    // long each street is.
    std::vector<bool> taken(people.size(), false);
    auto isVillage = [](const Resident& r) {
        return r.town != kCityTown && r.town != kPlaceholderTown;
    };
    // The placeholder town counts as city here, so its subscribers get city streets and city
    // phones.
    auto isCity = [&](const Resident& r) { return !isVillage(r); };
    constexpr std::size_t kVillagesWithoutStreet = 520;
    constexpr std::size_t kCityOnCodeZero = 30;
    constexpr std::size_t kCityOnUndefined = 280;
    const auto villageNoStreet =
        rng.sample(indicesWhere(people, taken, isVillage), kVillagesWithoutStreet);
    for (const std::size_t k : villageNoStreet) taken[k] = true;
    // City subscribers without a street: the first 30 sampled get code 0, the next 280 an
    // undefined code and the rest a cleared code; the 520 villagers are given no street here.
    const auto cityNoStreet = rng.sample(indicesWhere(people, taken, isCity),
                                         kResidentsWithoutStreet - kVillagesWithoutStreet);
    for (std::size_t n = 0; n < cityNoStreet.size(); ++n) {
        Resident& r = people[cityNoStreet[n]];
        taken[cityNoStreet[n]] = true;
        r.street = n < kCityOnCodeZero                      ? 0
                   : n < kCityOnCodeZero + kCityOnUndefined ? rng.pick(places.undefinedStreets)
                                                            : rng.pick(places.clearedStreets);
    }
    // Snapshot taken before taken gains the renamed and highest-house roles.
    const std::vector<bool> noStreet = taken;

    std::vector<std::uint32_t> streetWeights;
    std::map<int, int> longestHouse;
    for (const int code : places.namedStreets) {
        const bool avenue = rng.chance(1, 15);
        const int width = rng.range(0, 11);
        const int depth = rng.range(0, 11);
        // Weight 1 + width*depth, from 1 to 122, plus 120 for an avenue; avenues reach house
        // 150..359, other streets 8..97.
        streetWeights.push_back(static_cast<std::uint32_t>(1 + width * depth + (avenue ? 120 : 0)));
        longestHouse[code] = avenue ? rng.range(150, kLongestStreetHouse) : rng.range(8, 97);
    }
    const WeightedPick streetPick(streetWeights);
    for (std::size_t k = 0; k < people.size(); ++k)
        if (!noStreet[k]) {
            int code = places.namedStreets[streetPick(rng)];
            // kHighestResidentStreet is redirected so only the one subscriber chosen below gets
            // that code.
            if (code == kHighestResidentStreet) code = places.namedStreets.front();
            people[k].street = code;
        }
    auto onNamedStreet = [&](const Resident& r) {
        return isCity(r) && longestHouse.count(r.street);
    };
    for (const std::size_t k :
         rng.sample(indicesWhere(people, taken, onNamedStreet), kRenamedStreetResidents + 1)) {
        people[k].street = kRenamedStreet;
        taken[k] = true;
    }
    // One of the eleven goes to the highest street code instead.
    for (std::size_t k = 0; k < people.size(); ++k)
        if (taken[k] && !noStreet[k] && people[k].street == kRenamedStreet) {
            people[k].street = kHighestResidentStreet;
            break;
        }

    // Houses.
    for (Resident& r : people) {
        const auto found = longestHouse.find(r.street);
        // The house ceiling is 60 in villages, the street's longest house on a named street,
        // otherwise 80, capped at 359.
        const int longest = isVillage(r) ? 60 : found != longestHouse.end() ? found->second : 80;
        r.house = rng.range(1, std::min(longest, kLongestStreetHouse));
    }
    // Marked taken so this subscriber cannot lose the house in the sampling below.
    const auto highest = rng.pick(indicesWhere(people, taken, onNamedStreet));
    people[highest].house = kHighestResidentHouse;
    taken[highest] = true;
    constexpr std::size_t kNoHouseWithoutStreet = 150;
    {
        std::vector<std::size_t> withoutStreet;
        for (std::size_t k = 0; k < people.size(); ++k)
            if (noStreet[k]) withoutStreet.push_back(k);
        // 150 of the no-street subscribers lose their house; the rest of kResidentsWithoutHouse
        // comes from villagers on named streets who still have one.
        for (const std::size_t k : rng.sample(withoutStreet, kNoHouseWithoutStreet))
            people[k].house = 0;
    }
    auto villageWithStreet = [&](const Resident& r) {
        return isVillage(r) && r.house != 0 && longestHouse.count(r.street);
    };
    for (const std::size_t k : rng.sample(indicesWhere(people, taken, villageWithStreet),
                                          kResidentsWithoutHouse - kNoHouseWithoutStreet))
        people[k].house = 0;

    // Index, building, apartment, phone.
    std::vector<std::size_t> flats;
    for (std::size_t k = 0; k < people.size(); ++k) {
        Resident& r = people[k];
        // 3.5 percent of housed subscribers get an index.
        if (r.house != 0 && rng.chance(35, 1000)) r.idom = houseIndex(rng);
        // Apartments only in the city, on a named street with a house, 88 percent of the time;
        // flats records who has one for fitTotal.
        if (isCity(r) && r.house != 0 && longestHouse.count(r.street) &&
            rng.chance(kFlatsPercent, 100)) {
            flats.push_back(k);
            r.nkv = apartment(rng, r);
            if (rng.chance(5, 100)) r.korp = building(rng);
        }
        // Villagers draw from their town's exchange, everyone else gets a city number.
        r.tel = isVillage(r) ? phones.village(rng, r.town) : phones.city(rng);
    }
    // Every form of house index occurs at least once.
    {
        // Any housed subscriber may be chosen, overwriting an index drawn above.
        const auto shown = rng.sample(indicesWhere(people, std::vector<bool>(people.size()),
                                                   [](const Resident& r) { return r.house != 0; }),
                                      5);
        const auto forms = cp1251List("А|Б|/2|/17|А/12");
        for (std::size_t n = 0; n < forms.size(); ++n) people[shown[n]].idom = forms[n];
    }

    // Initials that are blank, a digit or a Latin letter.
    {
        // Distinct subscribers: the first kBlankPatronymicInitials get a blank patronymic, the
        // first kBlankFirstInitials of them also a blank first initial, and the last four a Latin
        // letter or digit.
        const auto odd = rng.sample(indicesWhere(people, std::vector<bool>(people.size()),
                                                 [](const Resident&) { return true; }),
                                    kBlankPatronymicInitials + 4);
        for (int n = 0; n < kBlankPatronymicInitials; ++n) {
            people[odd[static_cast<std::size_t>(n)]].o = ' ';
            if (n < kBlankFirstInitials) people[odd[static_cast<std::size_t>(n)]].i = ' ';
        }
        people[odd[kBlankPatronymicInitials]].i = 'A';
        people[odd[kBlankPatronymicInitials + 1]].o = '0';
        people[odd[kBlankPatronymicInitials + 2]].i = '3';
        people[odd[kBlankPatronymicInitials + 3]].o = 'C';
    }

    long total = 0;
    for (const Resident& r : people) total += recordBytes(r);
    // Only apartment numbers are redrawn; the generator accepts every draw because apartments need
    // not be unique.
    fitTotal(
        rng, "MAINDATA", flats.size(), total, kMaindataBytes,
        [&](std::size_t n) { return static_cast<long>(people[flats[n]].nkv.size()); },
        [&](std::size_t n, std::string& text) {
            text = apartment(rng, people[flats[n]]);
            return true;
        },
        [&](std::size_t n, std::string text) {
            people[flats[n]].nkv = std::move(text);
            return true;
        });

    auto key = [](const Resident& r) {
        return std::tie(r.fam, r.i, r.o, r.town, r.street, r.house, r.idom, r.korp, r.nkv, r.tel);
    };
    // Surnames in byte order; the rest only makes the order total. Initials compare as
    // unsigned bytes.
    std::sort(people.begin(), people.end(), [&](const Resident& a, const Resident& b) {
        if (a.fam != b.fam) return a.fam < b.fam;
        // Casting to unsigned char puts the encoded Cyrillic bytes above 127 after space, digits
        // and Latin letters, whatever the signedness of char.
        const auto ai = static_cast<unsigned char>(a.i), bi = static_cast<unsigned char>(b.i);
        if (ai != bi) return ai < bi;
        const auto ao = static_cast<unsigned char>(a.o), bo = static_cast<unsigned char>(b.o);
        if (ao != bo) return ao < bo;
        // The full key breaks ties, and since every phone number comes from the PhoneBook once, no
        // two records compare equal.
        return key(a) < key(b);
    });
    return people;
}

}  // namespace dornvale::datagen
