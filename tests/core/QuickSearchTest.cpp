// The quick search: words over the cell texts the grid shows, narrowing as the user types.
#include "search/QuickSearch.h"

#include <gtest/gtest.h>

#include "data/Cp1251.h"
#include "search/UpperCase.h"
#include "search/Wildcard.h"
#include "support/RecordingView.h"
#include "support/ResourceBuilder.h"
#include "view/CellText.h"

namespace dornvale {
namespace {

using namespace test;
using Records = std::vector<std::int32_t>;

const Directory& small() {
    static const Directory dir = LoadDataBase(smallDirectory().set(), nullptr);
    return dir;
}

// The shipped directory, read from the build's data folder.
const Directory& shipped() {
    static const Directory dir = [] {
        ResourceSet set;
        std::string error;
        EXPECT_TRUE(ResourceSet::fromFolder(DORNVALE_DATA_DIR, set, &error)) << error;
        return LoadDataBase(set, nullptr);
    }();
    return dir;
}

Records find(QuickSearch& s, Table base, std::string_view utf8) {
    return s.Find(base, utf8ToCp1251(utf8).bytes());
}

TEST(QuickSearch, EveryWordInSomeCellAsTheGridShowsIt) {
    // Residents: 0 АБРАМОВ А. Б. | ДОРНВЕЙЛ | УЛ. ТОЛСТОГО д.12А корп.2 кв.15 | 2-34-56
    //            1 ИВАНОВ П. С.  | ДОРНВЕЙЛ | ПЕР. 3 ИЮЛЯ д.5                 | 51-23-45
    //            2 ИВАНОВА  . Е. | ЖУКОВО   |  д.105 кв.7                     | 1-50-50
    //            3 ПЕТРОВ А. В.  | ДОРНВЕЙЛ | ЛЕСНАЯ д.50/2                   | 5-55-55
    const struct {
        const char* line;
        Records expected;
    } cases[] = {
        {"иванов", {1, 2}},
        {"Жуково ИВАНОВ", {2}},
        {"иванов жуково", {2}},
        {"  петров   лесн ", {3}},
        {"лесная д.50/2", {3}},
        {"пётров", {3}},     // Ё read as Е
        {"23456", {0}},      // the phone as stored
        {"2-34-56", {0}},    // and as shown
        {"234-56", {}},      // neither
        {"Е.ЖУКОВО", {}},    // a word stays inside one cell
        {"Е.*ЖУК", {}},      // and so does its '*'
        {"иван?в", {1, 2}},  // '?' is one character
        {"иванова?", {2}},   // the space after the surname is one
        {"д.1?5", {2}},
        {"д.*7", {2}},
        {"корп.2 кв.15 толстого", {0}},  // building and apartment
        {"абрамов а.", {0}},             // initials as shown
        {"иванов нет", {}},
        {"иван\xe4\xb8\xad", {}},  // a character the code page cannot hold
    };
    QuickSearch s(small());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(find(s, kResidentialBase, c.line), c.expected);
        QuickSearch fresh(small());
        EXPECT_EQ(find(fresh, kResidentialBase, c.line), c.expected);
    }
}

TEST(QuickSearch, OrganizationsByNameDepartmentTownAddressAndPhone) {
    // 0 ЗАВОД ИСКРА | ПРИЕМНАЯ | -      | ПЕР. 3 ИЮЛЯ д.7 кв.ком5 | 4-12-34
    // 1 Поликлиника N 2 | -    | ЖУКОВО | ЛЕСНАЯ д.343 корп.8п    | 41-23-45
    // 2 ЗАВОД ИСКРА | ОТК *    | -      | ПЕР. 3 ИЮЛЯ д.7 кв.ком5 | 2-34-56
    const struct {
        const char* line;
        Records expected;
    } cases[] = {
        {"искра прием", {0}}, {"ПОЛИКЛИНИКА", {1}},   {"поликлиника жуково", {1}},
        {"4-12-34", {0}},     {"41234", {0, 1}},      {"отк *", {2}},
        {"отк ?", {2}},       {"ком5 искра", {0, 2}}, {"8П", {1}},
    };
    QuickSearch s(small());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(find(s, kOrganizationBase, c.line), c.expected);
    }
}

