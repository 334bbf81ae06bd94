#include "Text.h"

namespace dornvale::datagen {

namespace {

char toByte(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp >= 0x410 && cp <= 0x44F) return static_cast<char>(0xC0 + (cp - 0x410));
    switch (cp) {
        case 0x401:
            return static_cast<char>(0xA8);
        case 0x451:
            return static_cast<char>(0xB8);
        case 0xA0:
            return static_cast<char>(0xA0);
        case 0x2116:
            return static_cast<char>(0xB9);
        default:
            break;
    }
    throw GenerationError("a word list holds a character that Windows-1251 cannot hold");
}

}  // namespace

std::string cp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t length = 1;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1Fu;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0Fu;
            length = 3;
        } else {
            throw GenerationError("a word list is not valid UTF-8");
        }
        if (i + length > utf8.size()) throw GenerationError("a word list is not valid UTF-8");
        for (std::size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        out.push_back(toByte(cp));
        i += length;
    }
    return out;
}

std::vector<std::string> cp1251List(std::string_view utf8) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('|', start);
        if (end == std::string_view::npos) end = utf8.size();
        items.push_back(cp1251(utf8.substr(start, end - start)));
        start = end + 1;
    }
    return items;
}

std::string digits(int n, int width) {
    std::string text(static_cast<std::size_t>(width), '0');
    for (std::size_t i = text.size(); i > 0 && n > 0; --i, n /= 10)
        text[i - 1] = static_cast<char>('0' + n % 10);
    return text;
}

}  // namespace dornvale::datagen
