#include "data/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dornvale {
namespace {

// Writes bytes whole to a new temporary file beside target and returns its path in
// `temporary`. On failure nothing is left behind.
bool writeTemporary(const std::filesystem::path& target, std::string_view bytes,
                    std::string& temporary, std::string& error, int& errorNumber) {
    const auto fail = [&](int code) {
        errorNumber = code;
        error = target.string() + ": " + std::strerror(code);
        return false;
    };
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(EISDIR);

    std::string tmpl =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return fail(errno);
    const auto failAndRemove = [&](int code) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        return fail(code);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failAndRemove(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) return failAndRemove(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(tmpl.c_str());
        return fail(code);
    }
    temporary = std::move(tmpl);
    return true;
}

// Makes the renames in a folder durable; a folder that cannot be synced is no error.
void syncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error, int* errorNumber) {
    AtomicFileSet set;
    if (set.add(target, bytes, error) && set.commit(error)) return true;
    if (errorNumber) *errorNumber = set.errorNumber();
    return false;
}

AtomicFileSet::~AtomicFileSet() {
    discard();
}

bool AtomicFileSet::add(const std::filesystem::path& target, std::string_view bytes,
                        std::string& error) {
    std::string temporary;
    if (!writeTemporary(target, bytes, temporary, error, errorNumber_)) return false;
    pending_.push_back({target, std::move(temporary)});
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
    }
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const auto folder = pending_[i].target.parent_path();
        if (i == 0 || folder != pending_[i - 1].target.parent_path()) syncFolder(folder);
    }
    pending_.clear();
    return true;
}

void AtomicFileSet::discard() {
    for (const Pending& p : pending_) ::unlink(p.temporary.c_str());
    pending_.clear();
}

}  // namespace dornvale
