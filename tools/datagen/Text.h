// Windows-1251 texts for the generator. Sources hold UTF-8; everything the generator
// builds is converted here once and then handled as Windows-1251 bytes.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dornvale::datagen {

// Thrown when a fact of the shipped data cannot be met; main() reports it and fails.
struct GenerationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// UTF-8 to Windows-1251. A character the code page cannot hold is a mistake in the word
// lists and throws.
std::string cp1251(std::string_view utf8);

// A '|'-separated UTF-8 list, converted item by item.
std::vector<std::string> cp1251List(std::string_view utf8);

inline bool isUpperCyrillic(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xC0 && b <= 0xDF;
}

inline bool isLowerCyrillic(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xE0 || b == 0xB8;
}

inline char lowerCyrillic(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 0x20);
    if (b == 0xA8) return static_cast<char>(0xB8);
    return c;
}

inline bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Decimal digits of n, zero-padded to width.
std::string digits(int n, int width);

}  // namespace dornvale::datagen
