#include "data/ResourceSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dornvale {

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
    auto holder = std::make_shared<const std::string>(std::move(bytes));
    addStatic(name, *holder);
    owned_.push_back(std::move(holder));
}

std::optional<std::string_view> ResourceSet::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return e.bytes;
    return std::nullopt;
}

namespace {

// Reads a whole regular file. Returns 1 when read, 0 when it does not exist, -1 on error.
int readFile(const std::string& path, std::string& bytes, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return 0;
        if (error) *error = path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = path + ": not a regular file";
        ::close(fd);
        return -1;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            if (error) *error = path + ": " + std::strerror(errno);
            ::close(fd);
            return -1;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return 1;
}

}  // namespace

bool ResourceSet::fromFolder(const std::string& folder, ResourceSet& out, std::string* error) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = folder + ": not a folder";
        return false;
    }
    ResourceSet set;
    for (std::string_view name : kResourceNames) {
        std::string bytes;
        const int got = readFile(folder + "/" + std::string(name), bytes, error);
        if (got < 0) return false;
        if (got > 0) set.addOwned(name, std::move(bytes));
    }
    out = std::move(set);
    return true;
}

}  // namespace dornvale
