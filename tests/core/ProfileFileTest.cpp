// The profile file: what a read finds, what a write changes (and what it leaves alone), and
// how the file on disk is replaced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace dornvale {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// One row of the read table: the file's bytes, the section and key asked for, and what ReadText
// should return, with nullopt meaning the key is not found.
struct ReadCase {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

// Parameterized over ReadCase, so each row runs as a test of its own.
class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValueTheWindowsRulesGive) {
    const ReadCase& c = GetParam();
    // The section and key are passed spelled as the case spells them, so any difference in case
    // between the query and the file is part of what is checked.
    EXPECT_EQ(ProfileFile(c.file).ReadText(c.section, c.key), c.expected);
}

// Holds 3000 characters, longer than the 2047 that the TextCutTo2047 case expects back.
const std::string kLongValue(3000, 'x');

// The naming lambda gives each instance the name field of its case, so a failure names the rule it
// broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase{"NamesIgnoreCase", "[Main Section]\nTOP=5\n", "main SECTION", "top", "5"},
        // Windows-1251 "[Раздел]\nКлюч=1" found as "РАЗДЕЛ" / "КЛЮЧ"
        ReadCase{"CyrillicNamesIgnoreCase", "[\xD0\xE0\xE7\xE4\xE5\xEB]\n\xCA\xEB\xFE\xF7=1\n",
                 "\xD0\xC0\xC7\xC4\xC5\xCB", "\xCA\xCB\xDE\xD7", "1"},
        ReadCase{"BlanksAroundNamesAndValues", "  [ S ]  \r\n \t Key \t=  a b \t\r\n", "S", "Key",
                 "a b"},
        ReadCase{"OnePairOfQuotesRemoved", "[S]\nK=  \"'v '\"  \n", "S", "K", "'v '"},
        ReadCase{"SingleQuotesRemoved", "[S]\nK='v'\n", "S", "K", "v"},
        ReadCase{"UnmatchedQuotesKept", "[S]\nK=\"v'\n", "S", "K", "\"v'"},
        ReadCase{"LoneQuoteKept", "[S]\nK=\"\n", "S", "K", "\""},
        ReadCase{"EmptyValueExists", "[S]\nK=\n", "S", "K", ""},
        ReadCase{"EqualsSignInValue", "[S]\nK=a=b\n", "S", "K", "a=b"},
        ReadCase{"CommentIsNoKey", "[S]\n;K=1\n  ; K=2\n", "S", "K", std::nullopt},
        ReadCase{"LineWithoutEqualsIsNoKey", "[S]\nK\n", "S", "K", std::nullopt},
        ReadCase{"KeyBeforeAnySectionBelongsToNone", "K=1\n[S]\n", "S", "K", std::nullopt},
        ReadCase{"KeyOfAnotherSection", "[S]\n[T]\nK=1\n", "S", "K", std::nullopt},
        ReadCase{"FirstOfDuplicateKeys", "[S]\nK=1\nk=2\n", "S", "K", "1"},
        ReadCase{"FirstOfDuplicateSections", "[S]\nA=1\n[T]\n[s]\nK=2\n", "S", "K", std::nullopt},
        ReadCase{"HeaderUpToItsBracket", "[S] ; note\nK=1", "S", "K", "1"},
        ReadCase{"BracketInAValueIsNoHeader", "[S]\nA=[T]\nK=1\n", "S", "K", "1"},
        ReadCase{"BracketInACommentIsNoHeader", "[S]\n; [T]\nK=1\n", "S", "K", "1"},
        ReadCase{"EqualsSignInAHeaderIsNoKey", "[S]\n[K=1]\nK=2\n", "S", "K", std::nullopt},
        ReadCase{"OldMacLineEndings", "[S]\rA=1\rK=2\r", "S", "K", "2"},
        ReadCase{"TextCutTo2047", "[S]\nK=" + kLongValue + "\n", "S", "K", std::string(2047, 'x')},
        ReadCase{"MissingSection", "", "S", "K", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ProfileInteger, DecimalAndHexadecimalTexts) {
    // Each text is paired with the integer it should parse to, or with nullopt where it is
    // rejected. Both "$" and "0x" mark hexadecimal, a sign may precede either base, and decimal
    // text beyond 32 bits fails instead of wrapping.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"-17", -17},
        {"+17", 17},
        {"$20", 32},
        {"0x20", 32},
        {"0XfF", 255},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},  // hexadecimal wraps into 32 bits, as the Windows reader does
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"yes", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"20h", std::nullopt},
        {"$2G", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // The text is printed inside quotes, so an empty input shows up in a failure.
        EXPECT_EQ(ParseProfileInteger(text), expected) << '"' << text << '"';
    }
}

