// Reading the six resources from a folder: what is refused, with which reason, and that
// nothing can make the reader wait or allocate without bound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "data/ResourceSet.h"
#include "support/TempDir.h"

namespace dornvale {
namespace {

namespace fs = std::filesystem;
using namespace test;

struct Read {
    bool ok;
    std::string error;
};

Read readFolder(const fs::path& folder) {
    ResourceSet set;
    std::string error;
    const bool ok = ResourceSet::fromFolder(folder.string(), set, &error);
    return {ok, error};
}

TEST(ResourceSet, AbsentFilesAreAbsentResourcesAndPresentOnesAreReadWhole) {
    TempDir dir;
    // The literal is split because a hex escape would otherwise go on through the A, B and C as
    // further hex digits; the explicit length 8 covers the four digits, the 0x03 byte and ABC.
    writeFile(dir.path / "TOWNS", std::string("0051\x03"
                                              "ABC",
                                              8));
    writeFile(dir.path / "ORG", "");
    fs::create_symlink(dir.path / "TOWNS", dir.path / "STREET");  // a link to a file is read
    fs::create_symlink(dir.path / "nowhere", dir.path / "TYPE");  // a dangling link is absent
    ResourceSet set;
    std::string error;
    ASSERT_TRUE(ResourceSet::fromFolder(dir.path.string(), set, &error)) << error;
    EXPECT_EQ(set.find("TOWNS"), std::string_view("0051\x03"
                                                  "ABC",
                                                  8));
    EXPECT_EQ(set.find("STREET"), set.find("TOWNS"));
    EXPECT_EQ(set.find("ORG"), std::string_view());  // present and empty
    // TYPE counts as missing because its link points nowhere, while ORG, present with no bytes,
    // does not; STREET, read through its link, is not listed either.
    EXPECT_EQ(set.missing(), (std::vector<std::string_view>{"MAINDATA", "TYPE", "OTDEL"}));
}

// Each case would otherwise block for ever (a FIFO without a writer), read without end
// (/dev/zero) or allocate gigabytes (a sparse file).
TEST(ResourceSet, FilesThatAreNotPlainOrAreTooLargeAreRefusedWithTheirReason) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    // The two size limits differ per name: OTDEL at 3 << 30 = 3221225472 bytes is far over 64 MiB
    // (67108864), while STREET at (512 << 10) + 1 = 524289 is a single byte over its 512 KiB
    // (524288). resize_file grows an empty file, so the test never writes those bytes.
    const Case cases[] = {
        {"TOWNS", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "TOWNS: a FIFO, not a regular file"},
        {"MAINDATA", [](const fs::path& p) { fs::create_directory(p); },
         "MAINDATA: a folder, not a regular file"},
        {"ORG", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "ORG: a character device, not a regular file"},
        {"OTDEL", [](const fs::path& p) { writeFile(p, ""), fs::resize_file(p, 3ull << 30); },
         "OTDEL: 3221225472 bytes; a resource file may hold at most 67108864 bytes"},
        {"STREET",
         [](const fs::path& p) { writeFile(p, ""), fs::resize_file(p, (512u << 10) + 1); },
         "STREET: 524289 bytes; a resource file may hold at most 524288 bytes"},
    };
    // Each case gets its own folder, so exactly one faulty file is present per read and the reason
    // must name that file.
    for (const Case& c : cases) {
        TempDir dir;
        c.make(dir.path / c.name);
        const Read read = readFolder(dir.path);
        EXPECT_FALSE(read.ok) << c.name;
        // The reason is expected after the full path of the file, which is why it is joined onto
        // the folder path.
        EXPECT_EQ(read.error, (dir.path / c.reason).string());
    }
}

TEST(ResourceSet, FilesAtTheBoundAreRead) {
    TempDir dir;
    for (std::string_view name : {"MAINDATA", "TOWNS"}) {
        writeFile(dir.path / std::string(name), "");
        // Each file is sized exactly at its own limit, MaxResourceBytes(name), to show that the
        // bound itself is still accepted.
        fs::resize_file(dir.path / std::string(name), MaxResourceBytes(name));
    }
    ResourceSet set;
    std::string error;
    ASSERT_TRUE(ResourceSet::fromFolder(dir.path.string(), set, &error)) << error;
    EXPECT_EQ(set.find("MAINDATA")->size(), std::size_t{64} << 20);
    EXPECT_EQ(set.find("TOWNS")->size(), std::size_t{512} << 10);
}

TEST(ResourceSet, AFolderThatCannotBeUsedIsReportedWithTheRealCause) {
    TempDir dir;
    writeFile(dir.path / "file", "");
    // A link naming itself can never be resolved, so using it as the folder fails with ELOOP.
    fs::create_symlink(dir.path / "loop", dir.path / "loop");
    // The first three reasons are the system's error texts; the last is the reader's own, for a
    // path that exists but is a plain file.
    const std::pair<fs::path, std::string> cases[] = {
        {dir.path / "nowhere", "No such file or directory"},
        {dir.path / "file" / "sub", "Not a directory"},
        {dir.path / "loop", "Too many levels of symbolic links"},
        {dir.path / "file", "not a folder"},
    };
    for (const auto& [folder, reason] : cases)
        EXPECT_EQ(readFolder(folder).error, folder.string() + ": " + reason);
}

// Runs fn in a child process without the privilege to ignore file modes (as root: the
// user nobody) and returns what it returned.
std::string withoutPrivileges(const std::function<std::string()>& fn) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // The group is dropped before the user because after setuid the process may no longer
        // change its group; a failed drop ends the child with nothing written, so the caller sees
        // an empty string.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(1);
        const std::string result = fn();
        const ssize_t n = ::write(pipeFds[1], result.data(), result.size());
        ::_exit(n == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[512];
    // End of file only comes once the child has exited, which is why the parent closed its own
    // write end first; otherwise this loop would never end.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return result;
}

TEST(ResourceSet, PermissionDeniedIsReportedAsSuch) {
    TempDir dir;
    const fs::path closed = dir.path / "closed", open = dir.path / "open";
    fs::create_directories(closed / "res");
    fs::create_directory(open);
    writeFile(open / "TOWNS", "");
    // The test folder is opened to everyone so the child, as nobody, can reach both subfolders.
    fs::permissions(dir.path, fs::perms::all);  // the child may enter
    fs::permissions(closed, fs::perms::none);
    fs::permissions(open / "TOWNS", fs::perms::none);
    const std::string errors = withoutPrivileges(
        [&] { return readFolder(closed / "res").error + "|" + readFolder(open).error; });
    // Permissions are given back so the temporary folder can be deleted afterwards.
    fs::permissions(closed, fs::perms::owner_all);
    EXPECT_EQ(errors, (closed / "res").string() + ": Permission denied|" +
                          (open / "TOWNS").string() + ": Permission denied");
}

}  // namespace
}  // namespace dornvale
