// Windows-1251 <-> Unicode at the edges of the core. Directory and query texts stay
// Windows-1251 bytes inside the core; the window and the CLI convert once, here.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace dornvale {

// A Windows-1251 text made or kept for the edges: a cell text for the grid, a query typed in
// the search dialog. Its own type keeps it apart from UTF-8: it converts to nothing by
// itself, so a Windows-1251 text can never be shown or parsed as if it were UTF-8.
class Cp1251String {
public:
    Cp1251String() = default;
    explicit Cp1251String(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    std::string_view view() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }

    friend bool operator==(const Cp1251String&, const Cp1251String&) = default;

private:
    std::string bytes_;
};

// The Unicode code point of a Windows-1251 byte. The one unassigned byte, 0x98, maps to
// U+0098 so that every byte survives a round trip.
char32_t cp1251ToUnicode(unsigned char byte);

// The Windows-1251 byte of a code point, or '\0' when the code page cannot hold it.
// '\0' never occurs in a stored text and, in a search pattern, matches no character:
// a character that the code page cannot hold must never act as a wildcard.
char unicodeToCp1251(char32_t codePoint);

// Windows-1251 text to UTF-8. A zero byte (the initial of a record nobody filled)
// becomes nothing.
std::string cp1251ToUtf8(std::string_view text);
inline std::string cp1251ToUtf8(const Cp1251String& text) {
    return cp1251ToUtf8(text.view());
}
void appendCp1251AsUtf8(std::string& out, std::string_view text);

// UTF-8 text to Windows-1251. Every character the code page cannot hold, and every
// malformed UTF-8 sequence, becomes one '\0' byte.
Cp1251String utf8ToCp1251(std::string_view text);

}  // namespace dornvale
