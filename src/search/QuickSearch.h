// The quick search: a line of words typed over the table the grid shows. A record is found
// when every word occurs, in any case and with Ё read as Е, in one of its cell texts as the
// grid shows them (name, or organization and department; town; address) or in its phone
// with or without dashes. Inside a word '*' stands for any run of characters and '?' for
// one, within one cell. An empty line finds the whole table.
//
// How it stays fast enough to run on every keystroke:
// - Each table's cell texts are composed once, on first use (or Prepare), upper-cased with
//   Ё read as Е, into one block: per record its cells separated by a control byte that no
//   word holds. A word without wildcards is then a plain substring search: over the whole
//   block for a new query (one pass, jumping to the next record at each hit), or inside the
//   record's own bytes when checking a candidate.
// - Every result is remembered with its words (a few of the latest). A query whose every
//   word holds an earlier query's word as a substring finds a subset of that query's
//   records, so only those are checked: typing on narrows the shown result instead of
//   scanning the whole table, and a deleted character finds its earlier result again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/LoadDataBase.h"
#include "view/ResultList.h"

namespace dornvale {

class QuickSearch {
public:
    // The directory must outlive the search.
    explicit QuickSearch(const Directory& dir);
    ~QuickSearch();
    QuickSearch(const QuickSearch&) = delete;
    QuickSearch& operator=(const QuickSearch&) = delete;

    // Lists in `list` the records of `base` (kResidentialBase or kOrganizationBase) that hold
    // every word of `line` (Windows-1251, words separated by white space), in record order.
    // Returns their number. A word holding a character that Windows-1251 cannot hold ('\0')
    // finds nothing.
    int Run(Table base, std::string_view line, ResultList& list);

    // The records Run would list, without touching a list.
    const std::vector<std::int32_t>& Find(Table base, std::string_view line);

    // Composes a table's search texts now rather than on its first search.
    void Prepare(Table base);

    // Lets go of the remembered results: the next query scans its whole table.
    void Forget() { remembered_.clear(); }

    // Bytes held: the composed texts of the tables prepared so far and the remembered
    // results.
    std::size_t MemoryUsed() const;

    // How the last Find answered (for tests and measurements).
    enum class Path { kWholeTable, kNarrowed, kRemembered };
    Path LastPath() const { return lastPath_; }

private:
    struct Corpus;
    struct Word;
    struct Remembered {
        Table base;
        std::vector<std::string> words;  // folded, sorted
        std::vector<std::int32_t> records;
    };

    const Corpus& corpus(Table base);

    const Directory& dir_;
    std::array<std::unique_ptr<Corpus>, 2> tables_;
    std::vector<Remembered> remembered_;  // the latest last
    std::vector<std::int32_t> result_;
    Path lastPath_ = Path::kWholeTable;
};

}  // namespace dornvale
