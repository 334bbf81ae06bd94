/*
 * Converts between Windows-1251 bytes and Unicode. A byte below 0x80 is ASCII, 0xC0..0xFF map
 * arithmetically onto one contiguous Cyrillic block, and 0x80..0xBF go through a 64-entry table
 * that the reverse direction searches linearly. The UTF-8 encoder handles only code points below
 * U+10000, which covers everything the byte decoder yields. The UTF-8 decoder checks each sequence
 * and turns every malformed or unmappable one into a single '\0' byte.
 */
#include "data/Cp1251.h"

#include <algorithm>
#include <array>

namespace dornvale {
namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // Two bytes for U+0080..U+07FF; for example, U+0410 gives 0xD0 0x90.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

char32_t cp1251ToUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return kHigh[byte - 0x80];
}

char unicodeToCp1251(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '\0';
}

void appendCp1251AsUtf8(std::string& out, std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) continue;
        appendUtf8(out, cp1251ToUnicode(byte));
    }
}

std::string cp1251ToUtf8(std::string_view text) {
    std::string out;
    // Each Windows-1251 byte becomes at most three UTF-8 bytes; two per byte covers Cyrillic text
    // exactly.
    out.reserve(text.size() * 2);
    appendCp1251AsUtf8(out, text);
    return out;
}

Cp1251String utf8ToCp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07;
        } else {
            out.push_back('\0');  // stray continuation byte or invalid lead byte
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        // Each continuation byte adds six bits; a missing or non-continuation byte stops the
        // sequence as malformed.
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are malformed.
        if (ok && ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                   (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))))
            ok = false;
        out.push_back(ok ? unicodeToCp1251(cp) : '\0');
        // On failure at least one byte is consumed, and the byte that broke the sequence is left
        // unread, to be decoded anew as the start of the next character: 0xD0 0x41 gives '\0' then
        // 'A'. When only the range check fails, the whole sequence is consumed.
        i = ok ? j : std::max(j, i + 1);
    }
    return Cp1251String(std::move(out));
}

}  // namespace dornvale
