// Files the programs write (extracted resources, the settings file, the help file) are
// written whole to a temporary file in the same folder and renamed over the target: a
// crash or a full disk never leaves half a file, and a link planted at the target is
// replaced, not followed.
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
    };
    void discard();
    std::vector<Pending> pending_;
    int errorNumber_ = 0;
};

}  // namespace dornvale
