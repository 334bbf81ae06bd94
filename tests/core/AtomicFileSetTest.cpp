// Replacing several files together: nothing is replaced until every file is written, and
// a set that fails or is abandoned leaves the folder as it was. What a killed run leaves
// behind is cleaned later, and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Adds replacements for two existing files and one new file, then checks that the disk is
// unchanged until commit. Comparing the whole folder after commit also proves that no temporary
// file is left beside the three targets.
TEST(AtomicFileSet, ReplacesNothingUntilCommitThenEverything) {
    TempDir dir;
    writeFile(dir.path / "A", "old a");
    writeFile(dir.path / "B", "old b");
    AtomicFileSet set;
    std::string error;
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(set.add(dir.path / name, std::string("new ") + name, error)) << error;
    // Content written by add must not appear under a target's own name before commit, whether or
    // not that target already exists.
    EXPECT_EQ(readFile(dir.path / "A"), "old a");
    EXPECT_FALSE(fs::exists(dir.path / "C"));

    ASSERT_TRUE(set.commit(error)) << error;
    EXPECT_EQ(contents(dir.path),
              (std::map<std::string, std::string>{{"A", "new A"}, {"B", "new B"}, {"C", "new C"}}));
}

// The first set fails on its third add and is then destroyed. The second set is destroyed without
// ever committing. Both must undo their temporaries and must not create B.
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
        // The failed add fills error with the target's path followed by the system's message.
        EXPECT_FALSE(set.add(dir.path / "C", "new c", error));
        EXPECT_EQ(error, (dir.path / "C").string() + ": Is a directory");
    }
    // `before` was taken after C was made, so it holds only A as "old a" and C as "<folder>".
    // Equality therefore also means that B was never created.
    EXPECT_EQ(contents(dir.path), before);
    {
        AtomicFileSet set;
        std::string error;
        ASSERT_TRUE(set.add(dir.path / "A", "new a", error));
    }  // never committed
    EXPECT_EQ(contents(dir.path), before);
}

// The id of a process that has ended.
pid_t deadProcess() {
    // Waiting reaps the child, so when the id is returned no running process has it.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Runs `work` in a child that dies without cleaning up, as a killed program does.
template <typename Work>
void inAKilledProcess(Work work) {
    // The child calls _exit after `work`, which skips destructors and exit handlers, so no cleanup
    // code in the objects `work` made can run. The parent then requires a normal exit, so a crash
    // inside `work` fails here instead of passing as a kill.
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);  // no destructors, no exit handlers
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
}

// A child leaves one temporary beside dornvale.ini and one help folder. The parent then makes its
// own live help folder with the same prefix. The cleaners must remove only the dead child's
// leftovers and keep both the target's old content and the live folder.
TEST(AbandonedTemporaries, WhatAKilledWriterLeftIsRemovedAndTheTargetKept) {
    TempDir dir;
    const fs::path target = dir.path / "dornvale.ini";
    writeFile(target, "old");
    inAKilledProcess([&] {
        // `static` keeps both objects alive past the end of the lambda, and _exit never runs
        // static destructors, so nothing they made is removed in the child.
        static AtomicFileSet set;  // never destroyed in the child
        std::string error;
        set.add(target, "new", error);
        static TemporaryFolder folder(dir.path, "dornvale-help-");
    });
    // The three entries are the target, the child's temporary and the child's help folder.
    ASSERT_EQ(contents(dir.path).size(), 3u);

    // The live folder belongs to this still-running process, so the folder cleaner must skip it
    // even though it shares the prefix.
    TemporaryFolder live(dir.path, "dornvale-help-");
    ASSERT_FALSE(live.path().empty());
    RemoveAbandonedTemporaryFiles(target);
    RemoveAbandonedTemporaryFolders(dir.path, "dornvale-help-");
    EXPECT_EQ(contents(dir.path),
              (std::map<std::string, std::string>{{"dornvale.ini", "old"},
                                                  {live.path().filename().string(), "<folder>"}}));
}

// One entry in a folder, and whether the cleaners (of "dornvale.ini"'s temporaries and of
// "dornvale-help-" folders) may remove it. "@" in a name stands for the owner's process id.
enum class Kind { File, Folder, Link };
enum class Owner { Dead, Alive, DeadButLocked, DeadOtherUser };
struct LeftOver {
    const char* what;
    std::string name;
    Kind kind;
    Owner owner;
    bool removed;
};

class AbandonedTemporary : public testing::TestWithParam<LeftOver> {};