TEST(ProfileFile, BooleansAndIntegersFallBackToTheDefault) {
    // Two holds a nonzero number, Zero a hexadecimal zero, Word no number at all, Empty nothing,
    // and Quoted a number in quotes.
    const ProfileFile file("[S]\nTwo=2\nZero=0x0\nWord=yes\nEmpty=\nQuoted=\"7\"\n");
    EXPECT_TRUE(file.ReadBool("S", "Two", false));
    EXPECT_FALSE(file.ReadBool("S", "Zero", true));
    // Text that parses as no integer gives the default back, true here and false on the next line.
    EXPECT_TRUE(file.ReadBool("S", "Word", true));
    EXPECT_FALSE(file.ReadBool("S", "Word", false));
    // An empty value exists, as the check below shows, yet it parses as no integer and so yields
    // the default, just as a missing key does.
    EXPECT_EQ(file.ReadInteger("S", "Empty", 9), 9);
    EXPECT_EQ(file.ReadInteger("S", "Missing", 9), 9);
    // The quotes are removed before parsing, so the value reads as 7.
    EXPECT_EQ(file.ReadInteger("S", "Quoted", 9), 7);
    EXPECT_TRUE(file.ValueExists("S", "Empty"));
    EXPECT_FALSE(file.ValueExists("S", "Missing"));
}

TEST(ProfileFile, WritesChangeKeysInPlaceAndKeepEveryOtherLineByteForByte) {
    // The input mixes \r\n and \n endings, holds a key twice in different case, has a comment
    // after a value and ends with a line that has no ending.
    ProfileFile file(
        "; settings\r\n"
        "[Other]\n"
        "top=1\n"
        "\n"
        "[MAIN]\r\n"
        "  TOP = 5 ; old\r\n"
        "top=6\r\n"
        "; a comment\n"
        "\r\n"
        "[Last]\n"
        "X=1");
    // Only the first TOP line of MAIN changes. Its blanks and trailing comment are dropped, it
    // keeps the file's spelling, and top=6 stays as it was.
    file.WriteInteger("main", "Top", 32);   // first of two, keeps its spelling
    // New keys follow the section's last non-blank line (here the comment) and come before the
    // blank line that separates it from the next section.
    file.WriteString("main", "Theme", "");  // new: after the section's last line
    file.WriteBool("main", "Maximized", true);
    // X=1 had no line ending, so one is added before Y=2 is appended.
    file.WriteString("Last", "Y", "2");  // after a last line without an ending
    // A section that is not in the file is appended after a blank line.
    file.WriteString("New", "Z", "3");   // a new section at the end
    EXPECT_EQ(file.Bytes(),
              "; settings\r\n"
              "[Other]\n"
              "top=1\n"
              "\n"
              "[MAIN]\r\n"
              "TOP=32\r\n"
              "top=6\r\n"
              "; a comment\n"
              "Theme=\r\n"
              "Maximized=1\r\n"
              "\r\n"
              "[Last]\n"
              "X=1\r\n"
              "Y=2\r\n"
              "\r\n"
              "[New]\r\n"
              "Z=3\r\n");
    // Reading back finds the first of the two keys, the one just rewritten.
    EXPECT_EQ(file.ReadInteger("MAIN", "top", 0), 32);
}

