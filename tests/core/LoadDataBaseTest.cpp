// Decoding of the six resources: street and town texts joined into the records, the
// town and street lists, and what the loader does with damaged or odd resources.
#include <gtest/gtest.h>

#include "data/Cp1251.h"
#include "data/LoadDataBase.h"
#include "support/ResourceBuilder.h"

namespace dornvale {
namespace {

using namespace test;

std::string u8(std::string_view cp1251) {
    return cp1251ToUtf8(cp1251);
}

std::vector<std::string> u8(const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(cp1251ToUtf8(s));
    return out;
}

struct CountingDamage : DamageReporter {
    void reportDamage() override { ++count; }
    int count = 0;
};

TEST(LoadDataBase, JoinsStreetAndTownTextsIntoResidentialRecords) {
    CountingDamage damage;
    const Directory dir = LoadDataBase(smallDirectory().set(), &damage);
    EXPECT_EQ(damage.count, 0);
    ASSERT_EQ(dir.KVBase.size(), static_cast<std::size_t>(KVCount));
    ASSERT_EQ(dir.ORGBase.size(), static_cast<std::size_t>(ORGCount));

    const TKVBase& a = dir.KVBase[0];
    EXPECT_EQ(u8(a.FAM), "АБРАМОВ");
    // A later STREET record with the same code replaces the earlier one.
    EXPECT_EQ(u8(a.STREETNAME), "УЛ. ТОЛСТОГО");
    EXPECT_EQ(u8(a.NDOM), "12");
    EXPECT_EQ(u8(a.IDOM), "А");
    EXPECT_EQ(u8(a.KORP), "2");
    EXPECT_EQ(u8(a.NKV), "15");
    EXPECT_EQ(u8(a.TEL), "23456");
    EXPECT_EQ(u8(a.TOWN), "ДОРНВЕЙЛ");

    EXPECT_EQ(u8(dir.KVBase[1].STREETNAME), "ПЕР. 3 ИЮЛЯ");  // type text, space, name
    EXPECT_EQ(u8(dir.KVBase[1].NDOM), "5");
    EXPECT_EQ(dir.KVBase[2].STREETNAME, "");  // code 0000: no street
    EXPECT_EQ(dir.KVBase[2].I, ' ');          // initials as stored
    EXPECT_EQ(u8(dir.KVBase[2].NDOM), "105");
    EXPECT_EQ(u8(dir.KVBase[3].STREETNAME), "ЛЕСНАЯ");  // type 00: the name alone
    EXPECT_EQ(u8(dir.KVBase[3].NDOM), "50");

    // Records the resource did not fill stay empty, initials '\0'.
    const TKVBase& empty = dir.KVBase[4];
    EXPECT_TRUE(empty.FAM.empty() && empty.TEL.empty() && empty.TOWN.empty());
    EXPECT_EQ(empty.I, '\0');
    EXPECT_EQ(empty.O, '\0');
}

TEST(LoadDataBase, OrganizationLinesCarryTheirOrganizationsData) {
    const Directory dir = LoadDataBase(smallDirectory().set(), nullptr);
    const TORGBase& first = dir.ORGBase[0];
    const TORGBase& third = dir.ORGBase[2];
    EXPECT_EQ(u8(first.NAMEORG), "ЗАВОД ИСКРА");
    EXPECT_EQ(u8(first.OTDELNAME), "ПРИЕМНАЯ");
    EXPECT_EQ(u8(first.TEL), "41234");
    EXPECT_EQ(u8(first.STREETNAME), "ПЕР. 3 ИЮЛЯ");
    EXPECT_EQ(u8(first.NDOM), "7");
    EXPECT_EQ(u8(first.NKV), "ком5");
    EXPECT_EQ(first.TOWN, "");  // town code 40004 lies outside the town table
    // Lines of one organization differ only in department and phone.
    for (auto f : {&TORGBase::NAMEORG, &TORGBase::STREETNAME, &TORGBase::NDOM, &TORGBase::IDOM,
                   &TORGBase::KORP, &TORGBase::NKV, &TORGBase::TOWN})
        EXPECT_EQ(first.*f, third.*f);
    EXPECT_EQ(u8(third.OTDELNAME), "ОТК *");

    const TORGBase& second = dir.ORGBase[1];
    EXPECT_EQ(u8(second.NAMEORG), "Поликлиника N 2");  // lower case kept
    EXPECT_EQ(second.OTDELNAME, "");
    EXPECT_EQ(u8(second.NDOM), "343");
    EXPECT_EQ(u8(second.KORP), "8п");
    EXPECT_EQ(u8(second.TOWN), "ЖУКОВО");
    EXPECT_TRUE(dir.ORGBase[3].TEL.empty());
}

TEST(LoadDataBase, TownAndStreetListsAreCollatedIgnoringCaseWithoutRepeats) {
    Resources r = smallDirectory();
    r.TOWNS = townRecord("0001", "ЖУКОВО") + townRecord("0002", "ЁЛКИ") +
              townRecord("0003", "АНИСИМОВО") + townRecord("0004", "ЕЛКИ") +
              townRecord("0005", "жуково") +  // equal to ЖУКОВО but for case: not added
              townRecord("0000", "НЕТ В СПРАВ.") + townRecord("0006", "ЖУКОВО");
    r.STREET = streetRecord("0001", "ПУСТОЙ СПРАВОЧНИК", "00") +
               streetRecord("0706", "КОЛЬЦОВА", "01") + streetRecord("0001", "", "00") +
               streetRecord("0706", "ТОЛСТОГО", "01") +
               streetRecord("0002", "ПУСТОЙ СПРАВОЧНИК", "00") + streetRecord("0003", "", "07");
    const Directory dir = LoadDataBase(r.set(), nullptr);
    // Ё sorts with Е, just after it, not first as its code would put it.
    EXPECT_EQ(u8(dir.TownList),
              (std::vector<std::string>{"АНИСИМОВО", "ЕЛКИ", "ЁЛКИ", "ЖУКОВО", "НЕТ В СПРАВ."}));
    // Both texts of code 0706 are offered; an empty name of type 00 adds nothing, while
    // the text of a type with an empty name ("ПЕР. ") is a text like any other.
    EXPECT_EQ(u8(dir.StreetList), (std::vector<std::string>{"ПЕР. ", "ПУСТОЙ СПРАВОЧНИК",
                                                            "УЛ. КОЛЬЦОВА", "УЛ. ТОЛСТОГО"}));
}

TEST(LoadDataBase, MissingEssentialResourceIsReportedOnceAndLoadingGoesOn) {
    const Resources r = smallDirectory();
    for (std::string_view name : {"MAINDATA", "TYPE", "TOWNS", "STREET"}) {
        SCOPED_TRACE(std::string(name));
        CountingDamage damage;
        const Directory dir = LoadDataBase(r.without(name), &damage);
        EXPECT_EQ(damage.count, 1);
        EXPECT_EQ(u8(dir.ORGBase[0].TEL), "41234");  // organization lines still decode
        if (name == "TYPE") {
            EXPECT_EQ(u8(dir.KVBase[1].STREETNAME), "3 ИЮЛЯ");
        } else if (name == "MAINDATA") {
            EXPECT_TRUE(dir.KVBase[0].FAM.empty());
        } else if (name == "TOWNS") {
            EXPECT_TRUE(dir.TownList.empty() && dir.KVBase[0].TOWN.empty());
        }
    }
    for (std::string_view name : {"ORG", "OTDEL"}) {
        CountingDamage damage;
        const Directory dir = LoadDataBase(r.without(name), &damage);
        EXPECT_EQ(damage.count, 0) << name;
        EXPECT_TRUE(dir.ORGBase[0].NAMEORG.empty()) << name;
    }
    // Present but empty is not missing.
    CountingDamage damage;
    LoadDataBase(Resources{}.set(), &damage);
    EXPECT_EQ(damage.count, 0);
}

TEST(LoadDataBase, CodesThatLookUpNothing) {
    Resources r = smallDirectory();
    r.TOWNS += townRecord("4001", "ЗА ГРАНИЦЕЙ") + townRecord("00x1", "НЕЦИФРОВОЙ");
    r.STREET += streetRecord("3001", "ДАЛЬНЯЯ", "01") + streetRecord("12a4", "КРИВАЯ", "01") +
                streetRecord("0500", "ЛУГОВАЯ", "7x");
    r.MAINDATA = kvRecord({.street = "3001", .town = "4001"}) +
                 kvRecord({.street = "12a4", .town = "00x1"}) +
                 kvRecord({.street = "0500", .town = "0051"});
    r.ORG = orgRecord({.id = 5675, .name = "ВНЕ ТАБЛИЦЫ", .street = 12}) +
            orgRecord({.id = 5, .name = "ДАЛЕКО", .street = 65535, .town = 65535});
    r.OTDEL = otdelRecord("11111", 5675, "ОТДЕЛ") + otdelRecord("22222", 4, "БЕЗ ОРГАНИЗАЦИИ") +
              otdelRecord("33333", 5, "");
    const Directory dir = LoadDataBase(r.set(), nullptr);

    for (int i : {0, 1}) {
        EXPECT_EQ(dir.KVBase[i].STREETNAME, "") << i;
        EXPECT_EQ(dir.KVBase[i].TOWN, "") << i;
        EXPECT_EQ(u8(dir.KVBase[i].FAM), "ИВАНОВ") << i;  // the rest of the record stays
    }
    EXPECT_EQ(u8(dir.KVBase[2].STREETNAME), "ЛУГОВАЯ");  // type code not digits: name alone
    // Records whose own code looks up nothing store nothing but are listed.
    const auto towns = u8(dir.TownList);
    EXPECT_NE(std::find(towns.begin(), towns.end(), "ЗА ГРАНИЦЕЙ"), towns.end());
    EXPECT_NE(std::find(towns.begin(), towns.end(), "НЕЦИФРОВОЙ"), towns.end());
    const auto streets = u8(dir.StreetList);
    EXPECT_NE(std::find(streets.begin(), streets.end(), "УЛ. ДАЛЬНЯЯ"), streets.end());
    EXPECT_NE(std::find(streets.begin(), streets.end(), "УЛ. КРИВАЯ"), streets.end());

    // A line whose organization has no ORG record keeps its phone and department only.
    for (int i : {0, 1}) {
        const TORGBase& line = dir.ORGBase[i];
        EXPECT_FALSE(line.TEL.empty());
        EXPECT_FALSE(line.OTDELNAME.empty());
        EXPECT_TRUE(line.NAMEORG.empty() && line.STREETNAME.empty() && line.NDOM.empty() &&
                    line.TOWN.empty())
            << i;
    }
    EXPECT_EQ(u8(dir.ORGBase[2].NAMEORG), "ДАЛЕКО");
    EXPECT_EQ(dir.ORGBase[2].STREETNAME, "");
    EXPECT_EQ(dir.ORGBase[2].TOWN, "");
}

TEST(LoadDataBase, RecordCutShortIsDroppedAndEndsItsResource) {
    Resources r = smallDirectory();
    const std::string whole = kvRecord({.fam = "ЦЕЛЫЙ"});
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        r.MAINDATA = whole + whole.substr(0, cut);
        r.OTDEL = otdelRecord("41234", 877, "ПРИЕМНАЯ") +
                  otdelRecord("23456", 877, "ОТК").substr(0, cut % 9 + 1);
        r.TOWNS =
            townRecord("0051", "ДОРНВЕЙЛ") + townRecord("0107", "ЖУКОВО").substr(0, cut % 10 + 1);
        const Directory dir = LoadDataBase(r.set(), nullptr);
        EXPECT_EQ(u8(dir.KVBase[0].FAM), "ЦЕЛЫЙ");
        EXPECT_TRUE(dir.KVBase[1].FAM.empty() && dir.KVBase[1].I == '\0') << cut;
        EXPECT_TRUE(dir.ORGBase[1].TEL.empty()) << cut;
        EXPECT_EQ(dir.TownList.size(), 1u) << cut;
    }
    // A length byte that runs past the end drops the record as well.
    r.STREET = streetRecord("0001", "ЛЕСНАЯ", "00") + "0002" + std::string(1, '\x50') + "AB";
    EXPECT_EQ(LoadDataBase(r.set(), nullptr).StreetList.size(), 1u);
}

TEST(LoadDataBase, RecordsBeyondTheTablesAreIgnored) {
    Resources r = smallDirectory();
    r.MAINDATA.clear();
    for (int i = 0; i <= KVCount; ++i)
        r.MAINDATA += kvRecord({.fam = i == KVCount ? "ЛИШНИЙ" : "ИВАНОВ"});
    r.OTDEL.clear();
    for (int i = 0; i <= ORGCount; ++i)
        r.OTDEL += otdelRecord(i == ORGCount ? "99999" : "11111", 3, "");
    const Directory dir = LoadDataBase(r.set(), nullptr);
    EXPECT_EQ(dir.KVBase.size(), static_cast<std::size_t>(KVCount));
    EXPECT_EQ(u8(dir.KVBase[KVCount - 1].FAM), "ИВАНОВ");
    EXPECT_EQ(dir.ORGBase.size(), static_cast<std::size_t>(ORGCount));
    EXPECT_EQ(u8(dir.ORGBase[ORGCount - 1].TEL), "11111");
}

// Tables of other sizes (for measuring) read as many records as they hold, whatever the
// resources hold: the rest of a larger table stays empty, a smaller one drops the excess.
TEST(LoadDataBase, TablesOfOtherSizesHoldThatManyRecords) {
    Resources r = smallDirectory();
    r.MAINDATA =
        kvRecord({.fam = "ИВАНОВ"}) + kvRecord({.fam = "ПЕТРОВ"}) + kvRecord({.fam = "СИДОРОВ"});
    r.OTDEL = otdelRecord("11111", 3, "") + otdelRecord("22222", 3, "");

    const Directory small = LoadDataBase(r.set(), nullptr, {.kv = 2, .org = 1});
    ASSERT_EQ(small.KVBase.size(), 2u);
    ASSERT_EQ(small.ORGBase.size(), 1u);
    EXPECT_EQ(u8(small.KVBase[1].FAM), "ПЕТРОВ");
    EXPECT_EQ(u8(small.ORGBase[0].TEL), "11111");

    const std::size_t large = KVCount + 10;
    const Directory big = LoadDataBase(r.set(), nullptr, {.kv = large, .org = ORGCount + 10});
    ASSERT_EQ(big.KVBase.size(), large);
    ASSERT_EQ(big.ORGBase.size(), static_cast<std::size_t>(ORGCount + 10));
    EXPECT_EQ(u8(big.KVBase[2].FAM), "СИДОРОВ");
    EXPECT_TRUE(big.KVBase[large - 1].FAM.empty());
    EXPECT_EQ(big.KVBase[large - 1].I, '\0');
    EXPECT_TRUE(big.ORGBase[ORGCount + 9].TEL.empty());
}

}  // namespace
}  // namespace dornvale
