/*
 * Collects texts, dropping repeated byte strings at once, and orders them in one pass when taken.
 * take() builds each text's sort key with the shared Russian collator, sorts indices by key with a
 * stable sort, keeps the first text of each run of equal keys, moves the texts out and empties the
 * list.
 */
#include "data/CollatedList.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "data/CollationKey.h"

namespace dornvale {
namespace {

// The collator is created once per process; ICU collators are safe to share for the const
// operations used here.
const icu::Collator* russianCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("ru"), status));
        // On failure the collator is null; CollationKeys then uses the raw bytes as keys, so
        // take() still orders the texts and drops byte duplicates.
        if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
        c->setStrength(icu::Collator::SECONDARY);
        return c;
    }();
    return collator.get();
}

}  // namespace

CollatedList::CollatedList() = default;
CollatedList::~CollatedList() = default;

void CollatedList::add(std::string_view text) {
    if (seen_.contains(text)) return;
    seen_.insert(texts_.emplace_back(text));
}

std::vector<std::string> CollatedList::take() {
    // seen_ holds views into texts_, so it is cleared before the texts are moved out.
    seen_.clear();
    CollationKeys sortKey(russianCollator());
    std::vector<std::string> keys;
    keys.reserve(texts_.size());
    for (const std::string& text : texts_) keys.push_back(sortKey(text));

    std::vector<std::uint32_t> order(texts_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });

    std::vector<std::string> out;
    const std::string* previous = nullptr;
    for (std::uint32_t i : order) {
        if (previous && *previous == keys[i]) continue;  // equal to the one just kept
        previous = &keys[i];
        out.push_back(std::move(texts_[i]));
    }
    texts_.clear();
    return out;
}

}  // namespace dornvale
