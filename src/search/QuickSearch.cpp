#include "search/QuickSearch.h"

#include <algorithm>
#include <cstring>

#include "search/UpperCase.h"
#include "search/Wildcard.h"
#include "view/CellText.h"

namespace dornvale {
namespace {

// Ends every cell in a table's block. A word never holds it: words with control bytes are
// matched cell by cell.
constexpr char kCellEnd = '\x1F';

// How many results are remembered for narrowing and for going back.
constexpr std::size_t kRemembered = 8;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Where `word` (not empty) first stands in [from, to), or null.
const char* findIn(const char* from, const char* to, std::string_view word) {
    return static_cast<const char*>(
        ::memmem(from, static_cast<std::size_t>(to - from), word.data(), word.size()));
}

// Whether `word` (not empty) stands in a record's text. Record texts are short, where
// finding the first byte with memchr and comparing the rest beats a general search.
bool holds(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    const char* p = text.data();
    const char* const last = p + (text.size() - word.size());
    const char first = word[0];
    const std::size_t rest = word.size() - 1;
    while (p <= last) {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<std::size_t>(last - p) + 1));
        if (!p) return false;
        if (std::memcmp(p + 1, word.data() + 1, rest) == 0) return true;
        ++p;
    }
    return false;
}

// The query's words: folded as the block is, without the '*' at their ends (which mean
// nothing for a text that may stand anywhere), sorted, each once. A word that is nothing
// but '*' sets no condition and is left out.
std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        std::size_t end = i;
        while (end < line.size() && !isSpace(line[end])) ++end;
        std::string_view word = line.substr(i, end - i);
        while (!word.empty() && word.front() == '*') word.remove_prefix(1);
        while (!word.empty() && word.back() == '*') word.remove_suffix(1);
        if (!word.empty()) words.push_back(SearchFolded1251(word));
        i = end;
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Whether every record holding all of `narrower` holds all of `wider`: each word of `wider`
// stands inside a word of `narrower`. Where a word's pattern matches, each piece of the
// pattern matches a piece of the same cell, so this holds for wildcard words too.
bool narrows(const std::vector<std::string>& narrower, const std::vector<std::string>& wider) {
    return std::all_of(wider.begin(), wider.end(), [&](const std::string& w) {
        return std::any_of(narrower.begin(), narrower.end(),
                           [&](const std::string& n) { return n.find(w) != std::string::npos; });
    });
}

}  // namespace

// A table's cell texts, folded, one record after another.
struct QuickSearch::Corpus {
    std::string text;
    std::vector<std::uint32_t> start;  // record r is text[start[r], start[r + 1])

    std::string_view record(std::size_t r) const {
        return std::string_view(text).substr(start[r], start[r + 1] - start[r]);
    }
    std::size_t size() const { return start.size() - 1; }
};

// One word of a query, ready to test.
struct QuickSearch::Word {
    explicit Word(const std::string& w)
        : text(w),
          impossible(w.find('\0') != std::string::npos),
          literal(std::none_of(
              w.begin(), w.end(),
              [](char c) { return c == '*' || c == '?' || static_cast<unsigned char>(c) < 0x20; })),
          pattern(literal ? std::string() : "*" + w + "*") {}

    bool foundIn(std::string_view record) const {
        if (literal) return holds(record, text);
        std::size_t from = 0;
        while (from < record.size()) {
            const std::size_t end = record.find(kCellEnd, from);
            if (pattern.matches(record.substr(from, end - from))) return true;
            from = end + 1;
        }
        return false;
    }

    std::string text;
    bool impossible;
    bool literal;
    FieldPattern pattern;  // "*" text "*", for a word that is not literal
};

QuickSearch::QuickSearch(const Directory& dir) : dir_(dir) {}
QuickSearch::~QuickSearch() = default;

void QuickSearch::Prepare(Table base) {
    corpus(base);
}

const QuickSearch::Corpus& QuickSearch::corpus(Table base) {
    const std::size_t which = base == kResidentialBase ? 0 : 1;
    if (tables_[which]) return *tables_[which];
    auto t = std::make_unique<Corpus>();
    const bool kv = base == kResidentialBase;
    const std::size_t records = kv ? dir_.KVBase.size() : dir_.ORGBase.size();
    const int columns = kv ? 5 : 6;
    t->start.reserve(records + 1);
    t->text.reserve(records * (kv ? 80 : 110));
    const auto append = [&](std::string_view cell) {
        for (char c : cell) t->text.push_back(SearchFoldedChar1251(c));
        t->text.push_back(kCellEnd);
    };
    for (std::size_t r = 0; r < records; ++r) {
        t->start.push_back(static_cast<std::uint32_t>(t->text.size()));
        const auto record = static_cast<std::int32_t>(r);
        for (int c = 1; c < columns; ++c) append(RecordCellText(dir_, base, record, c, true));
        append(kv ? dir_.KVBase.TEL[r] : dir_.ORGBase.TEL[r]);  // the phone without dashes
    }
    t->start.push_back(static_cast<std::uint32_t>(t->text.size()));
    t->text.shrink_to_fit();
    tables_[which] = std::move(t);
    return *tables_[which];
}

