#include "search/Wildcard.h"

#include <cstring>
#include <utility>

namespace dornvale {
namespace {

constexpr auto npos = std::string_view::npos;

// Matching without recursion, in at most (n + 1) x (m + 1) steps for a text of n and a
// pattern of m characters.
//
// The matcher's rules are ordinary glob matching but for their end: when the text is used
// up, only an empty pattern rest or a lone '*' succeeds. A pattern that ends in a run of two
// or more '*' therefore needs at least one character for that run: "П**" means "П?*". The
// callers cut such a run to one '*' and pass tailMin = 1; everywhere else a run of '*' means
// what a single '*' does.
//
// Glob needs no backtracking. The part before the first '*' is anchored at the start of the
// text, the part after the last '*' at its end, and each part between two '*' is placed at
// its leftmost fit after the part before it. The leftmost fit never loses a match: any later
// fit leaves less text for the parts that follow. So each part is looked for once, at no
// more than n + 1 places, each costing at most its length.

// The text bytes t[0, len) against the pattern bytes p[0, len) holding no '*': '?' matches
// any byte, every other byte only itself.
bool partMatches(const char* t, const char* p, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) {
        if (p[i] != t[i] && p[i] != '?') return false;
    }
    return true;
}

// The leftmost place at or after `from` where `part` (no '*') fits wholly inside `window`.
// Candidate places are those of the part's first literal byte, found with memchr.
std::size_t findPart(std::string_view window, std::string_view part, std::size_t from) {
    const std::size_t literal = part.find_first_not_of('?');
    if (literal == npos) return from + part.size() <= window.size() ? from : npos;
    if (literal == 0 && part.find('?') == npos) return window.find(part, from);
    if (window.size() < part.size()) return npos;
    const std::size_t lastStart = window.size() - part.size();
    const char* const base = window.data();
    std::size_t at = from;
    while (at <= lastStart) {
        const void* hit = std::memchr(base + at + literal, part[literal], lastStart - at + 1);
        if (hit == nullptr) return npos;
        at = static_cast<std::size_t>(static_cast<const char*>(hit) - base) - literal;
        if (partMatches(base + at, part.data(), part.size())) return at;
        ++at;
    }
    return npos;
}

// Glob matching of a pattern without '\0'; the last '*' must absorb at least tailMin
// characters.
bool matchGlob(std::string_view text, std::string_view pattern, std::size_t tailMin) {
    const std::size_t first = pattern.find('*');
    if (first == npos) {
        return text.size() == pattern.size() &&
               partMatches(text.data(), pattern.data(), pattern.size());
    }
    const std::size_t last = pattern.rfind('*');
    const std::string_view head = pattern.substr(0, first);
    const std::string_view tail = pattern.substr(last + 1);
    if (text.size() < head.size() + tail.size() + tailMin) return false;
    if (!partMatches(text.data(), head.data(), head.size())) return false;
    if (!partMatches(text.data() + text.size() - tail.size(), tail.data(), tail.size())) {
        return false;
    }

    // The middle parts go between the head and the text kept for the tail.
    const std::string_view window = text.substr(0, text.size() - tail.size() - tailMin);
    std::size_t from = head.size();
    std::size_t i = first + 1;
    while (i < last) {
        if (pattern[i] == '*') {
            ++i;
            continue;
        }
        const std::size_t end = pattern.find('*', i);
        const std::string_view part = pattern.substr(i, end - i);
        const std::size_t at = findPart(window, part, from);
        if (at == npos) return false;
        from = at + part.size();
        i = end + 1;
    }
    return true;
}

std::size_t trailingStars(std::string_view pattern) {
    std::size_t count = 0;
    while (count < pattern.size() && pattern[pattern.size() - 1 - count] == '*') ++count;
    return count;
}

bool holdsUnrepresentable(std::string_view pattern) {
    return pattern.find('\0') != npos;
}

}  // namespace

bool MatchMask(std::string_view text, std::string_view pattern) {
    if (holdsUnrepresentable(pattern)) return false;
    const std::size_t stars = trailingStars(pattern);
    if (stars >= 2) return matchGlob(text, pattern.substr(0, pattern.size() - stars + 1), 1);
    return matchGlob(text, pattern, 0);
}

bool MatchField(std::string_view text, std::string_view pattern) {
    return pattern.empty() || MatchMask(text, pattern);
}

FieldPattern::FieldPattern(std::string_view pattern) {
    if (pattern.empty()) return;
    if (holdsUnrepresentable(pattern)) {
        kind_ = Kind::kNone;
        return;
    }
    if (trailingStars(pattern) >= 2) tailMin_ = 1;

    // In glob matching "*?" means what "?*" means, and "**" what "*" means: a run of '*'
    // and '?' that holds a '*' stands for "at least k characters", k its number of '?'.
    // Each such run is written as its '?' then one '*', which puts as many '?' as possible
    // into the parts between the '*': "*?*?*?X*" becomes "???*X*", whose first part alone
    // rejects every text shorter than three characters.
    std::string cut;
    cut.reserve(pattern.size());
    std::size_t stars = 0;
    bool anyChar = false;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '*' && pattern[i] != '?') {
            cut.push_back(pattern[i++]);
            continue;
        }
        std::size_t questions = 0;
        bool star = false;
        for (; i < pattern.size() && (pattern[i] == '*' || pattern[i] == '?'); ++i) {
            if (pattern[i] == '?')
                ++questions;
            else
                star = true;
        }
        cut.append(questions, '?');
        anyChar = anyChar || questions > 0;
        if (star) {
            cut.push_back('*');
            ++stars;
        }
    }

    if (cut == "*" && tailMin_ == 0) {
        kind_ = Kind::kAll;
    } else if (anyChar || stars > 2) {
        kind_ = Kind::kGeneral;
        literal_ = std::move(cut);
    } else if (stars == 0) {
        kind_ = Kind::kExact;
        literal_ = std::move(cut);
    } else if (stars == 1 && cut.back() == '*') {
        kind_ = Kind::kPrefix;
        literal_ = cut.substr(0, cut.size() - 1);
    } else if (stars == 1 && cut.front() == '*') {
        kind_ = Kind::kSuffix;
        literal_ = cut.substr(1);
    } else if (stars == 2 && cut.front() == '*' && cut.back() == '*') {
        kind_ = Kind::kSubstring;
        literal_ = cut.substr(1, cut.size() - 2);
        if (literal_.size() <= ShortTextSearch::kMaxText) short_ = ShortTextSearch(literal_);
    } else {
        kind_ = Kind::kGeneral;
        literal_ = std::move(cut);
    }
}

bool FieldPattern::matchGeneral(std::string_view text) const {
    return matchGlob(text, literal_, tailMin_);
}

}  // namespace dornvale
