// Files the programs write (extracted resources, the settings file, the help file) are
// written whole to a temporary file in the same folder and renamed over the target: a
// crash or a full disk never leaves half a file, and a link planted at the target is
// replaced, not followed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dornvale {

// Returns false, with "path: reason" in `error`, when the file could not be written; the
// target is then unchanged and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error);

}  // namespace dornvale
