// Files the programs write (extracted resources, the settings file, the help file) are
// written whole to a temporary file in the same folder and renamed over the target: a
// crash or a full disk never leaves half a file, and a link planted at the target is
// replaced, not followed. A replaced file keeps its owner, group and permissions where the
// process may set them; a new one gets 0666 less the umask.
//
// Temporaries are named for the process that made them, "<prefix><pid>-XXXXXX", and
// locked (flock) while it lives, so that what a killed run left behind can be told from
// what a live one is still writing: the temporary file of "dir/name" is
// "dir/.name.<pid>-XXXXXX", a temporary folder "<parent>/<prefix><pid>-XXXXXX".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dornvale {

// Returns false, with "path: reason" in `error` (and the errno in `*errorNumber` when
// given), when the file could not be written; the target is then unchanged and no
// temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error, int* errorNumber = nullptr);

// Several files replaced together, in two phases: add() writes each file whole to its
// temporary file, commit() renames the temporaries over their targets only once all of
// them were written. A failed add() leaves every target unchanged; so does a set that is
// destroyed without commit(), which removes its temporary files. A target that is a folder
// is refused by add(), since no rename can replace it.
class AtomicFileSet {
public:
    AtomicFileSet() = default;
    ~AtomicFileSet();
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;

    // Returns false, with "path: reason" in `error`, when the file could not be written.
    bool add(const std::filesystem::path& target, std::string_view bytes, std::string& error);
    // Renames every temporary over its target, in the order added. Returns false, with
    // "path: reason" in `error`, when a rename fails; the targets renamed before it are
    // then already replaced and the remaining temporaries are removed.
    bool commit(std::string& error);
    // The errno of the last add() or commit() that failed.
    int errorNumber() const { return errorNumber_; }

private:
    struct Pending {
        std::filesystem::path target;
        std::string temporary;
        int fd;  // open, and locked, until the rename
    };
    void discard();
    std::vector<Pending> pending_;
    int errorNumber_ = 0;
};

// A folder of this process's own, "<parent>/<prefix><pid>-XXXXXX" (mode 0700), locked while
// the object lives and removed with everything in it when it goes. path() is empty when the
// folder could not be made.
class TemporaryFolder {
public:
    TemporaryFolder(const std::filesystem::path& parent, std::string_view prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// Remove what runs that ended without cleaning up (killed, crashed) left behind: the
// temporary files of `target` beside it, or the temporary folders of `prefix` in `parent`.
// Only entries named exactly as above are touched, and of them only those of this user,
// of the right kind (a file, resp. a folder; never a link), whose process is gone and whose
// lock nobody holds (a live process of another pid namespace keeps its lock).
void RemoveAbandonedTemporaryFiles(const std::filesystem::path& target);
void RemoveAbandonedTemporaryFolders(const std::filesystem::path& parent, std::string_view prefix);

}  // namespace dornvale
