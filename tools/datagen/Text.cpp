#include "Text.h"

#include "data/Cp1251.h"

namespace dornvale::datagen {

std::string cp1251(std::string_view utf8) {
    // The conversion turns what the code page cannot hold, and malformed UTF-8, into '\0':
    // in a word list that is a mistake.
    std::string out = utf8ToCp1251(utf8).bytes();
    if (out.find('\0') != std::string::npos)
        throw GenerationError("a word list holds a character that Windows-1251 cannot hold");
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
