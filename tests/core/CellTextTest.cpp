// Cell texts of the result grid and phone formatting.
#include <gtest/gtest.h>

#include "data/Cp1251.h"
#include "support/ResourceBuilder.h"
#include "view/CellText.h"
#include "view/Dialing.h"

namespace dornvale {
namespace {

using namespace test;

// The directory is loaded once per suite and shared by every test. Each test gets its own fresh
// ResultList.
class CellText : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new Directory(LoadDataBase(smallDirectory().set(), nullptr));
    }
    static void TearDownTestSuite() { delete dir_; }

    // GetCellText returns CP1251 text. It is converted to UTF-8 so it can be compared with the
    // literals. Arguments are column first, then row.
    std::string cell(int column, int row, bool dashes = true) {
        return cp1251ToUtf8(GetCellText(*dir_, list_, dashes, column, row));
    }
    std::vector<std::string> row(int r, int columns, bool dashes = true) {
        std::vector<std::string> out;
        for (int c = 0; c < columns; ++c) out.push_back(cell(c, r, dashes));
        return out;
    }

    static Directory* dir_;
    ResultList list_;
};
Directory* CellText::dir_ = nullptr;

using Row = std::vector<std::string>;

TEST_F(CellText, ResidentialRowsShowNameTownAndAddress) {
    list_.AKVShowAllBaseExecute();
    // Row 0 is the header.
    EXPECT_EQ(row(0, 5), (Row{"№ п/п", "Телефон", "ФИО", "Населенный пункт", "Адрес"}));
    // Six columns are asked of a five-column residential table. The sixth comes back empty, so a
    // column past the table gives no text.
    EXPECT_EQ(row(1, 6), (Row{"1", "2-34-56", "АБРАМОВ А. Б.", "ДОРНВЕЙЛ",
                              "УЛ. ТОЛСТОГО д.12А корп.2 кв.15", ""}));
    // With dashes off the phone is shown as stored.
    EXPECT_EQ(row(2, 5, false),
              (Row{"2", "512345", "ИВАНОВ П. С.", "ДОРНВЕЙЛ", "ПЕР. 3 ИЮЛЯ д.5"}));
    // A space initial gives two spaces; no street and no building: " д." then the rest.
    EXPECT_EQ(row(3, 5), (Row{"3", "1-50-50", "ИВАНОВА  . Е.", "ЖУКОВО", " д.105 кв.7"}));
    EXPECT_EQ(cell(4, 4), "ЛЕСНАЯ д.50/2");
    EXPECT_EQ(cell(4, 5), " д.");  // a record nobody filled
}

TEST_F(CellText, OrganizationRowsAndRowNumbersOfASearchResult) {
    list_.BeginList(kOrganizationBase, "");
    list_.Append(2);
    list_.Append(1);
    list_.EndList();
    EXPECT_EQ(row(0, 6),
              (Row{"№ п/п", "Телефон", "Организация", "Отдел", "Населенный пункт", "Адрес"}));
    EXPECT_EQ(row(1, 7),
              (Row{"1", "2-34-56", "ЗАВОД ИСКРА", "ОТК *", "", "ПЕР. 3 ИЮЛЯ д.7 кв.ком5", ""}));
    EXPECT_EQ(row(2, 6),
              (Row{"2", "41-23-45", "Поликлиника N 2", "", "ЖУКОВО", "ЛЕСНАЯ д.343 корп.8п"}));
    // Row 3 lies past the two appended records, so every column of it is empty.
    EXPECT_EQ(row(3, 6), (Row(6, "")));
}

TEST_F(CellText, EmptyListRowShowsNothingNotEvenItsNumber) {
    list_.BeginList(kResidentialBase, "");
    list_.EndList();
    // Row 1 of an empty list is blank even in the number column, while the header row still shows.
    EXPECT_EQ(row(1, 5), (Row(5, "")));
    EXPECT_EQ(cell(0, 0), "№ п/п");
}

// Five characters are grouped 1-2-2 and six are grouped 2-2-2. Grouping counts characters, not
// digits: "ab-cd" splits into "a", "b-", "cd" and gives "a-b--cd".
TEST(FormatPhone, DashesByLengthAndOtherLengthsAsStored) {
    const std::pair<const char*, const char*> cases[] = {{"12345", "1-23-45"},
                                                         {"123456", "12-34-56"},
                                                         {"1234", "1234"},
                                                         {"1234567", "1234567"},
                                                         {"", ""},
                                                         {"ab-cd", "a-b--cd"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(FormatPhone(in), out) << in;
}

TEST(MakeCallTexts, UseTheDashedPhoneAndDialTheStoredOne) {
    // The dashed form goes into the texts shown to the user, and the stored digits go into
    // destination.
    const CallTexts six = MakeCallTexts("412345");
    EXPECT_EQ(six.question, "Вы действительно хотите позвонить по номеру 41-23-45?");
    EXPECT_EQ(six.appName, "Звонок по номеру: 41-23-45");
    EXPECT_EQ(six.destination, "412345");
    EXPECT_EQ(six.calledParty, "Пользователь этого компьютера");
    EXPECT_EQ(six.comment, "");
    // A phone of another length is asked about as stored, not as nothing.
    EXPECT_EQ(MakeCallTexts("1234").question, "Вы действительно хотите позвонить по номеру 1234?");
}

}  // namespace
}  // namespace dornvale
