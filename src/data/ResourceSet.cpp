/*
 * Holds named resource byte blocks, each either viewing bytes the caller keeps alive or a string
 * the set owns through a shared pointer, and loads such a set from a folder. fromFolder reads each
 * name of kResourceNames with readFile under that name's size bound, skips files that do not exist
 * and stops at the first error. out is replaced only when every read succeeded.
 */
#include "data/ResourceSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace dornvale {

// A name added again replaces the bytes of its entry, so find() sees the latest block.
void ResourceSet::addStatic(std::string_view name, std::string_view bytes) {
    for (auto& e : entries_) {
        if (e.name == name) {
            e.bytes = bytes;
            return;
        }
    }
    entries_.push_back({std::string(name), bytes});
}

void ResourceSet::addOwned(std::string_view name, std::string bytes) {
    // The shared pointer keeps the string's buffer in place across moves of the set, so the view
    // stored in entries_ stays valid.
    auto holder = std::make_shared<const std::string>(std::move(bytes));
    addStatic(name, *holder);
    owned_.push_back(std::move(holder));
}

std::optional<std::string_view> ResourceSet::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return e.bytes;
    return std::nullopt;
}

std::size_t MaxResourceBytes(std::string_view name) {
    // The three reference resources get their own bound; every other name, unknown ones included,
    // gets the subscriber bound.
    return name == "TYPE" || name == "TOWNS" || name == "STREET" ? kMaxReferenceResourceBytes
                                                                 : kMaxSubscriberResourceBytes;
}

std::vector<std::string_view> ResourceSet::missing() const {
    std::vector<std::string_view> out;
    for (std::string_view name : kResourceNames)
        if (!find(name)) out.push_back(name);
    return out;
}

namespace {

std::string describeKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads a whole regular file. Returns 1 when read, 0 when it does not exist, -1 on error.
// The file is opened without blocking, so that a FIFO (or a device) is seen for what it is
// before anything waits on it, and its size is checked before anything is allocated.
int readFile(const std::string& path, std::size_t bound, std::string& bytes, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return -1;
    };
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT) return 0;
        return fail(std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(describeKind(st.st_mode) + ", not a regular file");
    const auto tooLarge = [&](std::uintmax_t size) {
        return fail(std::to_string(size) + " bytes; a resource file may hold at most " +
                    std::to_string(bound) + " bytes");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > bound) return tooLarge(st.st_size);

    // The file may change while it is read: read until the end, but never past the bound.
    bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        // When the buffer is full it grows by 64 KiB, but to at most bound + 1 bytes, so one byte
        // read past the bound proves the file grew too large. With a 100-byte bound and a 100-byte
        // file, the buffer grows to 101 and a read of 0 ends the loop.
        if (done == bytes.size()) {
            if (bytes.size() > bound) return tooLarge(bytes.size());
            bytes.resize(std::min(bytes.size() + 65536, bound + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        done += static_cast<std::size_t>(got);
    }
    // The file may have shrunk since fstat; only the bytes actually read are kept.
    bytes.resize(done);
    return 1;
}

}  // namespace

bool ResourceSet::fromFolder(const std::string& folder, ResourceSet& out, std::string* error) {
    struct stat st {};
    // stat follows links, so a link to a folder is accepted.
    if (::stat(folder.c_str(), &st) != 0) {
        if (error) *error = folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (error) *error = folder + ": not a folder";
        return false;
    }
    ResourceSet set;
    for (std::string_view name : kResourceNames) {
        std::string bytes;
        const int got =
            readFile(folder + "/" + std::string(name), MaxResourceBytes(name), bytes, error);
        // Any error ends the load; the error text already names the file.
        if (got < 0) return false;
        if (got > 0) set.addOwned(name, std::move(bytes));
    }
    out = std::move(set);
    return true;
}

}  // namespace dornvale
