// Replacing several files together: nothing is replaced until every file is written, and
// a set that fails or is abandoned leaves the folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "data/AtomicFile.h"
#include "support/TempDir.h"

namespace dornvale {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Every entry of a folder with its content ("<folder>" for a folder).
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out[e.path().filename().string()] = e.is_directory() ? "<folder>" : readFile(e.path());
    return out;
}

TEST(AtomicFileSet, ReplacesNothingUntilCommitThenEverything) {
    TempDir dir;
    writeFile(dir.path / "A", "old a");
    writeFile(dir.path / "B", "old b");
    AtomicFileSet set;
    std::string error;
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(set.add(dir.path / name, std::string("new ") + name, error)) << error;
    EXPECT_EQ(readFile(dir.path / "A"), "old a");
    EXPECT_FALSE(fs::exists(dir.path / "C"));

    ASSERT_TRUE(set.commit(error)) << error;
    EXPECT_EQ(contents(dir.path),
              (std::map<std::string, std::string>{{"A", "new A"}, {"B", "new B"}, {"C", "new C"}}));
}

TEST(AtomicFileSet, AFailedOrAbandonedSetLeavesTheFolderAsItWas) {
    TempDir dir;
    writeFile(dir.path / "A", "old a");
    fs::create_directory(dir.path / "C");  // no file can replace a folder
    const auto before = contents(dir.path);
    {
        AtomicFileSet set;
        std::string error;
        ASSERT_TRUE(set.add(dir.path / "A", "new a", error));
        ASSERT_TRUE(set.add(dir.path / "B", "new b", error));
        EXPECT_FALSE(set.add(dir.path / "C", "new c", error));
        EXPECT_EQ(error, (dir.path / "C").string() + ": Is a directory");
    }
    EXPECT_EQ(contents(dir.path), before);
    {
        AtomicFileSet set;
        std::string error;
        ASSERT_TRUE(set.add(dir.path / "A", "new a", error));
    }  // never committed
    EXPECT_EQ(contents(dir.path), before);
}

}  // namespace
}  // namespace dornvale
