// The table scans and the search command over a small directory.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Cp1251.h"
#include "search/DirectorySearch.h"
#include "search/SearchCommand.h"
#include "support/RecordingView.h"
#include "support/ResourceBuilder.h"

namespace dornvale {
namespace {

using namespace test;

Resources scanFixture() {
    Resources r;
    r.TYPE = typeRecord("01", "УЛ.");
    r.TOWNS = townRecord("0051", "ДОРНВЕЙЛ") + townRecord("0107", "ЖУКОВО");
    r.STREET = streetRecord("0001", "ЛЕСНАЯ", "01");
    // One record a line reads best.
    // clang-format off
    r.MAINDATA =
        kvRecord({.fam = "ИВАН", .i = "А", .o = "Б", .house = "005", .tel = "12345"}) +
        kvRecord({.fam = "ИВАНОВ", .i = "П", .o = "С", .street = "0001", .house = "015",
                  .tel = "512345"}) +
        kvRecord({.fam = "ИВАНОВА", .i = " ", .o = "Е", .house = "050", .korp = "2",
                  .tel = "15050", .town = "0107"}) +
        kvRecord({.fam = "ПЕТРОВ", .i = "А", .o = "В", .house = "105", .tel = "55555"}) +
        kvRecord({.fam = "ПЕТРОВА", .i = "Z", .o = "7", .tel = "55556"});
    r.ORG = orgRecord({.id = 2, .name = "ЗАВОД ИСКРА", .street = 1, .house = "005"}) +
            orgRecord({.id = 3, .name = "Поликлиника N 2", .town = 107});
    r.OTDEL = otdelRecord("41234", 2, "ПРИЕМНАЯ") + otdelRecord("412345", 3, "") +
              otdelRecord("23456", 2, "ОТК *");
    // clang-format on
    return r;
}

// The static local is built on first use and shared by every test that calls it.
const Directory& fixture() {
    static const Directory dir = LoadDataBase(scanFixture().set(), nullptr);
    return dir;
}

// Collects the record index at each result position, in list order.
std::vector<int> listed(const ResultList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.ResultCount(); ++i) out.push_back(list.recordAt(i));
    return out;
}

// Each pair names a field and its UTF-8 text, which is stored as CP1251 bytes. Fields not named
// keep their defaults.
TSearchDataBase query(
    std::initializer_list<std::pair<std::string TSearchDataBase::*, const char*>> fields) {
    TSearchDataBase q;
    for (const auto& [field, utf8] : fields) q.*field = utf8ToCp1251(utf8).bytes();
    return q;
}

constexpr int kAll = -1;  // every record of the table, filled or not

struct ScanCase {
    const char* what;
    bool exact;
    TSearchDataBase q;
    std::vector<int> expected;  // {kAll} for every record
};

// A trailing "*" needs one more character: "ИВАН*" misses record 0 ("ИВАН") but finds ИВАНОВ and
// ИВАНОВА. An inner "*" in exact mode must span up to the last letter, so "П*В" matches ПЕТРОВ but
// not ПЕТРОВА. "5" anywhere matches the houses 005, 015, 050 and 105, but not record 4, which has
// none.
TEST(SearchKV, FindsRecordsWhoseEveryFieldMatches) {
    using Q = TSearchDataBase;
    const ScanCase cases[] = {
        {"substring, any case", false, query({{&Q::FAM, "иван"}}), {0, 1, 2}},
        {"trailing * needs one more character", false, query({{&Q::FAM, "ИВАН*"}}), {1, 2}},
        {"exact text", true, query({{&Q::FAM, "иванов"}}), {1}},
        {"exact with *", true, query({{&Q::FAM, "ИВАНОВ*"}}), {1, 2}},
        {"exact with * inside", true, query({{&Q::FAM, "П*В"}}), {3}},
        {"house anywhere", false, query({{&Q::NDOM, "5"}}), {0, 1, 2, 3}},
        {"house exact", true, query({{&Q::NDOM, "5"}}), {0}},
        {"no leading zeros stored", true, query({{&Q::NDOM, "05"}}), {}},
        {"* in substring mode needs a building", false, query({{&Q::KORP, "*"}}), {2}},
        {"* in exact mode matches everything", true, query({{&Q::KORP, "*"}}), {kAll}},
        {"phone anywhere", false, query({{&Q::TEL, "12"}}), {0, 1}},
        {"phone as the grid shows it", false, query({{&Q::TEL, "1-23-45"}}), {0, 1}},
        {"phone separators left out", true, query({{&Q::TEL, "(51) 23.45"}}), {1}},
        {"separators alone set no condition", true, query({{&Q::TEL, "- -"}}), {kAll}},
        {"Ё read as Е", false, query({{&Q::FAM, "пЁтров"}}), {3, 4}},
        {"ё read as е in an initial", false, query({{&Q::O, "ё"}}), {2}},
        {"initial in lower case", false, query({{&Q::I, "а"}}), {0, 3}},
        {"initial ? is any stored initial",
         false,
         query({{&Q::FAM, "ИВАН"}, {&Q::I, "?"}}),
         {0, 1, 2}},
        {"two-character initial sets no condition",
         false,
         query({{&Q::FAM, "ПЕТР"}, {&Q::O, "ВВ"}}),
         {3, 4}},
        {"initials of other kinds", true, query({{&Q::I, "z"}, {&Q::O, "7"}}), {4}},
        {"all conditions together", false, query({{&Q::FAM, "ИВАН"}, {&Q::TOWN, "жук"}}), {2}},
        {"street text", false, query({{&Q::STREETNAME, "ул. лес"}}), {1}},
        {"unrepresentable character is no wildcard", false, query({{&Q::FAM, "ИВАН中"}}), {}},
        {"empty query", false, TSearchDataBase{}, {kAll}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResultList list;
        const int n = SearchKV(fixture(), list, c.q, c.exact);
        EXPECT_EQ(n, list.ResultCount());
        // Rows count from 1, so the last of KVCount rows holds record KVCount - 1.
        if (c.expected == std::vector<int>{kAll}) {
            EXPECT_EQ(n, KVCount);
            EXPECT_EQ(list.entry(KVCount), KVCount - 1);
        } else {
            EXPECT_EQ(listed(list), c.expected);
        }
        EXPECT_EQ(list.ActiveBase(), kResidentialBase);
    }
}

// A field of lower-case stored text is not reached by a plain substring; only a wildcard pattern
// reaches it. A surname condition does not apply to this table.
TEST(SearchORG, MatchesStoredLowerCaseOnlyThroughWildcards) {
    using Q = TSearchDataBase;
    const ScanCase cases[] = {
        {"name anywhere", false, query({{&Q::NAMEORG, "искра"}}), {0, 2}},
        {"lower-case stored text", false, query({{&Q::NAMEORG, "поликлиника"}}), {}},
        {"reached through wildcards", true, query({{&Q::NAMEORG, "п*N 2"}}), {1}},
        {"? matches a stored *", true, query({{&Q::OTDELNAME, "ОТК ?"}}), {2}},
        {"shared fields", false, query({{&Q::STREETNAME, "ЛЕСН"}, {&Q::NDOM, "5"}}), {0, 2}},
        {"surname plays no part", false, query({{&Q::FAM, "НЕТ ТАКОЙ"}}), {kAll}},
        {"Ё read as Е in a department", false, query({{&Q::OTDELNAME, "приЁм"}}), {0}},
        {"phone separators left out", false, query({{&Q::TEL, "41-23-4"}}), {0, 1}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResultList list;
        const int n = SearchORG(fixture(), list, c.q, c.exact);
        if (c.expected == std::vector<int>{kAll})
            EXPECT_EQ(n, ORGCount);
        else
            EXPECT_EQ(listed(list), c.expected);
        EXPECT_EQ(list.ActiveBase(), kOrganizationBase);
    }
}

// The list first shows every record, then a search replaces it with record 4 alone. entry(2) being
// -1 means there is no second row. The fourth event each scan logs is its progress text.
TEST(SearchKV, ReplacesThePreviousListAndReportsProgress) {
    RecordingView view;
    ResultList list(&view);
    list.AKVShowAllBaseExecute();
    view.log.clear();
    SearchKV(fixture(), list, query({{&TSearchDataBase::FAM, "ПЕТРОВА"}}), true);
    EXPECT_EQ(listed(list), std::vector<int>{4});
    EXPECT_EQ(list.entry(2), -1);
    EXPECT_EQ(view.log.at(3), "info Поиск в базе данных частных абонентов...");
    EXPECT_EQ(view.log.back(), "changed");
    const std::size_t start = view.log.size();
    SearchORG(fixture(), list, TSearchDataBase{}, false);
    EXPECT_EQ(view.log.at(start + 3), "info Поиск в базе данных телефонов организаций...");
}

SearchDialogFields dialog(bool residential) {
    SearchDialogFields f;
    f.residential = residential;
    return f;
}

// "петров" finds ПЕТРОВ and ПЕТРОВА. The organization name is ignored because the residential
// panel is chosen.
TEST(SearchCommand, ReportsWhatTheChosenTableFound) {
    ResultList list;
    SearchDialogFields f = dialog(true);
    f.FAM = utf8ToCp1251("петров");
    f.NAMEORG = utf8ToCp1251("НЕТ ТАКОЙ");  // the hidden panel's texts are not read
    const SearchOutcome out = RunSearch(fixture(), list, f, false);
    EXPECT_EQ(out.found, 2);
    EXPECT_EQ(out.title, "Dornvale Vodavo - поиск завершен");
    EXPECT_EQ(out.text, "Найдено абонентов: 2");
    EXPECT_EQ(list.ActiveBase(), kResidentialBase);
}

TEST(SearchCommand, FallsBackToTheOtherTableByAddressAndPhone) {
    {  // a phone only an organization line has
        ResultList list;
        SearchDialogFields f = dialog(true);
        f.KVTEL = utf8ToCp1251("412345");
        const SearchOutcome out = RunSearch(fixture(), list, f, true);
        EXPECT_EQ(out.text, "Найдено абонентов: 1");
        EXPECT_EQ(list.ActiveBase(), kOrganizationBase);
        EXPECT_EQ(listed(list), std::vector<int>{1});
    }
    {  // the phone as the grid shows it reaches the other table too
        ResultList list;
        SearchDialogFields f = dialog(true);
        f.KVTEL = utf8ToCp1251("41-23-45");
        EXPECT_EQ(RunSearch(fixture(), list, f, true).found, 1);
        EXPECT_EQ(list.ActiveBase(), kOrganizationBase);
    }
    {  // the second scan still has the shared fields of the first
        ResultList list;
        SearchDialogFields f = dialog(false);
        f.NAMEORG = utf8ToCp1251("НЕТ ТАКОЙ");
        f.TOWN = utf8ToCp1251("ЖУКОВО");
        f.NDOM = utf8ToCp1251("50");
        RunSearch(fixture(), list, f, true);
        EXPECT_EQ(listed(list), std::vector<int>{2});
    }
}

// A separator-only phone and an exact "*" set no condition, so those cases still count as
// name-only. The surname does not count for the organization panel.
TEST(SearchCommand, NameFieldsAloneThatFindNothingFindNothing) {
    // The other table would be searched with no condition at all and list every record.
    struct Case {
        const char* what;
        bool residential, exact;
        Cp1251String SearchDialogFields::*field;
        const char* text;
        Cp1251String SearchDialogFields::*also = nullptr;
        const char* alsoText = "";
    };
    using F = SearchDialogFields;
    const Case cases[] = {
        {"surname", true, false, &F::FAM, "НЕТ ТАКОЙ"},
        {"surname, phone of separators", true, true, &F::FAM, "НЕТ", &F::KVTEL, "- -"},
        {"surname, exact * in the town", true, true, &F::FAM, "НЕТ", &F::TOWN, "*"},
        {"department", false, false, &F::OTDELNAME, "НЕТ ТАКОГО"},
        {"organization, the other panel's surname", false, false, &F::NAMEORG, "НЕТ", &F::FAM,
         "ИВАНОВ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingView view;
        ResultList list(&view);
        SearchDialogFields f = dialog(c.residential);
        f.*c.field = utf8ToCp1251(c.text);
        if (c.also) f.*c.also = utf8ToCp1251(c.alsoText);
        const SearchOutcome out = RunSearch(fixture(), list, f, c.exact);
        EXPECT_EQ(out.found, 0);
        EXPECT_EQ(out.title, "Dornvale Vodavo - ничего не найдено");
        EXPECT_EQ(list.ActiveBase(), c.residential ? kResidentialBase : kOrganizationBase);
        EXPECT_EQ(list.ResultCount(), 0);
        // Exactly one "changed" event means only one table was scanned.
        EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "changed"), 1);  // one scan
    }
}

TEST(SearchCommand, NothingInEitherTableAsksToSoftenTheQuery) {
    // Phone 00000 is in neither table. The text suggests turning off exact search only when exact
    // search was on.
    for (bool exact : {false, true}) {
        ResultList list;
        SearchDialogFields f = dialog(false);
        f.ORGTEL = utf8ToCp1251("00000");
        const SearchOutcome out = RunSearch(fixture(), list, f, exact);
        EXPECT_EQ(out.found, 0);
        EXPECT_EQ(out.title, "Dornvale Vodavo - ничего не найдено");
        const bool mentionsExact = out.text.find("выключить Точный поиск") != std::string::npos;
        EXPECT_EQ(mentionsExact, exact);
        EXPECT_EQ(list.ActiveBase(), kResidentialBase);  // left on the other table, empty
        EXPECT_EQ(list.ResultCount(), 0);
    }
}

}  // namespace
}  // namespace dornvale
