#include "data/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace dornvale {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kUniqueLetters = 6;

// "<prefix><pid>-": how every temporary name of this process begins.
std::string OwnedPrefix(std::string_view prefix) {
    return std::string(prefix) + std::to_string(::getpid()) + "-";
}

std::string TemporaryFilePrefix(const fs::path& target) {
    return "." + target.filename().string() + ".";
}

std::string UniqueLetters() {
    unsigned char random[kUniqueLetters];
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
        // No entropy yet: a clock and a counter; O_EXCL makes any clash harmless.
        static std::atomic<unsigned> counter{0};
        auto seed = static_cast<std::uint64_t>(
                        std::chrono::steady_clock::now().time_since_epoch().count()) +
                    counter++ * 0x9E3779B97F4A7C15ull;
        for (unsigned char& r : random) {
            r = static_cast<unsigned char>(seed);
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            r ^= static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string letters;
    for (unsigned char r : random) letters += kNameLetters[r % kNameLetters.size()];
    return letters;
}

// The replacement gets the old file's owner, group and permissions. Where the process may
// not give it the old group, the group's permissions are dropped rather than handed to
// another group. The set-id and sticky bits are not carried over to new contents.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
    mode_t mode = old.st_mode & 0777;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        mode &= ~static_cast<mode_t>(S_IRWXG);
    }
    return ::fchmod(fd, mode) == 0;
}

// Writes bytes whole to a new temporary file beside target and returns its path and its
// open, locked descriptor. On failure nothing is left behind.
bool writeTemporary(const fs::path& target, std::string_view bytes, std::string& temporary,
                    int& temporaryFd, std::string& error, int& errorNumber) {
    const auto fail = [&](int code) {
        errorNumber = code;
        error = target.string() + ": " + std::strerror(code);
        return false;
    };
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return fail(EISDIR);

    const std::string prefix =
        (target.parent_path() / OwnedPrefix(TemporaryFilePrefix(target))).string();
    std::string name;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        if (attempt == 100) return fail(EEXIST);
        name = prefix + UniqueLetters();
        // 0666: the kernel applies the umask (and a default ACL) to a new file.
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    // Held until the rename, so that no cleaner takes the file of a live writer. A file
    // system without locks still has the process id in the name.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const auto failAndRemove = [&](int code) {
        ::unlink(name.c_str());
        ::close(fd);
        return fail(code);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failAndRemove(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (exists && S_ISREG(old.st_mode) && !KeepOwnerAndMode(fd, old)) return failAndRemove(errno);
    if (::fsync(fd) != 0) return failAndRemove(errno);
    temporary = std::move(name);
    temporaryFd = fd;
    return true;
}

// Makes the renames in a folder durable; a folder that cannot be synced is no error.
void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process id in "<prefix><pid>-XXXXXX", or 0 when the name is not of that form.
pid_t OwnerOf(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return 0;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || name[0] == '0' ||
        name.size() != dash + 1 + kUniqueLetters) {
        return 0;
    }
    pid_t pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    for (char c : name.substr(dash + 1)) {
        if (kNameLetters.find(c) == std::string_view::npos) return 0;
    }
    return pid;
}

bool ProcessIsAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

void RemoveAbandoned(const fs::path& folder, std::string_view prefix, bool folders) {
    std::vector<fs::path> candidates;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const pid_t pid = OwnerOf(it->path().filename().string(), prefix);
        if (pid > 0 && !ProcessIsAlive(pid)) candidates.push_back(it->path());
    }
    for (const fs::path& path : candidates) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid()) continue;
        if (folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) continue;
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (folders ? O_DIRECTORY : 0);
        int fd = ::open(path.c_str(), O_RDONLY | flags);
        // A temporary keeps the mode of the file it replaces, which may be write-only.
        if (fd < 0 && errno == EACCES && !folders) fd = ::open(path.c_str(), O_WRONLY | flags);
        if (fd < 0) continue;
        struct stat opened {};
        // A lock nobody holds: no live process, in any pid namespace, works with it. The
        // lock is kept while removing, so two cleaners never race.
        if (::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (folders) {
                fs::remove_all(path, ec);
            } else {
                ::unlink(path.c_str());
            }
        }
        ::close(fd);
    }
}

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string& error,
                         int* errorNumber) {
    AtomicFileSet set;
    if (set.add(target, bytes, error) && set.commit(error)) return true;
    if (errorNumber) *errorNumber = set.errorNumber();
    return false;
}

AtomicFileSet::~AtomicFileSet() {
    discard();
}

bool AtomicFileSet::add(const fs::path& target, std::string_view bytes, std::string& error) {
    std::string temporary;
    int fd = -1;
    if (!writeTemporary(target, bytes, temporary, fd, error, errorNumber_)) return false;
    pending_.push_back({target, std::move(temporary), fd});
    return true;
}

bool AtomicFileSet::commit(std::string& error) {
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        if (::rename(p.temporary.c_str(), p.target.c_str()) != 0) {
            errorNumber_ = errno;
            error = p.target.string() + ": " + std::strerror(errorNumber_);
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i));
            discard();
            return false;
        }
        ::close(p.fd);  // written and synced before; the lock goes with it
    }
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const auto folder = pending_[i].target.parent_path();
        if (i == 0 || folder != pending_[i - 1].target.parent_path()) syncFolder(folder);
    }
    pending_.clear();
    return true;
}

void AtomicFileSet::discard() {
    for (const Pending& p : pending_) {
        ::unlink(p.temporary.c_str());
        ::close(p.fd);
    }
    pending_.clear();
}

TemporaryFolder::TemporaryFolder(const fs::path& parent, std::string_view prefix) {
    std::string name = (parent / OwnedPrefix(prefix)).string() + "XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) return;
    fd_ = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
    path_ = std::move(name);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
    if (fd_ >= 0) ::close(fd_);
}

void RemoveAbandonedTemporaryFiles(const fs::path& target) {
    RemoveAbandoned(target.parent_path(), TemporaryFilePrefix(target), false);
}

void RemoveAbandonedTemporaryFolders(const fs::path& parent, std::string_view prefix) {
    RemoveAbandoned(parent, prefix, true);
}

}  // namespace dornvale
