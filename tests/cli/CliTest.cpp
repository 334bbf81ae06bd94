// dornvale-cli's output formats, exit statuses and messages: a contract for scripts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/Cli.h"
#include "cli/FdOutput.h"
#include "data/ResourceSet.h"
#include "support/ResourceBuilder.h"
#include "support/TempDir.h"
#include "view/OutputText.h"

namespace dornvale {
namespace {

namespace fs = std::filesystem;
using namespace test;

// What one run of the CLI returned: its exit status and all it wrote to the output and error
// streams.
struct CliRun {
    int status;
    std::string out, err;
};

// Runs the CLI in-process with a program name put in front of the arguments, as main would receive
// them; argv points into args, which lives until RunCli returns.
CliRun cli(std::vector<std::string> args) {
    args.insert(args.begin(), "dornvale-cli");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    const int status = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

// Splits at line feeds; a final line feed adds no empty line, so the count equals the lines
// printed. CSV lines keep their carriage return.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Writes the resources as files into folder, leaving out the one named.
std::string writeResources(const fs::path& folder, const Resources& r,
                           std::string_view leaveOut = "") {
    // Each resource's file name paired with its bytes; the files are written in this order.
    const std::pair<const char*, const std::string*> all[] = {
        {"MAINDATA", &r.MAINDATA}, {"TYPE", &r.TYPE}, {"TOWNS", &r.TOWNS},
        {"STREET", &r.STREET},     {"ORG", &r.ORG},   {"OTDEL", &r.OTDEL}};
    for (const auto& [name, bytes] : all)
        if (name != leaveOut) writeFile(folder / name, *bytes);
    return folder.string();
}

// Both tables and both name lists from the small directory, read from files in a temporary folder.
TEST(Cli, DumpsEveryRecordTabSeparatedInRecordOrder) {
    TempDir dir;
    const std::string folder = writeResources(dir.path, smallDirectory());
    const CliRun kv = cli({"--resources", folder, "dump", "kv"});
    EXPECT_EQ(kv.status, 0);
    EXPECT_EQ(kv.err, "");
    const auto kvLines = lines(kv.out);
    // One line per residential record, including records the small directory leaves unfilled,
    // which print as empty fields.
    ASSERT_EQ(kvLines.size(), 64952u);
    EXPECT_EQ(kvLines[0], "0\tАБРАМОВ\tА\tБ\tУЛ. ТОЛСТОГО\t12\tА\t2\t15\t23456\tДОРНВЕЙЛ");
    // A blank initial prints as its space, while an empty field stays an empty field between tabs.
    EXPECT_EQ(kvLines[2], "2\tИВАНОВА\t \tЕ\t\t105\t\t\t7\t15050\tЖУКОВО");
    EXPECT_EQ(kvLines[4], "4\t\t\t\t\t\t\t\t\t\t");  // unfilled: initials print as nothing

    const CliRun org = cli({"--resources", folder, "dump", "org"});
    const auto orgLines = lines(org.out);
    ASSERT_EQ(orgLines.size(), 9956u);
    EXPECT_EQ(orgLines[0], "0\tЗАВОД ИСКРА\tПЕР. 3 ИЮЛЯ\tПРИЕМНАЯ\t7\t\t\tком5\t41234\t");
    EXPECT_EQ(orgLines[1], "1\tПоликлиника N 2\tЛЕСНАЯ\t\t343\t\t8п\t\t412345\tЖУКОВО");

    // One name per line, each line ending in a line feed.
    EXPECT_EQ(cli({"--resources", folder, "towns"}).out, "ДОРНВЕЙЛ\nЖУКОВО\nНЕТ В СПРАВ.\n");
    EXPECT_EQ(cli({"--resources", folder, "streets"}).out,
              "ЛЕСНАЯ\nПЕР. 3 ИЮЛЯ\nУЛ. КОЛЬЦОВА\nУЛ. ТОЛСТОГО\n");
}

TEST(Cli, MissingEssentialResourceIsReportedFirstThenWhatIsMissingAndTheWorkStillDone) {
    const std::string damage =
        "Программа повреждена, возможно заражена вирусом! Переустановите приложение\n";
    TempDir dir;
    const CliRun run =
        cli({"--resources", writeResources(dir.path, smallDirectory(), "TYPE"), "streets"});
    // Status 3 reports a missing resource, yet the command still runs and prints its output.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, damage + "missing: TYPE\n");
    // Without TYPE the street names lose their "ПЕР. " and "УЛ. " prefixes and are ordered by what
    // is left.
    EXPECT_EQ(run.out, "3 ИЮЛЯ\nКОЛЬЦОВА\nЛЕСНАЯ\nТОЛСТОГО\n");

    // Every absent resource is named, in lookup order, ORG too.
    fs::remove(dir.path / "TOWNS");
    fs::remove(dir.path / "ORG");
    fs::remove(dir.path / "MAINDATA");
    // The search still finds two records; the outcome line follows the damage message and the list
    // of missing names on the error stream.
    const CliRun search = cli({"--resources", dir.path.string(), "search", "--phone", "41234"});
    EXPECT_EQ(search.status, 3);
    // The damage text is compared without its trailing line feed, because lines() strips it.
    EXPECT_EQ(lines(search.err),
              (std::vector<std::string>{damage.substr(0, damage.size() - 1),
                                        "missing: MAINDATA, TYPE, TOWNS, ORG",
                                        "Dornvale Vodavo - поиск завершен\tНайдено абонентов: 2"}));
}

TEST(Cli, UsageErrorsExitWithTwo) {
    // Each list is malformed: no command or an unknown one, an unknown global option, a missing or
    // extra operand, an option without its value, an unknown option or an unknown format.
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
        {"find", "--format", "xml", "петров"},
        {"find", "петров", "--format"},
        {"find", "--fam", "петров"},
    };
    for (const auto& args : bad) {
        const CliRun run = cli(args);
        // PrintToString puts the failing argument list into the failure message.
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("dornvale-cli: ")) << run.err;
    }
    // Scripts rely on the help text, so it must succeed and name every command, option, escape
    // form and message checked below.
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"--resources", "dump kv", "dump org", "towns", "streets", "extract",
                             "search", "find", "--format", "Exit status", "\\xHH", "missing: "})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

