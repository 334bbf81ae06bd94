/*
 * Turns Windows-1251 texts into UTF-8 fields of the two line formats, changing only the bytes that
 * could split a line or a field. Both functions pass runs of ordinary bytes to appendCp1251AsUtf8
 * whole and write escapes or quotes between those runs themselves.
 */
#include "view/OutputText.h"

#include "data/Cp1251.h"

namespace dornvale {
namespace {

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == 0x98;  // 0x98 maps to the control U+0098
}

}  // namespace

void AppendTsvField(std::string& out, std::string_view cp1251) {
    std::size_t plain = 0;  // start of the bytes not yet written
    const auto flush = [&](std::size_t end) {
        appendCp1251AsUtf8(out, cp1251.substr(plain, end - plain));
        // Skips the byte at end, which the switch then writes as an escape: for "a\tb", flush(1)
        // writes "a" and plain becomes 2.
        plain = end + 1;
    };
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        const auto c = static_cast<unsigned char>(cp1251[i]);
        if (c != '\\' && !isControl(c)) continue;
        flush(i);
        out += '\\';
        switch (c) {
            case '\\':
                out += '\\';
                break;
            case '\t':
                out += 't';
                break;
            case '\n':
                out += 'n';
                break;
            case '\r':
                out += 'r';
                break;
            default:
                out += 'x';
                // Upper then lower hex digit of the byte: 0x1F gives c >> 4 = 1 and c & 0xF = 15,
                // so "\x1F".
                out += "0123456789ABCDEF"[c >> 4];
                out += "0123456789ABCDEF"[c & 0xF];
        }
    }
    // The bytes after the last escaped one, or the whole text when nothing was escaped and plain
    // is still 0.
    appendCp1251AsUtf8(out, cp1251.substr(plain));
}

void AppendCsvField(std::string& out, std::string_view cp1251) {
    bool quote = false;
    // Scans the whole text first, because quoting has to be decided before any byte of the field
    // is written.
    for (char c : cp1251)
        quote = quote || c == ',' || c == '"' || isControl(static_cast<unsigned char>(c));
    if (!quote) {
        appendCp1251AsUtf8(out, cp1251);
        return;
    }
    out += '"';
    std::size_t from = 0;
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        if (cp1251[i] != '"') continue;
        // Writes the text up to and including the quote, then one more quote, so ab"c goes out as
        // ab""c.
        appendCp1251AsUtf8(out, cp1251.substr(from, i + 1 - from));
        out += '"';
        from = i + 1;
    }
    appendCp1251AsUtf8(out, cp1251.substr(from));
    out += '"';
}

}  // namespace dornvale
