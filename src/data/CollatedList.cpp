#include "data/CollatedList.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "data/Cp1251.h"

namespace dornvale {
namespace {

// The collator is created once per process; ICU collators are safe to share for the const
// operations used here.
const icu::Collator* russianCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("ru"), status));
        if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
        c->setStrength(icu::Collator::SECONDARY);
        return c;
    }();
    return collator.get();
}

icu::UnicodeString toUnicode(std::string_view text) {
    icu::UnicodeString s;
    for (char c : text)
        s.append(static_cast<UChar32>(cp1251ToUnicode(static_cast<unsigned char>(c))));
    return s;
}

// The sort key of a text: comparing keys bytewise is comparing the texts with the collator.
// Without ICU data the text itself serves, which still gives a stable order.
std::string sortKey(std::string_view text) {
    const icu::Collator* coll = russianCollator();
    if (!coll) return std::string(text);
    const icu::UnicodeString u = toUnicode(text);
    std::string key(64, '\0');
    for (;;) {
        const int32_t need = coll->getSortKey(u, reinterpret_cast<uint8_t*>(key.data()),
                                              static_cast<int32_t>(key.size()));
        if (need <= static_cast<int32_t>(key.size())) {
            key.resize(need > 0 ? static_cast<std::size_t>(need - 1) : 0);  // drop the final zero
            return key;
        }
        key.resize(static_cast<std::size_t>(need));
    }
}

}  // namespace

CollatedList::CollatedList() = default;

bool CollatedList::add(std::string_view text) {
    std::string key = sortKey(text);
    const auto pos =
        std::lower_bound(order_.begin(), order_.end(), key,
                         [this](std::uint32_t i, const std::string& k) { return keys_[i] < k; });
    if (pos != order_.end() && keys_[*pos] == key) return false;
    const auto index = static_cast<std::uint32_t>(texts_.size());
    texts_.emplace_back(text);
    keys_.push_back(std::move(key));
    order_.insert(pos, index);
    return true;
}

std::vector<std::string> CollatedList::take() {
    std::vector<std::string> out;
    out.reserve(order_.size());
    for (std::uint32_t i : order_) out.push_back(std::move(texts_[i]));
    texts_.clear();
    keys_.clear();
    order_.clear();
    return out;
}

}  // namespace dornvale