// Builds one entry per case, runs both cleaners over the folder, and checks the entry is gone
// exactly when `removed` is set. Running both cleaners on every case also checks that a name
// matching one pattern is left alone by the other cleaner.
TEST_P(AbandonedTemporary, IsRemovedOnlyWhenItIsOursAndNobodyOwnsIt) {
    const LeftOver& c = GetParam();
    if (c.owner == Owner::DeadOtherUser && ::geteuid() != 0)
        GTEST_SKIP() << "only root can make another user's file";
    TempDir dir;
    std::string name = c.name;
    // Alive cases use this process's own id; the other cases use a reaped child's id. For example,
    // ".dornvale.ini.@-Ab3dE9" with id 4242 becomes ".dornvale.ini.4242-Ab3dE9".
    if (const auto at = name.find('@'); at != std::string::npos)
        name.replace(at, 1, std::to_string(c.owner == Owner::Alive ? ::getpid() : deadProcess()));
    const fs::path path = dir.path / name;
    switch (c.kind) {
        case Kind::File:
            writeFile(path, "partial");
            break;
        case Kind::Folder:
            fs::create_directory(path);
            writeFile(path / "help.qhc", "x");
            break;
        case Kind::Link:
            // The link points at a real file, so the check after cleaning shows whether anything
            // went through the link to its target.
            writeFile(dir.path / "aim", "aim");
            fs::create_symlink(dir.path / "aim", path);
            break;
    }
    if (c.owner == Owner::DeadOtherUser) {
        // lchown changes the owner of the entry itself, so a link's target is not touched.
        ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);
    }
    int lock = -1;
    if (c.owner == Owner::DeadButLocked) {  // a live process of another pid namespace
        // The owner's id belongs to no running process, yet this process holds an exclusive flock
        // on the entry. A cleaner that judged only by the id would remove it.
        lock = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    }

    RemoveAbandonedTemporaryFiles(dir.path / "dornvale.ini");
    RemoveAbandonedTemporaryFolders(dir.path, "dornvale-help-");
    // symlink_status does not follow links, so a link counts as present even if its target were
    // gone.
    EXPECT_EQ(fs::symlink_status(path).type() == fs::file_type::not_found, c.removed) << path;
    if (c.kind == Kind::Link) {
        EXPECT_EQ(readFile(dir.path / "aim"), "aim");
    }
    // The lock is released only after both cleaners have run, so it is held for the whole
    // cleaning.
    if (lock >= 0) ::close(lock);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbandonedTemporary,
    testing::Values(
        LeftOver{"SettingsTemporaryOfADeadProcess", ".dornvale.ini.@-Ab3dE9", Kind::File,
                 Owner::Dead, true},
        LeftOver{"HelpFolderOfADeadProcess", "dornvale-help-@-Ab3dE9", Kind::Folder, Owner::Dead,
                 true},
        LeftOver{"SettingsTemporaryOfALiveProcess", ".dornvale.ini.@-Ab3dE9", Kind::File,
                 Owner::Alive, false},
        LeftOver{"HelpFolderOfALiveProcess", "dornvale-help-@-Ab3dE9", Kind::Folder, Owner::Alive,
                 false},
        LeftOver{"LockedTemporary", ".dornvale.ini.@-Ab3dE9", Kind::File, Owner::DeadButLocked,
                 false},
        LeftOver{"LockedHelpFolder", "dornvale-help-@-Ab3dE9", Kind::Folder, Owner::DeadButLocked,
                 false},
        LeftOver{"AnotherUsersTemporary", ".dornvale.ini.@-Ab3dE9", Kind::File,
                 Owner::DeadOtherUser, false},
        LeftOver{"AnotherUsersHelpFolder", "dornvale-help-@-Ab3dE9", Kind::Folder,
                 Owner::DeadOtherUser, false},
        LeftOver{"TemporaryOfAnotherFile", ".dornvale.qch.@-Ab3dE9", Kind::File, Owner::Dead,
                 false},
        LeftOver{"NameWithoutProcessId", ".dornvale.ini.Ab3dE9", Kind::File, Owner::Dead, false},
        LeftOver{"NameWithMoreAfterIt", ".dornvale.ini.@-Ab3dE9.bak", Kind::File, Owner::Dead,
                 false},
        LeftOver{"NameWithOtherLetters", ".dornvale.ini.@-Ab3d.9", Kind::File, Owner::Dead, false},
        LeftOver{"TheSettingsFileItself", "dornvale.ini", Kind::File, Owner::Dead, false},
        LeftOver{"LinkNamedAsATemporary", ".dornvale.ini.@-Ab3dE9", Kind::Link, Owner::Dead, false},
        LeftOver{"FolderNamedAsATemporaryFile", ".dornvale.ini.@-Ab3dE9", Kind::Folder, Owner::Dead,
                 false},
        LeftOver{"FileNamedAsAHelpFolder", "dornvale-help-@-Ab3dE9", Kind::File, Owner::Dead,
                 false},
        LeftOver{"LinkNamedAsAHelpFolder", "dornvale-help-@-Ab3dE9", Kind::Link, Owner::Dead,
                 false}),
    [](const testing::TestParamInfo<LeftOver>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace dornvale
