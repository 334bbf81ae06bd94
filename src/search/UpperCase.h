// Upper-casing of query texts, byte for byte, as the Windows ANSI upper-casing does it for
// Windows-1251. Stored directory texts are upper case already; a query is upper-cased once
// before a scan so that the byte-equality matcher finds what the user typed in any case.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dornvale {

namespace detail {

constexpr std::array<unsigned char, 256> MakeUpperTable1251() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<unsigned char>(b - 0x20);
    for (int b = 0xE0; b <= 0xFF; ++b) table[b] = static_cast<unsigned char>(b - 0x20);  // а..я
    // The other lower-case Cyrillic letters of the code page, each with its own upper case.
    constexpr unsigned char kPairs[][2] = {
        {0xB8, 0xA8},  // ё Ё
        {0x90, 0x80},  // ђ Ђ
        {0x83, 0x81},  // ѓ Ѓ
        {0x9A, 0x8A},  // љ Љ
        {0x9C, 0x8C},  // њ Њ
        {0x9D, 0x8D},  // ќ Ќ
        {0x9E, 0x8E},  // ћ Ћ
        {0x9F, 0x8F},  // џ Џ
        {0xA2, 0xA1},  // ў Ў
        {0xBC, 0xA3},  // ј Ј
        {0xB4, 0xA5},  // ґ Ґ
        {0xBA, 0xAA},  // є Є
        {0xB3, 0xB2},  // і І
        {0xBE, 0xBD},  // ѕ Ѕ
        {0xBF, 0xAF},  // ї Ї
    };
    for (const auto& pair : kPairs) table[pair[0]] = pair[1];
    return table;
}

inline constexpr std::array<unsigned char, 256> kUpperTable1251 = MakeUpperTable1251();

}  // namespace detail

// The upper case of one Windows-1251 byte; a byte without one (digits, punctuation, '*',
// '?', '\0', µ, upper-case letters) comes back unchanged.
constexpr char UpperCaseChar1251(char c) {
    return static_cast<char>(detail::kUpperTable1251[static_cast<unsigned char>(c)]);
}

// Upper-cases every byte of the text in place.
void UpperCase1251(std::string& text);

// An upper-cased copy of the text.
std::string UpperCased1251(std::string_view text);

// The form in which a query text is compared with the directory: upper case, and Ё read as
// Е, since the directory spells every name with Е.
constexpr char SearchFoldedChar1251(char c) {
    const char upper = UpperCaseChar1251(c);
    return upper == '\xA8' ? '\xC5' : upper;  // Ё -> Е
}
std::string SearchFolded1251(std::string_view text);

}  // namespace dornvale
