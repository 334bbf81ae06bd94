/*
 * Generates the directory's organizations and phone lines so that the counts, extremes and byte
 * totals of Figures.h come out exactly. makeOrganizations fills a vector of Draft records in fixed
 * steps: groups, ids, towns and kinds, streets, houses, unique names and line counts. It then
 * makes Line records with telephone numbers and department texts. Indices into drafts, such as the
 * seven special drafts, stay valid because the vector is not reordered until the final sort. Byte
 * totals are met through fitTotal, and only then are a few texts lower-cased or given a no-break
 * space, which changes no length.
 */
#include "Organizations.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "Departments.h"
#include "Figures.h"
#include "Fit.h"
#include "Names.h"
#include "Text.h"
#include "Words.h"

namespace dornvale::datagen {

namespace {

using namespace figures;

// Bounds on a name's byte length. Namer::name redraws until its result fits, and the fixed names
// ГАИ and the 63-byte one sit exactly on the bounds.
constexpr std::size_t kLongestName = 63;
constexpr std::size_t kShortestName = 3;
constexpr std::size_t kLongestDepartmentText = kLongestDepartment;

// Who an organization is while it is being made.
enum class Group {
    BrokenTown,   // id 877, town code 40004
    OrgOnlyTown,  // a town code that TOWNS does not define
    NoStreet,     // street code 0, undefined or cleared
    NoLines,      // no phone line at all
    Regular,
};

// An organization under construction. kind indexes kOrgKinds, and lines counts the Line records it
// will own, which begin at firstLine once they are made. fixedName keeps the name out of the name
// pass and the ORG fit.
struct Draft {
    Organization org;
    int kind = 0;
    Group group = Group::Regular;
    bool village = false;
    std::string villageName;
    int lines = 0;
    std::size_t firstLine = 0;
    bool fixedName = false;
};

// One phone line; draft is its organization's index in drafts. Until the department pass, only
// whether department is empty matters. fixed keeps the text out of the OTDEL fit and the no-break
// space.
struct Line {
    std::size_t draft;
    std::string tel;
    std::string department;
    bool fixed = false;
};

class Namer {
public:
    // Splits each kind's '|'-separated patterns once, so each draw only picks from ready lists.
    // Ten empty suffixes make a bare brand ten times as likely as each suffixed form.
    Namer() : brands_(cp1251List(words::kBrandWords)), kids_(cp1251List(words::kKidsWords)) {
        for (int k = 0; k < kOrgKindCount; ++k) {
            names_.push_back(cp1251List(kOrgKinds[k].names));
            departments_.push_back(cp1251List(kOrgKinds[k].departments));
        }
        qualifiers_ =
            cp1251List(", ФАКС| (ФАКС)|, КАБ. #|, КАБИНЕТ #|, 2 ЭТАЖ|, 3 ЭТАЖ| И ФАКС|-ФАКС");
        for (const auto* suffix :
             {"", "", "", "", "", "", "", "", "", "", "-СЕРВИС", " ПЛЮС", "-М"})
            brandSuffixes_.push_back(cp1251(suffix));
    }

    // Expands one pattern of the draft's kind and redraws the whole name until it is 3 to 63
    // bytes. '$' copies villageName, which is set only for village drafts.
    std::string name(Rng& rng, const Draft& d) const {
        const OrgKind& kind = kOrgKinds[d.kind];
        for (;;) {
            std::string out;
            for (const char c : rng.pick(names_[static_cast<std::size_t>(d.kind)])) {
                switch (c) {
                    case '#':
                        out += std::to_string(rng.range(1, kind.numbers));
                        break;
                    case '@': {
                        // One draw per statement: the order of draws is then fixed.
                        const std::string& brand = rng.pick(brands_);
                        out += '"' + brand + rng.pick(brandSuffixes_) + '"';
                    } break;
                    case '%':
                        out += '"' + rng.pick(kids_) + '"';
                        break;
                    case '$':
                        out += d.villageName;
                        break;
                    default:
                        out += c;
                }
            }
            if (out.size() >= kShortestName && out.size() <= kLongestName) return out;
        }
    }

