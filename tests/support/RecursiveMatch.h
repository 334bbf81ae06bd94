// The matcher's rules written down literally, one rule per line and recursive, as the
// reference that the fast matcher is checked against. Exponential in the number of '*':
// keep its inputs short.
#pragma once

#include <string_view>

namespace dornvale {

inline bool RecursiveMatchMask(std::string_view text, std::string_view pattern) {
    // 1. A lone '*' matches whatever is left of the text, also nothing.
    if (pattern == "*") return true;
    // 2. At the end of the text only the end of the pattern succeeds.
    if (text.empty()) return pattern.empty();
    // Early end: the pattern has ended while text remains.
    if (pattern.empty()) return false;
    const char c = pattern.front();
    // A star first matches nothing, then absorbs one character and stays.
    if (c == '*') {
        return RecursiveMatchMask(text, pattern.substr(1)) ||
               RecursiveMatchMask(text.substr(1), pattern);
    }
    // A question mark matches any one character.
    if (c == '?') return RecursiveMatchMask(text.substr(1), pattern.substr(1));
    // A character matches itself; '\0' (a character the code page cannot hold) matches
    // nothing, not even a '\0'.
    if (c != '\0' && c == text.front()) {
        return RecursiveMatchMask(text.substr(1), pattern.substr(1));
    }
    // Anything else fails.
    return false;
}

}  // namespace dornvale
