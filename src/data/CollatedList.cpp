#include "data/CollatedList.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cstdint>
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

// Computes sort keys: comparing two keys bytewise is comparing their texts with the
// collator. Without ICU data the text itself serves, which still gives a stable order.
class SortKeys {
public:
    std::string operator()(std::string_view text) {
        const icu::Collator* coll = russianCollator();
        if (!coll) return std::string(text);
        // Every Windows-1251 byte is one UTF-16 unit.
        utf16_.resize(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            utf16_[i] = static_cast<UChar>(cp1251ToUnicode(static_cast<unsigned char>(text[i])));
        const auto length = static_cast<int32_t>(utf16_.size());
        for (;;) {
            const int32_t need = coll->getSortKey(utf16_.data(), length, buffer_.data(),
                                                  static_cast<int32_t>(buffer_.size()));
            if (need <= static_cast<int32_t>(buffer_.size())) {
                // The key ends with a zero byte, which the comparison does not need.
                const std::size_t n = need > 0 ? static_cast<std::size_t>(need - 1) : 0;
                return std::string(reinterpret_cast<const char*>(buffer_.data()), n);
            }
            buffer_.resize(static_cast<std::size_t>(need));
        }
    }

private:
    std::vector<UChar> utf16_;
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(256);
};

}  // namespace

CollatedList::CollatedList() = default;
CollatedList::~CollatedList() = default;

void CollatedList::add(std::string_view text) {
    if (seen_.contains(text)) return;
    seen_.insert(texts_.emplace_back(text));
}

std::vector<std::string> CollatedList::take() {
    seen_.clear();
    SortKeys sortKey;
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