    // Draws a department text of the kind, with '#' becoming 1..12. In 3 of 20 draws, a text not
    // ending in '*' gains a qualifier whose own '#' becomes 1..40. The whole text is redrawn until
    // it is at most 40 bytes.
    std::string department(Rng& rng, int kind) const {
        for (;;) {
            std::string out;
            for (const char c : rng.pick(departments_[static_cast<std::size_t>(kind)]))
                out += c == '#' ? std::to_string(rng.range(1, 12)) : std::string(1, c);
            // Where the line is, or that it takes faxes too.
            if (out.back() != '*' && rng.chance(3, 20)) {
                const std::string& more = rng.pick(qualifiers_);
                out += more.back() == '#'
                           ? more.substr(0, more.size() - 1) + std::to_string(rng.range(1, 40))
                           : more;
            }
            if (out.size() <= kLongestDepartmentText) return out;
        }
    }

private:
    std::vector<std::string> brands_, kids_, brandSuffixes_, qualifiers_;
    std::vector<std::vector<std::string>> names_, departments_;
};

// Of ten equal outcomes, 3 give А, 2 give Б, 4 give /1 to /25 and 1 gives А/1 to А/20.
std::string houseIndex(Rng& rng) {
    const int kind = rng.range(0, 9);
    if (kind < 5) return cp1251(kind < 3 ? "А" : "Б");
    if (kind < 9) return "/" + std::to_string(rng.range(1, 25));
    return cp1251("А/") + std::to_string(rng.range(1, 20));
}

// Lower-cases the Cyrillic letters of text[from, to) except the first one.
void capitalizeRange(std::string& text, std::size_t from, std::size_t to) {
    // Starting at from + 1 keeps the first letter as it was: ЛУЧ between quotes becomes Луч.
    for (std::size_t k = from + 1; k < to; ++k) text[k] = lowerCyrillic(text[k]);
}

bool hasLowerCyrillic(const std::string& text) {
    return std::any_of(text.begin(), text.end(), isLowerCyrillic);
}

std::vector<std::size_t> draftsWhere(const std::vector<Draft>& drafts, auto predicate) {
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < drafts.size(); ++k)
        if (predicate(drafts[k])) out.push_back(k);
    return out;
}

}  // namespace

// Size of one ORG record: 13 bytes plus the lengths of its four texts. Example: a 20-byte name
// with no index, building or office makes 33 bytes.
long recordBytes(const Organization& org) {
    return 13 + static_cast<long>(org.name.size() + org.idom.size() + org.korp.size() +
                                  org.office.size());
}

// Size of one OTDEL record; the OTDEL fit below sums the same formula inline.
long recordBytes(const PhoneLine& line) {
    return 4 + static_cast<long>(line.tel.size() + line.department.size());
}

