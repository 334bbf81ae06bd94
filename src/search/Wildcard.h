// The wildcard matcher of the directory search: does a stored field text match a query
// pattern? In a pattern '*' stands for any run of characters and '?' for exactly one; every
// other byte stands for itself, compared by byte equality (callers upper-case their patterns).
// In the text every byte is an ordinary character, '*' and '?' included.
//
// One quirk is kept on purpose: once the text is used up, only an empty pattern rest or a
// single '*' succeeds. So "П*" matches "П" but "П**" does not, and "**" does not match the
// empty text.
//
// A '\0' in a pattern stands for a character that Windows-1251 cannot hold: it matches no
// character at all, so a pattern holding one matches nothing.
//
// Texts and patterns may have any length; matching never allocates and takes at most
// (text length + 1) x (pattern length + 1) steps.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "search/ShortText.h"

namespace dornvale {

// True when the whole text matches the whole pattern. An empty pattern matches only the
// empty text.
bool MatchMask(std::string_view text, std::string_view pattern);

// The field test of the scans: an empty pattern matches every text, any other pattern is
// MatchMask's.
bool MatchField(std::string_view text, std::string_view pattern);

// A pattern prepared once for a whole table scan. It recognizes the common shapes of query
// patterns up front (exact text, "lit*", "*lit", "*lit*") and tests those with plain string
// comparisons; its answer is always MatchField's.
class FieldPattern {
public:
    FieldPattern() = default;  // the empty pattern: matches every text
    explicit FieldPattern(std::string_view pattern);

    // True when every text matches, so that a scan can skip the field: the empty pattern
    // and a lone '*'.
    bool matchesEverything() const { return kind_ == Kind::kAll; }

    // A hint from a scan: no text it will test is longer than maxLength. Changes the speed
    // of matching, never its result: a column of short texts only is searched a word at a
    // time, while a column that mixes lengths keeps one way for all of its texts, which
    // the processor predicts better.
    void expectTextsUpTo(std::size_t maxLength) {
        shortLimit_ = maxLength <= ShortTextSearch::kMaxText ? ShortTextSearch::kMaxText : 0;
    }

    [[gnu::always_inline]] bool matches(std::string_view text) const {
        switch (kind_) {
            case Kind::kAll:
                return true;
            case Kind::kNone:
                return false;
            case Kind::kExact:
                return text == literal_;
            case Kind::kPrefix:
                return text.size() >= literal_.size() + tailMin_ && text.starts_with(literal_);
            case Kind::kSuffix:
                return text.ends_with(literal_);
            case Kind::kSubstring:
                return text.size() >= literal_.size() + tailMin_ &&
                       contains(text.substr(0, text.size() - tailMin_));
            case Kind::kGeneral:
                return matchGeneral(text);
        }
        return false;
    }

private:
    enum class Kind : unsigned char {
        kAll,        // "" or "*"
        kNone,       // holds a '\0'
        kExact,      // no wildcard at all
        kPrefix,     // literal_ then the last '*'
        kSuffix,     // '*' then literal_
        kSubstring,  // '*', literal_, the last '*'
        kGeneral,    // literal_ is the whole pattern, every run of '*' cut to one
    };

    bool matchGeneral(std::string_view text) const;

    // Whether literal_ (not empty) stands anywhere in text. Field texts are short, so a
    // plain loop over the first byte beats a call to a general search.
    bool contains(std::string_view text) const {
        if (text.size() < literal_.size()) return false;
        if (text.size() <= shortLimit_) return short_.foundIn(text);
        const char first = literal_[0];
        const char* p = text.data();
        const char* const last = p + (text.size() - literal_.size());
        for (; p <= last; ++p) {
            if (*p != first) continue;
            std::size_t i = 1;
            while (i < literal_.size() && p[i] == literal_[i]) ++i;
            if (i == literal_.size()) return true;
        }
        return false;
    }

    Kind kind_ = Kind::kAll;
    // How many characters the last '*' must absorb: 1 when the pattern ends in two or more
    // '*' (the quirk above), else 0.
    std::size_t tailMin_ = 0;
    std::string literal_;
    ShortTextSearch short_;  // for kSubstring: literal_ in texts of up to eight bytes
    std::size_t shortLimit_ = ShortTextSearch::kMaxText;  // texts searched with short_
};

}  // namespace dornvale