// The window ignores the panel of the other table; a script would get a wrong answer
// (all 64,952 residents for --name), so the CLI refuses such an option.
TEST(Cli, ASearchOptionOfTheOtherTableIsAUsageError) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"search", "--name", "школа"}, "--name is a field of the organization table; add --org"},
        {{"search", "--dept", "X", "--town", "Y"}, "--dept is a field of the organization table"},
        {{"search", "--fam", "X", "--org"}, "--fam is a field of the residential table"},
        {{"search", "--org", "--i", "А"}, "--i is a field of the residential table"},
        {{"search", "--org", "--o", "А"}, "--o is a field of the residential table"},
    };
    for (const auto& [args, message] : cases) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_EQ(run.out, "");
        // The message only has to appear somewhere in the error text, since the full line carries
        // more.
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

TEST(Cli, AResourcesFolderThatCannotBeReadIsAnIoErrorWithItsCause) {
    TempDir dir;
    const std::string folder = writeResources(dir.path, smallDirectory(), "TOWNS");
    // A FIFO that has no writer would block a reader that opens it, so the run can only return
    // promptly if the CLI checks the file type and reports it.
    ASSERT_EQ(::mkfifo((dir.path / "TOWNS").c_str(), 0600), 0);  // nobody will write to it
    const CliRun fifo = cli({"--resources", folder, "dump", "kv"});
    EXPECT_EQ(fifo.status, 4);
    EXPECT_EQ(fifo.out, "");
    EXPECT_EQ(fifo.err, "dornvale-cli: " + folder + "/TOWNS: a FIFO, not a regular file\n");

    // A folder that does not exist is reported with the system's error text after its path.
    const CliRun missing = cli({"--resources", (dir.path / "nowhere").string(), "towns"});
    EXPECT_EQ(missing.status, 4);
    EXPECT_EQ(missing.err,
              "dornvale-cli: " + (dir.path / "nowhere").string() + ": No such file or directory\n");
}

