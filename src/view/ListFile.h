// A result list as text and as a file: the formats dornvale-cli prints and the window saves.
// The grid as it stands: the header row, then one line per row in the list's current order,
// every column of the list (also one the window hides), each cell as the grid shows it.
#pragma once

#include <filesystem>
#include <string>

#include "data/LoadDataBase.h"
#include "view/ResultList.h"

namespace dornvale {

enum class ListFormat {
    kTsv,  // tab-separated lines, "\n" after each; texts escaped as AppendTsvField says
    kCsv,  // RFC 4180: comma-separated, "\r\n" after each line, quoted where needed
};

// The list as UTF-8 text; phones with dashes when `dashes`.
std::string ListText(const Directory& dir, const ResultList& list, bool dashes, ListFormat format);

// Writes ListText to `path` whole, through a temporary file renamed over it: the file
// holds the old contents or the new ones, never part of either. On failure returns false
// with the reason in `reason` (UTF-8, Russian, to be shown to the user: a folder that
// cannot be written, a path that is a folder, a full disk), and leaves nothing behind.
bool SaveList(const Directory& dir, const ResultList& list, bool dashes, ListFormat format,
              const std::filesystem::path& path, std::string& reason);

}  // namespace dornvale
