/*
 * Upper-cases Windows-1251 text byte by byte through the table in UpperCase.h, either in place or
 * into a copy.
 */
#include "search/UpperCase.h"

namespace dornvale {

void UpperCase1251(std::string& text) {
    for (char& c : text) c = UpperCaseChar1251(c);
}

std::string UpperCased1251(std::string_view text) {
    std::string result(text);
    UpperCase1251(result);
    return result;
}

std::string SearchFolded1251(std::string_view text) {
    std::string result(text);
    // Folding also reads Ё as Е, which plain upper-casing does not.
    for (char& c : result) c = SearchFoldedChar1251(c);
    return result;
}

}  // namespace dornvale
