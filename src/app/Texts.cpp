/*
 * Converts between Windows-1251 bytes and QString. The 256-entry table is built once, on first
 * use, from the core's cp1251ToUnicode; the way back goes through unicodeToCp1251 per code point.
 */
#include "app/Texts.h"

#include <QList>
#include <array>

namespace dornvale {
namespace {

// The code page's 256 characters, built once from the core's table.
const std::array<char16_t, 256>& unicodeOfByte() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] =
                static_cast<char16_t>(cp1251ToUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    return table;
}

}  // namespace

QString cp1251ToQString(std::string_view cp1251) {
    const auto& table = unicodeOfByte();
    // Sized for one QChar per byte. NUL bytes are skipped, and truncate trims the unused tail:
    // "A\0B" fills two chars and truncates from three to two.
    QString out(static_cast<qsizetype>(cp1251.size()), Qt::Uninitialized);
    QChar* p = out.data();
    qsizetype n = 0;
    for (char c : cp1251) {
        if (c == '\0') continue;  // the initial of a record nobody filled shows nothing
        p[n++] = QChar(table[static_cast<unsigned char>(c)]);
    }
    out.truncate(n);
    return out;
}

QString toQString(const Cp1251String& text) {
    return cp1251ToQString(text.view());
}

Cp1251String toCp1251(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 joins surrogate pairs first, so a character outside the BMP yields one byte, not two.
    for (uint cp : text.toUcs4()) out.push_back(unicodeToCp1251(static_cast<char32_t>(cp)));
    return Cp1251String(std::move(out));
}

}  // namespace dornvale