TEST(QuickSearch, AnEmptyLineIsTheWholeTable) {
    QuickSearch s(small());
    for (const char* line : {"", "   ", "*", "** *"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(find(s, kResidentialBase, line).size(), std::size_t{KVCount});
        EXPECT_EQ(find(s, kOrganizationBase, line).size(), std::size_t{ORGCount});
    }
}

TEST(QuickSearch, RunMakesTheResultANewListInRecordOrder) {
    RecordingView view;
    ResultList list(&view);
    list.AKVShowAllBaseExecute();
    QuickSearch s(small());
    EXPECT_EQ(s.Run(kOrganizationBase, utf8ToCp1251("искра").bytes(), list), 2);
    EXPECT_EQ(list.ActiveBase(), kOrganizationBase);
    EXPECT_EQ(list.recordAt(0), 0);
    EXPECT_EQ(list.recordAt(1), 2);
    EXPECT_EQ(view.log.back(), "changed");
    EXPECT_EQ(s.Run(kResidentialBase, utf8ToCp1251("нет таких").bytes(), list), 0);
    EXPECT_EQ(list.ActiveBase(), kResidentialBase);
    EXPECT_EQ(list.rowCount(), 1);
}

// What the quick search must find, computed the slow way: every cell text of every record,
// matched with the wildcard matcher.
Records oracle(const Directory& dir, Table base, std::string_view utf8) {
    std::vector<std::string> words;
    std::string line = utf8ToCp1251(utf8).bytes();
    for (std::size_t i = 0; i <= line.size();) {
        const std::size_t end = std::min(line.find(' ', i), line.size());
        std::string w = line.substr(i, end - i);  // '*' at its ends means nothing here
        while (!w.empty() && w.front() == '*') w.erase(0, 1);
        while (!w.empty() && w.back() == '*') w.pop_back();
        if (!w.empty()) words.push_back("*" + SearchFolded1251(w) + "*");
        i = end + 1;
    }
    const bool kv = base == kResidentialBase;
    Records out;
    for (int r = 0; r < (kv ? KVCount : ORGCount); ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c < (kv ? 5 : 6); ++c)
            cells.push_back(SearchFolded1251(RecordCellText(dir, base, r, c, true)));
        cells.push_back(RecordCellText(dir, base, r, 1, false));
        const bool all = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
            return std::any_of(cells.begin(), cells.end(),
                               [&](const std::string& cell) { return MatchMask(cell, w); });
        });
        if (all) out.push_back(r);
    }
    return out;
}

TEST(QuickSearch, TypingNarrowsTheShownResultAndFindsWhatAWholeScanFinds) {
    // Letter by letter, then back: each step answers as the slow way does, and only the
    // first letter of each table scans the whole table.
    const struct {
        Table base;
        const char* typed;
    } sessions[] = {
        {kResidentialBase, "петров садов"},
        {kResidentialBase, "2-0*7 дорн"},
        {kOrganizationBase, "школа ул. ?"},
    };
    QuickSearch s(shipped());
    for (const auto& session : sessions) {
        const std::string typed = session.typed;
        std::vector<std::string> prefixes;  // whole UTF-8 characters
        for (std::size_t n = 1; n <= typed.size(); ++n)
            if (n == typed.size() || (typed[n] & 0xC0) != 0x80)
                prefixes.push_back(typed.substr(0, n));
        for (std::size_t i = 0; i < prefixes.size(); ++i) {
            SCOPED_TRACE(prefixes[i]);
            const Records got = find(s, session.base, prefixes[i]);
            EXPECT_EQ(got, oracle(shipped(), session.base, prefixes[i]));
            if (i > 0) {
                EXPECT_NE(s.LastPath(), QuickSearch::Path::kWholeTable);
            }
        }
        EXPECT_FALSE(find(s, session.base, prefixes.back()).empty());
        // Deleting a character finds the earlier result again.
        find(s, session.base, prefixes[prefixes.size() - 2]);
        EXPECT_EQ(s.LastPath(), QuickSearch::Path::kRemembered);
    }
    // Another table is never narrowed from this one's results.
    find(s, kResidentialBase, "школа");
    EXPECT_EQ(s.LastPath(), QuickSearch::Path::kWholeTable);
}

}  // namespace
}  // namespace dornvale
