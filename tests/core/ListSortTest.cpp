// Sorting a result list by a column: Russian alphabetical order, numbers as numbers, stable.
#include "view/ListSort.h"

#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "data/Cp1251.h"
#include "search/DirectorySearch.h"
#include "support/RecordingView.h"
#include "support/ResourceBuilder.h"
#include "view/CellText.h"

namespace dornvale {
namespace {

using namespace test;
using Records = std::vector<std::int32_t>;

const Directory& fixture() {
    static const Directory dir = [] {
        Resources r;
        r.TYPE = typeRecord("01", "УЛ.");
        r.TOWNS = townRecord("0051", "ДОРНВЕЙЛ") + townRecord("0107", "ЖУКОВО");
        r.STREET = streetRecord("0001", "ЛЕСНАЯ", "01");
        // Byte order would put Ё first, "100000" before "20777" and "д.100" before "д.20".
        // clang-format off
        r.MAINDATA =
            kvRecord({.fam = "ЯКОВЛЕВ", .street = "0001", .house = "012", .tel = "512345"}) +
            kvRecord({.fam = "ЁЛКИН", .street = "0001", .house = "100", .tel = "99999"}) +
            kvRecord({.fam = "ЕГОРОВ", .street = "0001", .house = "003", .tel = "100000"}) +
            kvRecord({.fam = "ЖУКОВ", .street = "0001", .house = "020", .tel = "23456"}) +
            kvRecord({.fam = "АБРАМОВ", .street = "0001", .house = "005", .tel = "20777",
                      .town = "0107"});
        r.ORG = orgRecord({.id = 1, .name = "ПОЧТА"}) +
                orgRecord({.id = 2, .name = "Поликлиника N 2"}) +
                orgRecord({.id = 3, .name = "АПТЕКА N 10"}) +
                orgRecord({.id = 4, .name = "АПТЕКА N 9"});
        r.OTDEL = otdelRecord("11111", 1, "") + otdelRecord("22222", 2, "") +
                  otdelRecord("33333", 3, "") + otdelRecord("44444", 4, "");
        // clang-format on
        return LoadDataBase(r.set(), nullptr);
    }();
    return dir;
}

// The five filled residents, in record order.
void residents(ResultList& list) {
    TSearchDataBase q;
    q.FAM = "*";
    SearchKV(fixture(), list, q, false);
}

Records rows(const ResultList& list) {
    Records out;
    for (int i = 0; i < list.ResultCount(); ++i) out.push_back(list.recordAt(i));
    return out;
}

TEST(ListSort, ColumnsInRussianOrderWithNumbersAsNumbers) {
    const struct {
        int column;
        bool descending;
        Records expected;
    } cases[] = {
        {2, false, {4, 2, 1, 3, 0}},  // АБРАМОВ ЕГОРОВ ЁЛКИН ЖУКОВ ЯКОВЛЕВ
        {2, true, {0, 3, 1, 2, 4}},
        {1, false, {4, 3, 1, 2, 0}},  // 20777 23456 99999 100000 512345
        {4, false, {2, 4, 0, 3, 1}},  // д.3 д.5 д.12 д.20 д.100
        {4, true, {1, 3, 0, 4, 2}},
        {0, true, {4, 3, 2, 1, 0}},  // the row number: record order
    };
    ListSorter sorter(fixture());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << (c.descending ? " desc" : ""));
        ResultList list;
        residents(list);
        ASSERT_TRUE(sorter.Sort(list, c.column, c.descending));
        EXPECT_EQ(rows(list), c.expected);
        EXPECT_EQ(list.SortColumn(), c.column);
    }

    ResultList orgs;
    orgs.AORGShowAllBaseExecute();
    sorter.Sort(orgs, 2, false);  // case ignored; N 9 before N 10; empty lines first
    const Records sorted = rows(orgs);
    EXPECT_EQ(Records(sorted.end() - 4, sorted.end()), (Records{3, 2, 1, 0}));
}

TEST(ListSort, EqualCellsKeepTheirOrderAndClicksReverse) {
    RecordingView view;
    ResultList list(&view);
    residents(list);
    ListSorter sorter(fixture());
    sorter.SortByClick(list, 2);
    view.log.clear();
    sorter.SortByClick(list, 3);  // by town: the four in ДОРНВЕЙЛ keep the name order
    EXPECT_EQ(rows(list), (Records{2, 1, 3, 0, 4}));
    EXPECT_EQ(view.log, (std::vector<std::string>{"aboutToChange", "changed"}));
    sorter.SortByClick(list, 3);  // the second click reverses
    EXPECT_TRUE(list.SortDescending());
    EXPECT_EQ(rows(list), (Records{4, 2, 1, 3, 0}));
    sorter.SortByClick(list, 3);
    EXPECT_FALSE(list.SortDescending());

    // A new list comes in record order, unsorted.
    residents(list);
    EXPECT_EQ(rows(list), (Records{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.SortColumn(), -1);
    EXPECT_FALSE(sorter.Sort(list, 5, false));  // the residential list has five columns
}

TEST(ListSort, ResidentialNamesAndAddressesInTheOrderOfTheirWholeTexts) {
    // They are ordered part by part (surname, initials; street, house, ...): the shipped
    // directory's texts must come out as the collator orders the whole cell texts.
    ResourceSet set;
    std::string error;
    ASSERT_TRUE(ResourceSet::fromFolder(DORNVALE_DATA_DIR, set, &error)) << error;
    const Directory dir = LoadDataBase(set, nullptr);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> coll(icu::Collator::createInstance(icu::Locale("ru"), status));
    ASSERT_TRUE(U_SUCCESS(status));
    coll->setStrength(icu::Collator::SECONDARY);
    coll->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    const auto unicode = [](const std::string& cp1251) {
        return icu::UnicodeString::fromUTF8(cp1251ToUtf8(cp1251));
    };

    ListSorter sorter(dir);
    ResultList list;
    list.AKVShowAllBaseExecute();
    for (int column : {2, 4}) {
        SCOPED_TRACE(column);
        sorter.Sort(list, column, false);
        int outOfOrder = 0;
        icu::UnicodeString previous;
        for (int row = 0; row < list.ResultCount(); ++row) {
            const icu::UnicodeString text =
                unicode(RecordCellText(dir, kResidentialBase, list.recordAt(row), column, true));
            if (row > 0 && coll->compare(previous, text, status) == UCOL_GREATER) ++outOfOrder;
            previous = text;
        }
        EXPECT_EQ(outOfOrder, 0);
    }
}

}  // namespace
}  // namespace dornvale