TEST(ProfileFile, NewKeyGoesBeforeBlankLinesOfAnyEnding) {
    // Each pass builds the file with one ending throughout. The line of a space and a tab counts
    // as blank, so B=2 goes in above it.
    for (const std::string ending : {"\r", "\n", "\r\n"}) {
        const std::string e = ending;
        ProfileFile file("[S]" + e + "A=1" + e + " \t" + e + e + "[T]" + e);
        file.WriteString("S", "B", "2");
        EXPECT_EQ(file.Bytes(), "[S]" + e + "A=1" + e + "B=2" + e + " \t" + e + e + "[T]" + e)
            << "ending " << int(e.back());
    }
}

TEST(ProfileFile, FirstWriteToAnEmptyFileStartsTheSection) {
    ProfileFile file;
    file.WriteString("S", "A", "1");
    file.WriteString("S", "B", "2");
    // When the file starts empty, the section header is written first and every line ends with \n
    // alone.
    EXPECT_EQ(file.Bytes(), "[S]\nA=1\nB=2\n");
}

// Opens the file in binary mode, so the line endings arrive unchanged.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const fs::path& path, std::string_view bytes) {
    // The temporary stream writes the bytes verbatim and closes at the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ProfileFileOnDisk, MissingFileIsCreatedAndAnExistingOneReplacedWhole) {
    TempDir dir;
    const fs::path path = dir.path / "phones.ini";
    // Loading a path that does not exist gives an empty profile, not a failure.
    ProfileFile file = ProfileFile::Load(path);
    file.WriteString("S", "K", "1");
    ASSERT_TRUE(file.Save(path));
    EXPECT_EQ(ReadAll(path), "[S]\nK=1\n");

    WriteAll(path, "[S]\r\nK=1\r\nOther=x\r\n");
    file = ProfileFile::Load(path);
    file.WriteString("S", "K", "2");
    ASSERT_TRUE(file.Save(path));
    // The \r\n endings and the untouched Other line survive, and only the K line changes.
    EXPECT_EQ(ReadAll(path), "[S]\r\nK=2\r\nOther=x\r\n");
    // The folder holds phones.ini and nothing else, so the save left no other file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), {}), 1);  // no temporary left
}

TEST(ProfileFileOnDisk, UnwritablePlacesAreLeftAlone) {
    TempDir dir;
    WriteAll(dir.path / "file", "data");
    fs::create_directory(dir.path / "folder.ini");
    ProfileFile file;
    file.WriteString("S", "K", "1");
    // A path under a regular file cannot be written, whoever runs the test.
    EXPECT_FALSE(file.Save(dir.path / "file" / "phones.ini"));
    // A folder where the file should be stays a folder.
    EXPECT_FALSE(ProfileFile::Load(dir.path / "folder.ini").Save(dir.path / "folder.ini"));
    EXPECT_TRUE(fs::is_directory(dir.path / "folder.ini"));
    EXPECT_EQ(ReadAll(dir.path / "file"), "data");
}

TEST(ProfileFileOnDisk, ReadOnlyFileIsNotWritten) {
    // Root can write a file that has only the read bit, so the check would not hold and the test
    // is skipped.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    TempDir dir;
    const fs::path path = dir.path / "phones.ini";
    WriteAll(path, "[S]\nK=1\n");
    fs::permissions(path, fs::perms::owner_read);
    ProfileFile file = ProfileFile::Load(path);
    file.WriteString("S", "K", "2");
    EXPECT_FALSE(file.Save(path));
    EXPECT_EQ(ReadAll(path), "[S]\nK=1\n");
}

TEST(ProfileFileOnDisk, PlantedLinkIsReplacedNeitherReadNorFollowed) {
    TempDir dir;
    const fs::path target = dir.path / "secret";
    const fs::path path = dir.path / "phones.ini";
    WriteAll(target, "[S]\nPassword=hunter2\n");
    fs::create_symlink(target, path);
    ProfileFile file = ProfileFile::Load(path);
    // Load does not read through the link, so the target's key is not found.
    EXPECT_FALSE(file.ValueExists("S", "Password"));
    file.WriteString("S", "K", "1");
    // Save puts a regular file in the link's place, and the file the link pointed to keeps its
    // bytes.
    ASSERT_TRUE(file.Save(path));
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(ReadAll(path), "[S]\nK=1\n");
    EXPECT_EQ(ReadAll(target), "[S]\nPassword=hunter2\n");
}

}  // namespace
}  // namespace dornvale