Organizations makeOrganizations(Rng& rng, const Places& places, PhoneBook& phones) {
    const Namer namer;
    // One draft per ORG record.
    std::vector<Draft> drafts(static_cast<std::size_t>(kOrgRecords));

    // Groups, in this order: 877, the other organizations without a town, those without a
    // street, those without lines, the rest.
    {
        // Index 0 is the broken-town draft. The OrgOnlyTown loop starts at 1 because
        // kOrgsWithoutTown counts 877 too, giving 28. Then come 462 drafts without a street and 8
        // without lines; the other 2173 stay Regular.
        std::size_t at = 0;
        drafts[at++].group = Group::BrokenTown;
        for (int k = 1; k < kOrgsWithoutTown; ++k) drafts[at++].group = Group::OrgOnlyTown;
        for (int k = 0; k < kOrgsWithoutStreet; ++k) drafts[at++].group = Group::NoStreet;
        for (int k = 0; k < kOrgsWithoutLines; ++k) drafts[at++].group = Group::NoLines;
    }

    // Ids: 1 and 5674 among them, 877 for the organization whose town code is broken.
    {
        // The pool is 2..5673 without 877, so 1, 5674 and 877 cannot come up twice. 2669 sampled
        // ids plus 1 and 5674 give one id to each of drafts 1..2671, and the shuffle spreads the
        // two ends among them.
        std::vector<int> pool;
        for (int id = 2; id < kHighestOrgId; ++id)
            if (id != kBrokenTownOrgId) pool.push_back(id);
        std::vector<int> ids = rng.sample(pool, drafts.size() - 3);
        ids.push_back(1);
        ids.push_back(kHighestOrgId);
        rng.shuffle(ids);
        drafts[0].org.id = kBrokenTownOrgId;
        for (std::size_t k = 1; k < drafts.size(); ++k) drafts[k].org.id = ids[k - 1];
    }

    // Towns and kinds.
    std::vector<int> orgVillages;
    // Organizations use only village towns from code 30 up.
    for (const int code : places.villageTowns)
        if (code >= kLowestOrgTown) orgVillages.push_back(code);
    std::vector<std::uint32_t> cityWeights, villageWeights;
    for (int k = 0; k < kOrgKindCount; ++k) {
        cityWeights.push_back(kOrgKinds[k].cityWeight);
        villageWeights.push_back(kOrgKinds[k].villageWeight);
    }
    const WeightedPick cityKind(cityWeights), villageKind(villageWeights);
    constexpr int kVillagesWithoutStreet = 370;
    {
        std::size_t orgOnly = 0;
        int noStreet = 0;
        for (Draft& d : drafts) {
            switch (d.group) {
                case Group::BrokenTown:
                    d.org.town = kBrokenTown;
                    break;
                case Group::OrgOnlyTown:
                    d.village = true;
                    // Each code of places.orgOnlyTowns is used once, in order, before any is
                    // repeated at random.
                    d.org.town = orgOnly < places.orgOnlyTowns.size()
                                     ? places.orgOnlyTowns[orgOnly++]
                                     : rng.pick(places.orgOnlyTowns);
                    break;
                case Group::NoStreet:
                    // The first 370 drafts of the NoStreet group are villages; the remaining 92
                    // are in the city.
                    d.village = noStreet++ < kVillagesWithoutStreet;
                    break;
                case Group::NoLines:
                    d.village = rng.chance(3, 10);
                    break;
                case Group::Regular:
                    d.village = rng.chance(18, 100);
                    break;
            }
            if (d.group != Group::BrokenTown && d.group != Group::OrgOnlyTown)
                d.org.town = d.village ? rng.pick(orgVillages) : kCityTown;
            d.kind = static_cast<int>(d.village ? villageKind(rng) : cityKind(rng));
        }
        // The broken-town draft is not a village, so it drew a city kind above; that kind is
        // replaced here.
        drafts[0].kind = kHospitalKind;
        // The first regular village draft takes town 30, so the lowest organization town code
        // occurs.
        for (Draft& d : drafts)
            if (d.group == Group::Regular && d.village) {
                d.org.town = kLowestOrgTown;
                break;
            }
        for (Draft& d : drafts)
            if (d.village) {
                // A town code named in TOWNS lends its name; an undefined code gets an invented
                // village name.
                const auto found = places.townNames.find(d.org.town);
                d.villageName = found != places.townNames.end() ? found->second : pickVillage(rng);
            }
    }
    // A few regular city organizations that carry the extremes.
    const auto specials = rng.sample(
        draftsWhere(drafts, [](const Draft& d) { return d.group == Group::Regular && !d.village; }),
        7);
    // Seven regular city drafts that carry one extreme value or odd text each. Later steps set
    // those values on them and skip them where needed.
    const std::size_t shortestNamed = specials[0], longestNamed = specials[1],
                      highestStreet = specials[2], highestHouse = specials[3],
                      oddBuilding = specials[4], oddOffice = specials[5],
                      longestDepartment = specials[6];

    // Streets.
    {
        std::vector<int> named, undefined, cleared;
        // The strict bound keeps 2512 out of the named-street draws; highestStreet receives it
        // below.
        for (const int code : places.namedStreets)
            if (code < kHighestOrgStreet) named.push_back(code);
        for (const int code : places.undefinedStreets)
            if (code <= kHighestOrgStreet) undefined.push_back(code);
        for (const int code : places.clearedStreets)
            if (code <= kHighestOrgStreet) cleared.push_back(code);
        int cityNoStreet = 0;
        for (Draft& d : drafts) {
            if (d.group != Group::NoStreet) {
                d.org.street = rng.pick(named);
            } else if (!d.village) {
                // City drafts without a street: the first 20 get code 0, the next 50 an undefined
                // code, the remaining 22 a cleared one. Village drafts of the group get no street
                // code here.
                const int n = cityNoStreet++;
                d.org.street = n < 20 ? 0 : n < 70 ? rng.pick(undefined) : rng.pick(cleared);
            }
        }
        drafts[highestStreet].org.street = kHighestOrgStreet;
    }

    // Houses, index, building, office.
    for (Draft& d : drafts) {
        // Village houses run 1..60. City houses run 1..330 with chance 1 in 12, else 1..150, and
        // the chance is drawn only for city drafts.
        d.org.house = rng.range(1, d.village ? 60 : rng.chance(1, 12) ? 330 : 150);
        if (rng.chance(4, 100)) d.org.idom = houseIndex(rng);
        // 1 and 2 appear twice in the list, so each is twice as likely as 3, А, Б or 12.
        if (!d.village && rng.chance(4, 100)) d.org.korp = rng.pick(cp1251List("1|1|2|2|3|А|Б|12"));
        if (!d.village && rng.chance(12, 100)) d.org.office = std::to_string(rng.range(1, 450));
    }
    // These overwrite the drawn values; 8п and ком5 put a lower-case letter into a building and an
    // office.
    drafts[highestHouse].org.house = kHighestOrgHouse;
    drafts[oddBuilding].org.korp = cp1251("8п");
    drafts[oddOffice].org.office = cp1251("ком5");
    {
        // 700 houses become 0: 400 from NoStreet, 250 from the other villages and 50 from the
        // other city drafts. The three lists are disjoint and every drawn house was at least 1.
        constexpr std::size_t kFromNoStreet = 400, kFromVillages = 250;
        const auto inGroup =
            draftsWhere(drafts, [](const Draft& d) { return d.group == Group::NoStreet; });
        const auto villages = draftsWhere(
            drafts, [](const Draft& d) { return d.group != Group::NoStreet && d.village; });
        auto city = draftsWhere(
            drafts, [](const Draft& d) { return d.group != Group::NoStreet && !d.village; });
        // highestHouse is left out so its 343 survives.
        city.erase(std::remove(city.begin(), city.end(), highestHouse), city.end());
        for (const std::size_t k : rng.sample(inGroup, kFromNoStreet)) drafts[k].org.house = 0;
        for (const std::size_t k : rng.sample(villages, kFromVillages)) drafts[k].org.house = 0;
        for (const std::size_t k : rng.sample(
                 city, static_cast<std::size_t>(kOrgsWithoutHouse) - kFromNoStreet - kFromVillages))
            drafts[k].org.house = 0;
        // A house of 0 carries no index.
        for (Draft& d : drafts)
            if (d.org.house == 0) d.org.idom.clear();
    }

    // Names, each once.
    std::set<std::string> usedNames;
    // Sets a kind and name, marks the draft so the name pass and the ORG fit skip it, and reserves
    // the name.
    auto fix = [&](std::size_t k, int kind, const char* name) {
        drafts[k].kind = kind;
        drafts[k].org.name = cp1251(name);
        drafts[k].fixedName = true;
        usedNames.insert(drafts[k].org.name);
    };
    fix(0, kHospitalKind, "ЦЕНТРАЛЬНАЯ РАЙОННАЯ БОЛЬНИЦА");
    fix(shortestNamed, kGovernmentKind, "ГАИ");
    fix(longestNamed, kGovernmentKind,
        "ДОРНВЕЙЛЬСКИЙ РАЙОННЫЙ ЦЕНТР СОЦИАЛЬНОГО ОБСЛУЖИВАНИЯ НАСЕЛЕНИЯ");
    // Fails when the text's cp1251 length differs from kLongestName.
    if (drafts[longestNamed].org.name.size() != kLongestName)
        throw GenerationError("the longest organization name has the wrong length");
    // The longest department text belongs to a plant.
    drafts[longestDepartment].kind = kPlantKind;
    for (Draft& d : drafts) {
        if (d.fixedName) continue;
        // Draws until a name is unused. Every 50th try also redraws the kind, and after 100000
        // tries generation stops.
        for (int attempt = 0;; ++attempt) {
            if (attempt > 100000) throw GenerationError("the organization names run out");
            // A village soon runs out of names of one kind: then it is another kind.
            if (attempt % 50 == 49)
                d.kind = static_cast<int>(d.village ? villageKind(rng) : cityKind(rng));
            d.org.name = namer.name(rng, d);
            if (usedNames.insert(d.org.name).second) break;
        }
    }

    // How many lines each has, to the exact totals of each group.
    for (Draft& d : drafts) {
        const OrgKind& kind = kOrgKinds[d.kind];
        // Counts start within the kind's range; NoLines drafts get 0 and the broken-town draft
        // exactly 63.
        d.lines = d.group == Group::NoLines      ? 0
                  : d.group == Group::BrokenTown ? kBrokenTownOrgLines
                                                 : rng.range(kind.fewestLines, kind.mostLines);
    }
    // The longest text goes on the second line, so this draft needs at least two.
    drafts[longestDepartment].lines = std::max(drafts[longestDepartment].lines, 2);
    // Moves one random member's count by one until the group sums to target. A raise stops at
    // twice the kind's mostLines, and a lowering never goes below 1, or below 2 for
    // longestDepartment. NoLines and broken-town counts are never touched.
    auto fitLines = [&](Group group, int target) {
        const auto members = draftsWhere(drafts, [&](const Draft& d) { return d.group == group; });
        int sum = 0;
        for (const std::size_t k : members) sum += drafts[k].lines;
        if (std::getenv("DORNVALE_DATAGEN_VERBOSE"))
            std::fprintf(stderr, "lines of group %d: %d to adjust\n", static_cast<int>(group),
                         target - sum);
        while (sum != target) {
            Draft& d = drafts[rng.pick(members)];
            if (sum < target && d.lines < 2 * kOrgKinds[d.kind].mostLines) {
                ++d.lines;
                ++sum;
            } else if (sum > target && d.lines > 1 &&
                       (&d != &drafts[longestDepartment] || d.lines > 2)) {
                --d.lines;
                --sum;
            }
        }
    };
    // Targets: 127 − 63 = 64 for the other town-less drafts, 1070 for NoStreet, and 9956 − 1070 −
    // 127 = 8759 for Regular. All lines together then make the 9956 OTDEL records.
    fitLines(Group::OrgOnlyTown, kLinesWithoutTown - kBrokenTownOrgLines);
    fitLines(Group::NoStreet, kLinesWithoutStreet);
    fitLines(Group::Regular, kOtdelRecords - kLinesWithoutStreet - kLinesWithoutTown);

    // The lines: phone and department.
    std::vector<Line> lines;
    for (std::size_t k = 0; k < drafts.size(); ++k) {
        Draft& d = drafts[k];
        d.firstLine = lines.size();
        for (int n = 0; n < d.lines; ++n) {
            // Village lines take a number for their own town.
            Line line{k, d.village ? phones.village(rng, d.org.town) : phones.city(rng), "x"};
            if (d.group != Group::BrokenTown && k != longestDepartment &&
                (d.lines == 1 ? rng.chance(95, 100) : n == 0 && rng.chance(58, 100)))
                line.department.clear();
            lines.push_back(std::move(line));
        }
    }
    {
        // Toggles random lines between empty and filled until exactly 2266 are empty, never
        // touching draft 0 or longestDepartment.
        long empty = std::count_if(lines.begin(), lines.end(),
                                   [](const Line& l) { return l.department.empty(); });
        if (std::getenv("DORNVALE_DATAGEN_VERBOSE"))
            std::fprintf(stderr, "empty departments: %ld to adjust\n", kEmptyDepartments - empty);
        while (empty != kEmptyDepartments) {
            Line& line = lines[rng.index(lines.size())];
            if (line.draft == 0 || line.draft == longestDepartment) continue;
            if (empty > kEmptyDepartments && line.department.empty()) {
                line.department = "x";
                --empty;
            } else if (empty < kEmptyDepartments && !line.department.empty()) {
                line.department.clear();
                ++empty;
            }
        }
    }
    // True when another line of the same organization, other than `except`, already has this text.
    auto takenInDraft = [&](const Draft& d, const std::string& text, std::size_t except) {
        for (std::size_t n = d.firstLine; n < d.firstLine + static_cast<std::size_t>(d.lines); ++n)
            if (n != except && lines[n].department == text) return true;
        return false;
    };
    for (std::size_t n = 0; n < lines.size(); ++n) {
        Line& line = lines[n];
        if (line.department.empty()) continue;
        const Draft& d = drafts[line.draft];
        // Up to 40 draws for a text the organization lacks; after that the last draw stays.
        for (int attempt = 0; attempt < 40; ++attempt) {
            line.department = namer.department(rng, d.kind);
            if (!takenInDraft(d, line.department, n)) break;
        }
    }
    {
        // The second line was kept filled by every earlier pass. fixed keeps this text out of the
        // fit and the lower-casing loop.
        Line& line = lines[drafts[longestDepartment].firstLine + 1];
        line.department = cp1251("ЗАМЕСТИТЕЛЬ ДИРЕКТОРА ПО ОБЩИМ ВОПРОСАМ*");
        line.fixed = true;
        if (line.department.size() != kLongestDepartmentText)
            throw GenerationError("the longest department text has the wrong length");
    }

    // Exact sizes: OTDEL through the department texts, ORG through the names.
    {
        // Slots are the filled lines that are not fixed, so emptied lines stay empty and the 2266
        // count holds. The commit refuses a text the organization already has. Example: 5 bytes
        // short, a proposal 12 bytes longer would leave 7 too many and is skipped.
        std::vector<std::size_t> slots;
        long total = 0;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            total += 4 + static_cast<long>(lines[n].tel.size() + lines[n].department.size());
            if (!lines[n].department.empty() && !lines[n].fixed) slots.push_back(n);
        }
        fitTotal(
            rng, "OTDEL", slots.size(), total, kOtdelBytes,
            [&](std::size_t s) { return static_cast<long>(lines[slots[s]].department.size()); },
            [&](std::size_t s, std::string& text) {
                text = namer.department(rng, drafts[lines[slots[s]].draft].kind);
                return true;
            },
            [&](std::size_t s, std::string text) {
                Line& line = lines[slots[s]];
                if (takenInDraft(drafts[line.draft], text, slots[s])) return false;
                line.department = std::move(text);
                return true;
            });
    }
    {
        // Only unfixed names change. The commit refuses a name already in use and releases the old
        // one only after reserving the new, so names stay unique.
        std::vector<std::size_t> slots;
        long total = 0;
        for (std::size_t k = 0; k < drafts.size(); ++k) {
            total += recordBytes(drafts[k].org);
            if (!drafts[k].fixedName) slots.push_back(k);
        }
        fitTotal(
            rng, "ORG", slots.size(), total, kOrgBytes,
            [&](std::size_t s) { return static_cast<long>(drafts[slots[s]].org.name.size()); },
            [&](std::size_t s, std::string& text) {
                text = namer.name(rng, drafts[slots[s]]);
                return true;
            },
            [&](std::size_t s, std::string text) {
                std::string& name = drafts[slots[s]].org.name;
                if (!usedNames.insert(text).second) return false;
                usedNames.erase(name);
                name = std::move(text);
                return true;
            });
    }

    // Texts typed in by hand: lower case and no-break spaces. None changes a length.
    std::set<std::size_t> handTyped;
    {
        // Five company names are lowered inside their quotes after the first letter. A name counts
        // only if it then holds a lower-case letter, so a one-letter or digit-only quoted part
        // does not count. Fewer than five stops generation.
        auto candidates = draftsWhere(drafts, [](const Draft& d) {
            return d.group == Group::Regular && !d.village && !d.fixedName &&
                   d.kind == kCompanyKind;
        });
        rng.shuffle(candidates);
        int lowered = 0;
        for (const std::size_t k : candidates) {
            if (lowered == kLowerCaseOrgNames) break;
            std::string& name = drafts[k].org.name;
            const std::size_t open = name.find('"');
            const std::size_t close = name.find('"', open + 1);
            if (open == std::string::npos || close == std::string::npos) continue;
            capitalizeRange(name, open + 1, close);
            if (hasLowerCyrillic(name)) {
                handTyped.insert(k);
                ++lowered;
            }
        }
        if (lowered != kLowerCaseOrgNames)
            throw GenerationError("too few organization names to write in lower case");
        // The first space of one random name, neither fixed nor lowered, becomes byte 0xA0.
        std::vector<std::size_t> spaced;
        for (std::size_t k = 0; k < drafts.size(); ++k)
            if (!drafts[k].fixedName && !handTyped.count(k) &&
                drafts[k].org.name.find(' ') != std::string::npos)
                spaced.push_back(k);
        std::string& name = drafts[rng.pick(spaced)].org.name;
        name[name.find(' ')] = static_cast<char>(0xA0);
    }
    {
        // Department texts are lowered one whole organization at a time. Every filled line of the
        // organization is lowered after its first letter and marked fixed. An organization is
        // skipped when it has no filled line or more than are still needed, so exactly 20 texts
        // must result.
        auto candidates = draftsWhere(drafts, [](const Draft& d) {
            return d.group == Group::Regular && !d.village && d.lines > 0;
        });
        rng.shuffle(candidates);
        int remaining = kLowerCaseDepartments;
        for (const std::size_t k : candidates) {
            const Draft& d = drafts[k];
            if (remaining == 0) break;
            if (k == longestDepartment) continue;
            int filled = 0;
            for (std::size_t n = d.firstLine; n < d.firstLine + static_cast<std::size_t>(d.lines);
                 ++n)
                filled += lines[n].department.empty() ? 0 : 1;
            if (filled == 0 || filled > remaining) continue;
            for (std::size_t n = d.firstLine; n < d.firstLine + static_cast<std::size_t>(d.lines);
                 ++n) {
                std::string& text = lines[n].department;
                if (!text.empty()) {
                    capitalizeRange(text, 0, text.size());
                    lines[n].fixed = true;
                    if (!hasLowerCyrillic(text))
                        throw GenerationError("a department text has no letter to lower");
                }
            }
            remaining -= filled;
        }
        if (remaining != 0)
            throw GenerationError("cannot write exactly the lower-case department texts");
        // fixed now marks the lowered texts and the longest one, so the no-break space lands on a
        // text left otherwise as drawn.
        std::vector<std::size_t> spaced;
        for (std::size_t n = 0; n < lines.size(); ++n)
            if (!lines[n].fixed && lines[n].department.find(' ') != std::string::npos)
                spaced.push_back(n);
        std::string& text = lines[rng.pick(spaced)].department;
        text[text.find(' ')] = static_cast<char>(0xA0);
    }

    // File order: organizations by name, each one's lines together in that order.
    std::vector<std::size_t> order(drafts.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // std::string compares bytes as unsigned values, so names sort by cp1251 code, and equal names
    // sort by id.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (drafts[a].org.name != drafts[b].org.name)
            return drafts[a].org.name < drafts[b].org.name;
        return drafts[a].org.id < drafts[b].org.id;
    });
    Organizations out;
    // Each organization's lines follow it in the order they were made, carrying its id.
    for (const std::size_t k : order) {
        const Draft& d = drafts[k];
        out.orgs.push_back(d.org);
        for (std::size_t n = d.firstLine; n < d.firstLine + static_cast<std::size_t>(d.lines); ++n)
            out.lines.push_back({lines[n].tel, d.org.id, lines[n].department});
    }
    return out;
}

}  // namespace dornvale::datagen
