// `dornvale-cli search`: the search command as if the search dialog had closed with OK
// holding the given texts; prints the resulting grid and the outcome's balloon.
// `dornvale-cli find`: the quick search of the main window's search line; prints the grid.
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
bool ParseSearchOptions(const std::vector<std::string>& args, SearchOptions& out,
                        std::string& problem);

// Runs the search on a loaded directory; returns the exit status (0 found, 1 nothing).
int RunSearchCommand(const Directory& dir, const SearchOptions& options, std::ostream& out,
                     std::ostream& err);

struct FindOptions {
    bool residential = true;
    bool dashes = true;
    bool csv = false;
    Cp1251String line;  // the words, one space between two
};

// Parses the arguments after the word "find". On a usage error returns false with a
// message in `problem`.
bool parseFindOptions(const std::vector<std::string>& args, FindOptions& out, std::string& problem);

// Runs the quick search on a loaded directory; returns the exit status (0 found, 1 nothing).
int runFindCommand(const Directory& dir, const FindOptions& options, std::ostream& out);

}  // namespace dornvale