TEST(Cli, ExtractWritesTheEmbeddedResourcesWholeReplacingLinks) {
    TempDir dir;
    const fs::path victim = dir.path / "victim";
    std::ofstream(victim) << "keep";
    fs::create_directory(dir.path / "out");
    // TOWNS in the output folder is a symlink to victim; extracting has to replace the link itself
    // and leave victim's content as it was.
    fs::create_symlink(victim, dir.path / "out" / "TOWNS");

    const CliRun run = cli({"extract", (dir.path / "out").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const ResourceSet embedded = ResourceSet::embedded();
    // Each resource name is written with exactly the embedded bytes.
    for (std::string_view name : kResourceNames)
        EXPECT_EQ(readFile(dir.path / "out" / std::string(name)), *embedded.find(name)) << name;
    EXPECT_FALSE(fs::is_symlink(dir.path / "out" / "TOWNS"));
    EXPECT_EQ(readFile(victim), "keep");
    // Exactly six entries, the six resources, and no leftover temporary files.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "out"), {}), 6);  // no temp files

    // What was extracted reads back as the same directory.
    EXPECT_EQ(cli({"--resources", (dir.path / "out").string(), "towns"}).out, cli({"towns"}).out);
}

// Every entry of a folder with its content ("<folder>" for a folder).
std::map<std::string, std::string> contents(const fs::path& folder) {
    // A snapshot that compares equal only if no entry was added, removed or changed.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out[e.path().filename().string()] = e.is_directory() ? "<folder>" : readFile(e.path());
    return out;
}

// An earlier extracted set stays whole unless a whole new set replaces it.
TEST(Cli, ExtractWritesAllSixFilesOrNone) {
    TempDir dir;
    Resources older = smallDirectory();
    // The older set differs from the new one in TOWNS, so replacing any file would show up in
    // contents(out).
    older.TOWNS = townRecord("0051", "СТАРЫЙ");
    const fs::path out = dir.path / "out";
    fs::create_directory(out);
    writeResources(out, older);
    fs::create_directory(dir.path / "lacksTowns");
    writeResources(dir.path / "lacksTowns", smallDirectory(), "TOWNS");
    fs::create_directory(dir.path / "lacksOrg");
    writeResources(dir.path / "lacksOrg", smallDirectory(), "ORG");
    // Taken before both refused runs, so that it can be compared after them.
    const auto before = contents(out);

    // A set that lacks a resource is refused before anything is written.
    const CliRun lacksTowns =
        cli({"--resources", (dir.path / "lacksTowns").string(), "extract", out.string()});
    EXPECT_EQ(lacksTowns.status, 3);
    EXPECT_EQ(lines(lacksTowns.err),
              (std::vector<std::string>{
                  "Программа повреждена, возможно заражена вирусом! Переустановите приложение",
                  "missing: TOWNS",
                  "dornvale-cli: extract: the resource set is incomplete; nothing was written"}));
    const CliRun lacksOrg =
        cli({"--resources", (dir.path / "lacksOrg").string(), "extract", out.string()});
    EXPECT_EQ(lacksOrg.status, 3);
    // A missing ORG is reported without the damage message that a missing TOWNS brings.
    EXPECT_TRUE(lacksOrg.err.starts_with("missing: ORG\n")) << lacksOrg.err;
    EXPECT_EQ(contents(out), before);

    // The third file cannot be put in place: the first two are not replaced either.
    fs::remove(out / "TOWNS");
    // A folder now takes TOWNS' place, so putting that file there fails.
    fs::create_directory(out / "TOWNS");
    const auto withFolder = contents(out);
    // No --resources: the embedded set is written.
    const CliRun blocked = cli({"extract", out.string()});
    EXPECT_EQ(blocked.status, 4);
    EXPECT_EQ(blocked.err, "dornvale-cli: " + (out / "TOWNS").string() +
                               ": Is a directory; nothing was written\n");
    EXPECT_EQ(contents(out), withFolder);  // no temporary files either
}

// A one-byte change in a text can put a line break or a tab into it: the output keeps one
// record a line and its fields apart.
TEST(Cli, ControlCharactersInTextsAreEscapedInTabSeparatedOutput) {
    // Each case pairs Windows-1251 input bytes with the UTF-8 TSV field expected from it.
    const std::pair<std::string, std::string> cases[] = {
        {utf8ToCp1251("plain ПЕТРОВ").bytes(), "plain ПЕТРОВ"},
        {"a\tb", "a\\tb"},
        {"a\nb\r", "a\\nb\\r"},
        {"C:\\x", "C:\\\\x"},
        {std::string("\0\x01\x1f\x7f\x98", 5), "\\x00\\x01\\x1F\\x7F\\x98"},
        {"\xA0\xB9", "\u00A0№"},  // no-break space and № are text
    };
    for (const auto& [cp1251, tsv] : cases) {
        std::string out;
        AppendTsvField(out, cp1251);
        EXPECT_EQ(out, tsv);
    }
    std::string csv;
    // CSV does not escape a tab; it quotes the field that holds one.
    AppendCsvField(csv, "a\tb");
    EXPECT_EQ(csv, "\"a\tb\"");

    Resources r = smallDirectory();
    // Prepended, this residential record becomes record 0, with a line feed in the surname and a
    // tab in the apartment.
    r.MAINDATA = kvRecord({.fam = "АБРА\nМОВ", .nkv = "1\t2"}) + r.MAINDATA;
    // A town and a street whose names hold a tab and a carriage return, to be checked in the towns
    // and streets output.
    r.TOWNS += townRecord("0200", "ЛЕС\tНОЕ");
    r.STREET += streetRecord("0300", "ПРУДО\rВАЯ", "00");
    TempDir dir;
    const std::string folder = writeResources(dir.path, r);
    const auto kv = lines(cli({"--resources", folder, "dump", "kv"}).out);
    ASSERT_EQ(kv.size(), 64952u);
    // The escapes stay inside their fields, so the record still takes one line with the same
    // number of tabs.
    EXPECT_EQ(kv[0], "0\tАБРА\\nМОВ\tА\tБ\t\t\t\t\t1\\t2\t12345\tДОРНВЕЙЛ");
    EXPECT_EQ(cli({"--resources", folder, "towns"}).out,
              "ДОРНВЕЙЛ\nЖУКОВО\nЛЕС\\tНОЕ\nНЕТ В СПРАВ.\n");
    EXPECT_NE(cli({"--resources", folder, "streets"}).out.find("\nПРУДО\\rВАЯ\n"),
              std::string::npos);
    const CliRun search = cli({"--resources", folder, "search", "--fam", "абра"});
    EXPECT_EQ(lines(search.out).at(1), "1\t1-23-45\tАБРА\\nМОВ А. Б.\tДОРНВЕЙЛ\t д. кв.1\\t2");
}

// Output that did not reach its file must not look like success: a full disk, for one.
TEST(Cli, OutputThatCannotBeWrittenIsAnIoError) {
    TempDir dir;
    const std::string folder = writeResources(dir.path, smallDirectory());
    const std::vector<std::vector<std::string>> commands = {
        {"dump", "kv"},  // megabytes: fails while writing
        {"towns"},       // a few bytes: fails only when flushed
        {"search", "--org", "--name", "завод", "--format", "csv"},
        {"--help"},
    };
    for (std::vector<std::string> args : commands) {
        SCOPED_TRACE(::testing::PrintToString(args));
        // Puts the program name and the resource folder in front of each command, as cli() does
        // for the name alone.
        args.insert(args.begin(), {"dornvale-cli", "--resources", folder});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // /dev/full can be opened, but every write to it fails with no space left on device.
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(full, 0);
        int status;
        std::ostringstream err;
        {
            // The inner scope destroys the buffer and the stream, which may flush, while the
            // descriptor is still open.
            FdOutputBuffer buffer(full);
            std::ostream out(&buffer);
            status = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
        }
        ::close(full);
        // A failed write gives status 4, the same as an unreadable resource.
        EXPECT_EQ(status, 4);
        EXPECT_TRUE(
            err.str().ends_with("dornvale-cli: cannot write the output: No space left on device\n"))
            << err.str();
    }
}

TEST(Cli, SearchPrintsTheGridAndTheBalloon) {
    TempDir dir;
    const std::string folder = writeResources(dir.path, smallDirectory());
    const CliRun found = cli({"--resources", folder, "search", "--fam", "иванов"});
    EXPECT_EQ(found.status, 0);
    // A header row, then the found rows numbered from 1, with phones in dashed form.
    EXPECT_EQ(found.out,
              "№ п/п\tТелефон\tФИО\tНаселенный пункт\tАдрес\n"
              "1\t51-23-45\tИВАНОВ П. С.\tДОРНВЕЙЛ\tПЕР. 3 ИЮЛЯ д.5\n"
              "2\t1-50-50\tИВАНОВА  . Е.\tЖУКОВО\t д.105 кв.7\n");
    // The outcome line, with its count, goes to the error stream and not to the output.
    EXPECT_EQ(found.err, "Dornvale Vodavo - поиск завершен\tНайдено абонентов: 2\n");

    // The organization table, phones as stored.
    const CliRun org = cli({"--resources", folder, "search", "--org", "--no-dashes", "--dept",
                            "прием", "--format", "csv"});
    EXPECT_EQ(org.status, 0);
    // --no-dashes prints phones as stored, and CSV lines end in CR LF.
    EXPECT_EQ(org.out,
              "№ п/п,Телефон,Организация,Отдел,Населенный пункт,Адрес\r\n"
              "1,41234,ЗАВОД ИСКРА,ПРИЕМНАЯ,,ПЕР. 3 ИЮЛЯ д.7 кв.ком5\r\n");

    // An exact search for phone 0 finds nothing: status 1, only a header row, and a message that
    // points to turning exact search off.
    const CliRun none = cli({"--resources", folder, "search", "--exact", "--phone", "0"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "№ п/п\tТелефон\tОрганизация\tОтдел\tНаселенный пункт\tАдрес\n");
    EXPECT_TRUE(none.err.starts_with("Dornvale Vodavo - ничего не найдено\tПо данному запросу"));
    EXPECT_NE(none.err.find("выключить Точный поиск"), std::string::npos);

    // A surname alone that finds nobody: the chosen table's header, not every organization.
    const CliRun nobody = cli({"--resources", folder, "search", "--fam", "сидоров"});
    EXPECT_EQ(nobody.status, 1);
    EXPECT_EQ(nobody.out, "№ п/п\tТелефон\tФИО\tНаселенный пункт\tАдрес\n");
}

TEST(Cli, FindPrintsTheRowsHoldingEveryWord) {
    TempDir dir;
    const std::string folder = writeResources(dir.path, smallDirectory());
    // A row is kept only if every word appears in it; ЖУКОВО leaves one of the two records that
    // match иванов.
    const CliRun found = cli({"--resources", folder, "find", "жуково", "иванов"});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out,
              "№ п/п\tТелефон\tФИО\tНаселенный пункт\tАдрес\n"
              "1\t1-50-50\tИВАНОВА  . Е.\tЖУКОВО\t д.105 кв.7\n");
    EXPECT_EQ(found.err, "");  // no outcome line

    // Options anywhere; after "--" every argument is a word, one may hold several.
    const CliRun org = cli({"--resources", folder, "find", "--org", "ПЕР. 3", "--no-dashes",
                            "--format", "csv", "--", "--", "2-34-56"});
    // After the first "--", a second "--" is a word too, and no row holds it, so the status is 1.
    EXPECT_EQ(org.status, 1);
    const CliRun csv = cli({"--resources", folder, "find", "--org", "ПЕР. 3", "--no-dashes",
                            "--format", "csv", "--", "2-34-56"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out,
              "№ п/п,Телефон,Организация,Отдел,Населенный пункт,Адрес\r\n"
              "1,23456,ЗАВОД ИСКРА,ОТК *,,ПЕР. 3 ИЮЛЯ д.7 кв.ком5\r\n");

    // Each word matches some row, but no single row holds both, so nothing is found.
    const CliRun none = cli({"--resources", folder, "find", "иванов", "лесная"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "№ п/п\tТелефон\tФИО\tНаселенный пункт\tАдрес\n");
    EXPECT_EQ(none.err, "");

    // --org with no words matches every organization: one line per record plus the header.
    EXPECT_EQ(lines(cli({"--resources", folder, "find", "--org"}).out).size(), 9957u);
}

TEST(Cli, CsvQuotesFieldsThatNeedIt) {
    Resources r = smallDirectory();
    // The name holds both quotes and a comma, so its field is quoted and each quote inside it is
    // doubled.
    r.ORG = orgRecord({.id = 877, .name = "ООО \"РОГА, КОПЫТА\""});
    TempDir dir;
    const CliRun run = cli({"--resources", writeResources(dir.path, r), "search", "--org", "--name",
                            "рога", "--format", "csv"});
    // The line keeps its carriage return because lines() splits at the line feed only.
    EXPECT_EQ(lines(run.out).at(1),
              "1,4-12-34,\"ООО \"\"РОГА, КОПЫТА\"\"\",ПРИЕМНАЯ,ДОРНВЕЙЛ, д.\r");
}

TEST(Cli, EmbeddedDirectoryAnswersASurnameSearch) {
    const CliRun run = cli({"search", "--fam", "петров"});
    EXPECT_EQ(run.status, 0);
    // Only the prefixes are checked, because the counts depend on the embedded directory.
    EXPECT_TRUE(run.out.starts_with("№ п/п\tТелефон\tФИО\t"));
    EXPECT_TRUE(run.err.starts_with("Dornvale Vodavo - поиск завершен\tНайдено абонентов: "));
}

}  // namespace
}  // namespace dornvale
