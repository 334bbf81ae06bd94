// The settings keys: what a file gives the window, and what an exit writes into it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "settings/Settings.h"
#include "support/TempDir.h"

namespace dornvale {
namespace {

namespace fs = std::filesystem;

// Section prefixes the exact section header the reader looks for.
std::string Section(std::string_view body) {
    return "[DORNVALE PHONES 0.93 CONFIG]\n" + std::string(body);
}

// Each case names only the keys it changes; expect applies them to a default Settings.
struct ReadCase {
    const char* name;
    std::string file;
    void (*expect)(Settings&);  // turns the defaults into the expected values
};

class SettingsRead : public testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, GivesTheKeysValueOrItsDefault) {
    Settings expected;
    GetParam().expect(expected);
    EXPECT_EQ(ReadSettings(ProfileFile(GetParam().file)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    testing::Values(
        ReadCase{"NoFileGivesDefaults", "", [](Settings&) {}},
        ReadCase{"EveryKey",
                 Section("Top=1\nLeft=2\nWidth=3\nHeigth=4\nMaximized=0\nToolBar=0\n"
                         "StatusBar=0\nSeparators=1\nPhoneSeparators=0\nBalloonHint=0\n"
                         "Theme=themes/night.qss\nCloseQuery=0\n"),
                 [](Settings& s) {
                     // The values follow the member order, matching the key order of the file
                     // above.
                     s = {
                         1,    2, 3, 4, false, false, false, true, false, false, "themes/night.qss",
                         false};
                 }},
        ReadCase{"HexadecimalWithDollar", Section("Top=$20\n"), [](Settings& s) { s.Top = 32; }},
        ReadCase{"HexadecimalWith0x", Section("Left=0x20\n"), [](Settings& s) { s.Left = 32; }},
        ReadCase{"WordIsNoBooleanSoTheDefault", Section("ToolBar=yes\nSeparators=yes\n"),
                 [](Settings&) {}},
        ReadCase{"AnyIntegerButZeroIsTrue", Section("Separators=2\n"),
                 [](Settings& s) { s.Separators = true; }},
        ReadCase{"HeightIsNotTheKey", Section("Height=300\n"), [](Settings&) {}},
        ReadCase{"QuotedThemeWithSpaces", Section("Theme=\" my theme.qss \"\n"),
                 [](Settings& s) { s.Theme = " my theme.qss "; }},
        ReadCase{"SectionNameInOtherCase", "[dornvale phones 0.93 config]\nCloseQuery=0\n",
                 [](Settings& s) { s.CloseQuery = false; }},
        ReadCase{"OtherSectionIgnored", "[DORNVALE PHONES 0.94 CONFIG]\nCloseQuery=0\n",
                 [](Settings&) {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A default Settings is maximized, so no Top, Left, Width or Heigth lines are written and Theme is
// left empty.
TEST(SettingsWrite, MaximizedExitToANewFileWritesNoGeometry) {
    ProfileFile file;
    WriteSettings(file, Settings{});
    EXPECT_EQ(file.Bytes(),
              "[DORNVALE PHONES 0.93 CONFIG]\n"
              "Maximized=1\nToolBar=1\nStatusBar=1\nSeparators=0\nPhoneSeparators=1\n"
              "BalloonHint=1\nTheme=\nCloseQuery=1\n");
}

TEST(SettingsWrite, MaximizedExitKeepsTheGeometryOfTheLastNormalExit) {
    ProfileFile file;
    Settings values;
    values.Maximized = false;
    values.Top = -8;
    values.Left = 1300;
    values.Width = 640;
    values.Heigth = 480;
    WriteSettings(file, values);
    EXPECT_EQ(file.Bytes(),
              "[DORNVALE PHONES 0.93 CONFIG]\n"
              "Top=-8\nLeft=1300\nWidth=640\nHeigth=480\n"
              "Maximized=0\nToolBar=1\nStatusBar=1\nSeparators=0\nPhoneSeparators=1\n"
              "BalloonHint=1\nTheme=\nCloseQuery=1\n");

    // The window geometry of 1 given here is not written because the exit is maximized, so reading
    // back gives -8 and 480 from the earlier normal exit, while ToolBar does change.
    Settings maximized;
    maximized.Top = maximized.Left = maximized.Width = maximized.Heigth = 1;
    maximized.ToolBar = false;
    WriteSettings(file, maximized);
    const Settings read = ReadSettings(file);
    EXPECT_EQ(read.Top, -8);
    EXPECT_EQ(read.Heigth, 480);
    EXPECT_TRUE(read.Maximized);
    EXPECT_FALSE(read.ToolBar);
}

// Every existing line stays byte for byte, with the comment, CRLF endings, the unknown Height key,
// both CloseQuery lines and the other section. Keys the file lacks are added at the end of the
// section, before its blank line and with its CRLF ending.
TEST(SettingsWrite, KeepsTheUsersThemeAndEverythingElseInTheFile) {
    ProfileFile file(
        "; my phone book\r\n"
        "[dornvale phones 0.93 config]\r\n"
        "Theme = \"/home/me/night.qss\"\r\n"
        "Height=300\r\n"
        "CloseQuery=0\r\n"
        "CloseQuery=1\r\n"
        "\r\n"
        "[Mine]\n"
        "Top=1\n");
    Settings values = ReadSettings(file);
    // Of the two CloseQuery lines the first one, 0, is what is read.
    EXPECT_FALSE(values.CloseQuery);
    values.Theme = "ignored";  // the program never changes the key
    WriteSettings(file, values);
    EXPECT_EQ(file.Bytes(),
              "; my phone book\r\n"
              "[dornvale phones 0.93 config]\r\n"
              "Theme = \"/home/me/night.qss\"\r\n"
              "Height=300\r\n"
              "CloseQuery=0\r\n"
              "CloseQuery=1\r\n"
              "Maximized=1\r\n"
              "ToolBar=1\r\n"
              "StatusBar=1\r\n"
              "Separators=0\r\n"
              "PhoneSeparators=1\r\n"
              "BalloonHint=1\r\n"
              "\r\n"
              "[Mine]\n"
              "Top=1\n");
}

TEST(SettingsFile, LivesBesideTheExecutable) {
    // A name without an extension gets ".ini" added, while ".exe" is replaced.
    EXPECT_EQ(SettingsPathFor("/opt/dornvale/dornvale"), "/opt/dornvale/dornvale.ini");
    EXPECT_EQ(SettingsPathFor("/opt/phones.exe"), "/opt/phones.ini");
}

TEST(SettingsFile, RoundTripsThroughTheDiskAndSkipsUnwritablePaths) {
    test::TempDir dir;
    const fs::path path = dir.path / "dornvale.ini";
    // A file that does not exist gives the defaults.
    EXPECT_EQ(LoadSettingsFile(path), Settings{});
    Settings values;
    values.Maximized = false;
    values.Width = 1024;
    values.PhoneSeparators = false;
    ASSERT_TRUE(SaveSettingsFile(path, values));
    EXPECT_EQ(LoadSettingsFile(path), values);

    std::ofstream(dir.path / "plain") << "x";
    // A path beneath a plain file cannot be written, and the save returns false.
    EXPECT_FALSE(SaveSettingsFile(dir.path / "plain" / "dornvale.ini", values));
}

// Saving replaces the file, but its permissions stay the user's: an existing file keeps its
// mode, a new one gets what the umask allows.
struct ModeCase {
    const char* name;
    int existing;  // -1: no file yet
    mode_t umask;
    mode_t expected;
};

class SettingsFileMode : public testing::TestWithParam<ModeCase> {};

TEST_P(SettingsFileMode, SurvivesASave) {
    const ModeCase& c = GetParam();
    test::TempDir dir;
    const fs::path path = dir.path / "dornvale.ini";
    // chmod sets the mode after the write, so an existing file's mode does not depend on the
    // umask.
    if (c.existing >= 0) {
        test::writeFile(path, Section("Top=1\n"));
        ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.existing)), 0);
    }
    // The umask is changed only around the save and restored right after, so the other cases are
    // not affected.
    const mode_t old = ::umask(c.umask);
    const bool saved = SaveSettingsFile(path, Settings{});
    ::umask(old);
    ASSERT_TRUE(saved);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // 07777 keeps the set-ID and sticky bits in the comparison as well. For new files 0666 is
    // masked: 022 gives 0644, 077 gives 0600 and 002 gives 0664.
    EXPECT_EQ(st.st_mode & 07777, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileMode,
                         testing::Values(ModeCase{"PrivateFileStaysPrivate", 0600, 022, 0600},
                                         ModeCase{"GroupReadableStays", 0640, 077, 0640},
                                         ModeCase{"WorldWritableStays", 0666, 022, 0666},
                                         ModeCase{"ExecutableBitStays", 0750, 022, 0750},
                                         ModeCase{"NewFileUnderUsualUmask", -1, 022, 0644},
                                         ModeCase{"NewFileUnderPrivateUmask", -1, 077, 0600},
                                         ModeCase{"NewFileUnderGroupUmask", -1, 002, 0664}),
                         [](const testing::TestParamInfo<ModeCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(SettingsFile, KeepsItsOwnerAndGroupWhereTheProcessMaySetThem) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    test::TempDir dir;
    const fs::path path = dir.path / "dornvale.ini";
    test::writeFile(path, Section("Top=1\n"));
    // The file goes to user and group 65534 before the save, so the check shows the replacement
    // keeps that owner rather than taking root's.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(SaveSettingsFile(path, Settings{}));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

}  // namespace
}  // namespace dornvale
