// Substring search in texts of at most eight bytes, all places at once in one word.
// Most fields of the directory (phones, house numbers, indexes, buildings, apartments,
// surnames) are short, and a byte loop over them spends its time mispredicting where random
// digits and letters match.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dornvale {

// The word loads below put the text's first byte lowest.
static_assert(std::endian::native == std::endian::little,
              "ShortTextSearch reads texts as little-endian words");

class ShortTextSearch {
public:
    static constexpr std::size_t kMaxText = 8;

    ShortTextSearch() = default;
    // `literal` holds 1 to 8 bytes; a longer one is never found, an empty one is found in
    // every text.
    explicit ShortTextSearch(std::string_view literal)
        : length_(literal.size() <= kMaxText ? literal.size() : kMaxText + 1) {
        for (std::size_t k = 0; k < literal.size() && k < kMaxText; ++k)
            broadcast_[k] = kOnes * static_cast<unsigned char>(literal[k]);
    }

    // Whether the literal stands anywhere in text. A default-constructed searcher has the
    // empty literal. Texts longer than 8 bytes are not this searcher's: it answers false.
    bool foundIn(std::string_view text) const {
        const std::size_t n = text.size();
        if (length_ == 0) return true;
        if (n < length_ || n > kMaxText) return false;
        const std::uint64_t x = load(text.data(), n);
        // A high bit for every place where the whole literal fits.
        std::uint64_t m = kHigh >> (8 * (kMaxText - 1 - (n - length_)));
        for (std::size_t k = 0; k < length_; ++k) m &= zeroBytes((x >> (8 * k)) ^ broadcast_[k]);
        return m != 0;
    }

private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    static constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    static constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

    // The high bit of every byte of t that is zero, and no other bit.
    static std::uint64_t zeroBytes(std::uint64_t t) { return ~(((t & kLow7) + kLow7) | t | kLow7); }

    // Bytes p[0, n) little-endian in a word, the rest zero, reading nothing outside them:
    // two loads that overlap in the middle.
    static std::uint64_t load(const char* p, std::size_t n) {
        if (n >= 4) {
            std::uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            return a | (static_cast<std::uint64_t>(b) << (8 * (n - 4)));
        }
        if (n >= 2) {
            std::uint16_t a, b;
            std::memcpy(&a, p, 2);
            std::memcpy(&b, p + n - 2, 2);
            return a | (static_cast<std::uint64_t>(b) << (8 * (n - 2)));
        }
        return static_cast<unsigned char>(p[0]);
    }

    std::array<std::uint64_t, kMaxText> broadcast_{};
    std::size_t length_ = 0;
};

}  // namespace dornvale
