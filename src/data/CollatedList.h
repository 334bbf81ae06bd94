// A list of Windows-1251 texts in Russian collation order (ICU, locale "ru", secondary
// strength: letters and accents count, case does not). A text that compares equal to one
// added earlier is left out, so the first of several equal texts is the one that stays.
//
// The texts are collected first and ordered once: each distinct byte string gets its
// collation sort key, the keys are sorted with a stable sort (equal keys keep the order in
// which their texts were added) and only the first text of each run of equal keys is kept.
// That is the order and choice that sorted insertion, one text at a time, would give, in
// O(n log n) instead of O(n^2).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace dornvale {

class CollatedList {
public:
    CollatedList();
    ~CollatedList();
    CollatedList(const CollatedList&) = delete;
    CollatedList& operator=(const CollatedList&) = delete;

    // Adds a text; the same bytes added again change nothing.
    void add(std::string_view text);
    // The texts in collation order, each equal text once; empties the list.
    std::vector<std::string> take();

private:
    std::deque<std::string> texts_;              // distinct byte strings, in the order added
    std::unordered_set<std::string_view> seen_;  // views of texts_ (a deque never moves them)
};

}  // namespace dornvale
