#include "data/CollationKey.h"

#include "data/Cp1251.h"

namespace dornvale {

std::string CollationKeys::operator()(std::string_view text) {
    if (!collator_) return std::string(text);
    // Every Windows-1251 byte is one UTF-16 unit.
    utf16_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        utf16_[i] = static_cast<UChar>(cp1251ToUnicode(static_cast<unsigned char>(text[i])));
    const auto length = static_cast<int32_t>(utf16_.size());
    for (;;) {
        const int32_t need = collator_->getSortKey(utf16_.data(), length, buffer_.data(),
                                                   static_cast<int32_t>(buffer_.size()));
        if (need <= static_cast<int32_t>(buffer_.size())) {
            // The key ends with a zero byte, which the comparison does not need.
            const std::size_t n = need > 0 ? static_cast<std::size_t>(need - 1) : 0;
            return std::string(reinterpret_cast<const char*>(buffer_.data()), n);
        }
        buffer_.resize(static_cast<std::size_t>(need));
    }
}

}  // namespace dornvale
