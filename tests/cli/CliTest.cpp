// dornvale-cli's output formats, exit statuses and messages: a contract for scripts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Cli.h"
#include "data/ResourceSet.h"
#include "support/ResourceBuilder.h"

namespace dornvale {
namespace {

namespace fs = std::filesystem;
using namespace test;

struct CliRun {
    int status;
    std::string out, err;
};

CliRun cli(std::vector<std::string> args) {
    args.insert(args.begin(), "dornvale-cli");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    const int status = runCli(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class TempDir {
public:
    TempDir() {
        std::string t = (fs::temp_directory_path() / "dornvale-cli-test-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempDir() { fs::remove_all(path); }
    // Writes the resources as files, leaving out the one named.
    std::string write(const Resources& r, std::string_view leaveOut = "") const {
        const std::pair<const char*, const std::string*> all[] = {
            {"MAINDATA", &r.MAINDATA}, {"TYPE", &r.TYPE}, {"TOWNS", &r.TOWNS},
            {"STREET", &r.STREET},     {"ORG", &r.ORG},   {"OTDEL", &r.OTDEL}};
        for (const auto& [name, bytes] : all) {
            if (name == leaveOut) continue;
            std::ofstream(path / name, std::ios::binary) << *bytes;
        }
        return path.string();
    }
    fs::path path;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Cli, DumpsEveryRecordTabSeparatedInRecordOrder) {
    TempDir dir;
    const std::string folder = dir.write(smallDirectory());
    const CliRun kv = cli({"--resources", folder, "dump", "kv"});
    EXPECT_EQ(kv.status, 0);
    EXPECT_EQ(kv.err, "");
    const auto kvLines = lines(kv.out);
    ASSERT_EQ(kvLines.size(), 64952u);
    EXPECT_EQ(kvLines[0], "0\tАБРАМОВ\tА\tБ\tУЛ. ТОЛСТОГО\t12\tА\t2\t15\t23456\tДОРНВЕЙЛ");
    EXPECT_EQ(kvLines[2], "2\tИВАНОВА\t \tЕ\t\t105\t\t\t7\t15050\tЖУКОВО");
    EXPECT_EQ(kvLines[4], "4\t\t\t\t\t\t\t\t\t\t");  // unfilled: initials print as nothing

    const CliRun org = cli({"--resources", folder, "dump", "org"});
    const auto orgLines = lines(org.out);
    ASSERT_EQ(orgLines.size(), 9956u);
    EXPECT_EQ(orgLines[0], "0\tЗАВОД ИСКРА\tПЕР. 3 ИЮЛЯ\tПРИЕМНАЯ\t7\t\t\tком5\t41234\t");
    EXPECT_EQ(orgLines[1], "1\tПоликлиника N 2\tЛЕСНАЯ\t\t343\t\t8п\t\t412345\tЖУКОВО");

    EXPECT_EQ(cli({"--resources", folder, "towns"}).out, "ДОРНВЕЙЛ\nЖУКОВО\nНЕТ В СПРАВ.\n");
    EXPECT_EQ(cli({"--resources", folder, "streets"}).out,
              "ЛЕСНАЯ\nПЕР. 3 ИЮЛЯ\nУЛ. КОЛЬЦОВА\nУЛ. ТОЛСТОГО\n");
}

TEST(Cli, MissingEssentialResourceIsReportedFirstAndTheWorkStillDone) {
    TempDir dir;
    const CliRun run = cli({"--resources", dir.write(smallDirectory(), "TYPE"), "streets"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err,
              "Программа повреждена, возможно заражена вирусом! Переустановите приложение\n");
    EXPECT_EQ(run.out, "3 ИЮЛЯ\nКОЛЬЦОВА\nЛЕСНАЯ\nТОЛСТОГО\n");

    const CliRun search = cli({"--resources", dir.path.string(), "search", "--phone", "41234"});
    EXPECT_EQ(search.status, 3);
    EXPECT_EQ(lines(search.err).size(), 2u);
    EXPECT_TRUE(search.err.starts_with("Программа повреждена"));
}

TEST(Cli, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"--verbose", "towns"},
        {"dump"},
        {"dump", "all"},
        {"towns", "extra"},
        {"extract"},
        {"--resources"},
        {"search", "--fam"},
        {"search", "--surname", "X"},
        {"search", "--format", "xml"},
    };
    for (const auto& args : bad) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("dornvale-cli: ")) << run.err;
    }
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"--resources", "dump kv", "dump org", "towns", "streets", "extract",
                             "search", "--format", "Exit status"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

TEST(Cli, UnreadableOrMissingResourcesFolderIsAnIoError) {
    TempDir dir;
    fs::create_directory(dir.path / "MAINDATA");  // a folder where a file should be
    const CliRun run = cli({"--resources", dir.path.string(), "towns"});
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("MAINDATA"), std::string::npos);
    const CliRun missing = cli({"--resources", (dir.path / "nowhere").string(), "towns"});
    EXPECT_EQ(missing.status, 4);
    EXPECT_NE(missing.err.find("not a folder"), std::string::npos);
}

TEST(Cli, ExtractWritesTheEmbeddedResourcesWholeReplacingLinks) {
    TempDir dir;
    const fs::path victim = dir.path / "victim";
    std::ofstream(victim) << "keep";
    fs::create_directory(dir.path / "out");
    fs::create_symlink(victim, dir.path / "out" / "TOWNS");

    const CliRun run = cli({"extract", (dir.path / "out").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const ResourceSet embedded = ResourceSet::embedded();
    for (std::string_view name : kResourceNames)
        EXPECT_EQ(readFile(dir.path / "out" / std::string(name)), *embedded.find(name)) << name;
    EXPECT_FALSE(fs::is_symlink(dir.path / "out" / "TOWNS"));
    EXPECT_EQ(readFile(victim), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "out"), {}), 6);  // no temp files

    // What was extracted reads back as the same directory.
    EXPECT_EQ(cli({"--resources", (dir.path / "out").string(), "towns"}).out, cli({"towns"}).out);
}

TEST(Cli, SearchPrintsTheGridAndTheBalloon) {
    TempDir dir;
    const std::string folder = dir.write(smallDirectory());
    const CliRun found = cli({"--resources", folder, "search", "--fam", "иванов"});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out,
              "№ п/п\tТелефон\tФИО\tНаселенный пункт\tАдрес\n"
              "1\t51-23-45\tИВАНОВ П. С.\tДОРНВЕЙЛ\tПЕР. 3 ИЮЛЯ д.5\n"
              "2\t1-50-50\tИВАНОВА  . Е.\tЖУКОВО\t д.105 кв.7\n");
    EXPECT_EQ(found.err, "Dornvale Vodavo - поиск завершен\tНайдено абонентов: 2\n");

    // The organization table, phones as stored; the surname is not the organization's.
    const CliRun org = cli({"--resources", folder, "search", "--org", "--no-dashes", "--fam", "X",
                            "--dept", "прием", "--format", "csv"});
    EXPECT_EQ(org.status, 0);
    EXPECT_EQ(org.out,
              "№ п/п,Телефон,Организация,Отдел,Населенный пункт,Адрес\r\n"
              "1,41234,ЗАВОД ИСКРА,ПРИЕМНАЯ,,ПЕР. 3 ИЮЛЯ д.7 кв.ком5\r\n");

    const CliRun none = cli({"--resources", folder, "search", "--exact", "--phone", "0"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "№ п/п\tТелефон\tОрганизация\tОтдел\tНаселенный пункт\tАдрес\n");
    EXPECT_TRUE(none.err.starts_with("Dornvale Vodavo - ничего не найдено\tПо данному запросу"));
    EXPECT_NE(none.err.find("выключить Точный поиск"), std::string::npos);
}

TEST(Cli, CsvQuotesFieldsThatNeedIt) {
    Resources r = smallDirectory();
    r.ORG = orgRecord({.id = 877, .name = "ООО \"РОГА, КОПЫТА\""});
    TempDir dir;
    const CliRun run =
        cli({"--resources", dir.write(r), "search", "--org", "--name", "рога", "--format", "csv"});
    EXPECT_EQ(lines(run.out).at(1),
              "1,4-12-34,\"ООО \"\"РОГА, КОПЫТА\"\"\",ПРИЕМНАЯ,ДОРНВЕЙЛ, д.\r");
}

TEST(Cli, EmbeddedDirectoryAnswersASurnameSearch) {
    const CliRun run = cli({"search", "--fam", "петров"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("№ п/п\tТелефон\tФИО\t"));
    EXPECT_TRUE(run.err.starts_with("Dornvale Vodavo - поиск завершен\tНайдено абонентов: "));
}

}  // namespace
}  // namespace dornvale
