// Collation sort keys of Windows-1251 texts: comparing two keys bytewise compares their texts
// with the collator. Without a collator (no ICU data) the text itself serves, which still
// gives a stable order.
#pragma once

#include <unicode/coll.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dornvale {

class CollationKeys {
public:
    explicit CollationKeys(const icu::Collator* collator) : collator_(collator) {}
    std::string operator()(std::string_view cp1251Text);

private:
    const icu::Collator* collator_;
    std::vector<UChar> utf16_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(512);
};

}  // namespace dornvale
