// Saving a result list: every column, the rows in the list's order, written whole or not at
// all, with a reason the user can read when it cannot be written.
#include "view/ListFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "data/Cp1251.h"
#include "search/QuickSearch.h"
#include "support/ResourceBuilder.h"
#include "support/TempDir.h"
#include "view/ListSort.h"

namespace dornvale {
namespace {

namespace fs = std::filesystem;
using namespace test;

const Directory& small() {
    static const Directory dir = LoadDataBase(smallDirectory().set(), nullptr);
    return dir;
}

// The two lines of the ЗАВОД ИСКРА.
ResultList factoryLines() {
    ResultList list;
    QuickSearch(small()).Run(kOrganizationBase, utf8ToCp1251("искра").bytes(), list);
    return list;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    return names;
}

TEST(SaveList, WritesEveryColumnInTheFormatsTheCliPrints) {
    TempDir dir;
    const ResultList list = factoryLines();
    std::string reason;
    ASSERT_TRUE(SaveList(small(), list, false, ListFormat::kCsv, dir.path / "a.csv", reason));
    EXPECT_EQ(readFile(dir.path / "a.csv"),
              "№ п/п,Телефон,Организация,Отдел,Населенный пункт,Адрес\r\n"
              "1,41234,ЗАВОД ИСКРА,ПРИЕМНАЯ,,ПЕР. 3 ИЮЛЯ д.7 кв.ком5\r\n"
              "2,23456,ЗАВОД ИСКРА,ОТК *,,ПЕР. 3 ИЮЛЯ д.7 кв.ком5\r\n");

    // An existing file is replaced whole; nothing else stays in the folder.
    writeFile(dir.path / "a.tsv", std::string(10000, 'x'));
    ASSERT_TRUE(SaveList(small(), list, true, ListFormat::kTsv, dir.path / "a.tsv", reason));
    EXPECT_EQ(readFile(dir.path / "a.tsv"),
              "№ п/п\tТелефон\tОрганизация\tОтдел\tНаселенный пункт\tАдрес\n"
              "1\t4-12-34\tЗАВОД ИСКРА\tПРИЕМНАЯ\t\tПЕР. 3 ИЮЛЯ д.7 кв.ком5\n"
              "2\t2-34-56\tЗАВОД ИСКРА\tОТК *\t\tПЕР. 3 ИЮЛЯ д.7 кв.ком5\n");
    EXPECT_EQ(filesIn(dir.path).size(), 2u);

    // Rows in the list's current order, numbered as the grid numbers them.
    ResultList sorted = factoryLines();
    ListSorter(small()).Sort(sorted, 1, false);
    ASSERT_TRUE(SaveList(small(), sorted, true, ListFormat::kTsv, dir.path / "a.tsv", reason));
    EXPECT_EQ(readFile(dir.path / "a.tsv"),
              "№ п/п\tТелефон\tОрганизация\tОтдел\tНаселенный пункт\tАдрес\n"
              "1\t2-34-56\tЗАВОД ИСКРА\tОТК *\t\tПЕР. 3 ИЮЛЯ д.7 кв.ком5\n"
              "2\t4-12-34\tЗАВОД ИСКРА\tПРИЕМНАЯ\t\tПЕР. 3 ИЮЛЯ д.7 кв.ком5\n");

    // An empty list is its header.
    ResultList none;
    QuickSearch(small()).Run(kResidentialBase, "XYZ", none);
    EXPECT_EQ(ListText(small(), none, true, ListFormat::kTsv),
              "№ п/п\tТелефон\tФИО\tНаселенный пункт\tАдрес\n");
}

TEST(SaveList, AFileThatCannotBeWrittenGivesTheReasonAndLeavesNothing) {
    TempDir dir;
    const ResultList list = factoryLines();
    fs::create_directory(dir.path / "folder");
    writeFile(dir.path / "folder" / "inside", "kept");
    const fs::path readOnly = dir.path / "read-only";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes into any folder of its own; the kernel's folder refuses it too.
    const fs::path unwritable = ::geteuid() == 0 ? fs::path("/sys") : readOnly;

    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {
        {dir.path / "folder", "это папка, а не файл"},
        {dir.path / "no such folder" / "a.csv", "такой папки нет"},
        {unwritable / "a.csv", "нет прав на запись в эту папку"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        EXPECT_FALSE(SaveList(small(), list, true, ListFormat::kCsv, c.path, reason));
        EXPECT_EQ(reason, c.reason);
    }
    EXPECT_EQ(readFile(dir.path / "folder" / "inside"), "kept");
    EXPECT_EQ(filesIn(dir.path / "folder").size(), 1u);
    EXPECT_TRUE(filesIn(readOnly).empty());
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST(SaveList, ADiskThatFillsUpLeavesTheOldFileAndNoPartOfTheNew) {
    // A file size limit stops the write part way, as a full disk does.
    TempDir dir;
    const fs::path path = dir.path / "list.tsv";
    writeFile(path, "old");
    ResultList all;
    all.AKVShowAllBaseExecute();  // 64952 rows, far above the limit

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool saved = SaveList(::dornvale::small(), all, true, ListFormat::kTsv, path, reason);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(reason, "файл слишком велик для этого диска");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(filesIn(dir.path), std::vector<std::string>{"list.tsv"});
}

}  // namespace
}  // namespace dornvale
