// `dornvale-cli search`: the search command as if the search dialog had closed with OK
// holding the given texts; prints the resulting grid and the outcome's balloon.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "data/LoadDataBase.h"
#include "search/SearchCommand.h"

namespace dornvale {

struct SearchOptions {
    SearchDialogFields fields;
    bool exact = false;
    bool dashes = true;
    bool csv = false;
};

// Parses the options after the word "search". On a usage error returns false with a
// message in `problem`.
bool parseSearchOptions(const std::vector<std::string>& args, SearchOptions& out,
                        std::string& problem);

// Runs the search on a loaded directory; returns the exit status (0 found, 1 nothing).
int runSearchCommand(const Directory& dir, const SearchOptions& options, std::ostream& out,
                     std::ostream& err);

// The grid of a result list as text: the header row and one line per listed row, every
// cell as the grid shows it, UTF-8. Tab-separated lines, or RFC 4180 CSV.
std::string gridText(const Directory& dir, const ResultList& list, bool dashes, bool csv);

}  // namespace dornvale