std::size_t QuickSearch::MemoryUsed() const {
    std::size_t bytes = 0;
    for (const auto& t : tables_)
        if (t) bytes += t->text.capacity() + t->start.capacity() * sizeof(std::uint32_t);
    for (const Remembered& r : remembered_) {
        bytes += r.records.capacity() * sizeof(std::int32_t);
        for (const std::string& w : r.words) bytes += w.capacity();
    }
    return bytes + result_.capacity() * sizeof(std::int32_t);
}

int QuickSearch::Run(Table base, std::string_view line, ResultList& list) {
    const std::vector<std::int32_t>& found = Find(base, line);
    list.BeginList(base, "");
    for (std::int32_t r : found) list.Append(r);
    list.EndList();
    return list.ResultCount();
}

const std::vector<std::int32_t>& QuickSearch::Find(Table base, std::string_view line) {
    const Corpus& t = corpus(base);
    std::vector<std::string> words = wordsOf(line);
    result_.clear();
    lastPath_ = Path::kWholeTable;
    if (words.empty()) {
        result_.resize(t.size());
        for (std::size_t r = 0; r < t.size(); ++r) result_[r] = static_cast<std::int32_t>(r);
        return result_;
    }

    // The same words again, or the result of a query this one narrows.
    const Remembered* from = nullptr;
    for (auto it = remembered_.begin(); it != remembered_.end(); ++it) {
        if (it->base != base) continue;
        if (it->words == words) {
            Remembered same = std::move(*it);
            remembered_.erase(it);
            result_ = same.records;
            remembered_.push_back(std::move(same));
            lastPath_ = Path::kRemembered;
            return result_;
        }
        if (narrows(words, it->words) && (!from || it->records.size() < from->records.size()))
            from = &*it;
    }

    std::vector<Word> tests(words.begin(), words.end());
    const bool impossible =
        std::any_of(tests.begin(), tests.end(), [](const Word& w) { return w.impossible; });
    // The longest literal word finds the fewest places in the whole block: it goes first.
    std::stable_sort(tests.begin(), tests.end(), [](const Word& a, const Word& b) {
        if (a.literal != b.literal) return a.literal;
        return a.text.size() > b.text.size();
    });
    const auto holdsAll = [&](std::size_t r, std::size_t firstTest) {
        const std::string_view record = t.record(r);
        for (std::size_t i = firstTest; i < tests.size(); ++i)
            if (!tests[i].foundIn(record)) return false;
        return true;
    };

    if (impossible) {
        // Nothing to find.
    } else if (from) {
        lastPath_ = Path::kNarrowed;
        // Words the earlier query had already hold in each of its records.
        std::erase_if(tests, [&](const Word& w) {
            return std::binary_search(from->words.begin(), from->words.end(), w.text);
        });
        for (std::int32_t r : from->records)
            if (holdsAll(static_cast<std::size_t>(r), 0)) result_.push_back(r);
    } else if (tests.front().literal) {
        // One pass over the block for the first word: at each place it stands, the record
        // holding that place is a candidate, and the search goes on after that record.
        const std::string_view first = tests.front().text;
        const char* const block = t.text.data();
        const char* const end = block + t.text.size();
        std::size_t r = 0;
        for (const char* at = findIn(block, end, first); at; at = findIn(at, end, first)) {
            const auto offset = static_cast<std::uint32_t>(at - block);
            // The records are in block order: step to the one holding `offset`.
            while (t.start[r + 1] <= offset) ++r;
            if (holdsAll(r, 1)) result_.push_back(static_cast<std::int32_t>(r));
            at = block + t.start[r + 1];
        }
    } else {
        for (std::size_t r = 0; r < t.size(); ++r)
            if (holdsAll(r, 0)) result_.push_back(static_cast<std::int32_t>(r));
    }

    if (remembered_.size() == kRemembered) remembered_.erase(remembered_.begin());
    remembered_.push_back({base, std::move(words), result_});
    return result_;
}

}  // namespace dornvale
