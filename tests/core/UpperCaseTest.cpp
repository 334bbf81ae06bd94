#include "search/UpperCase.h"

#include <gtest/gtest.h>

#include <string>

#include "data/Cp1251.h"
#include "search/Wildcard.h"

namespace dornvale {
namespace {

// The rule in Unicode terms: the lower-case letters of Windows-1251 and their capitals.
char32_t unicodeUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= U'а' && c <= U'я') return c - 0x20;  // U+0430..U+044F -> U+0410..U+042F
    if (c >= U'ѐ' && c <= U'џ') return c - 0x50;  // U+0450..U+045F -> U+0400..U+040F: ё ђ ѓ є ...
    if (c == U'ґ') return U'Ґ';
    return c;  // µ has no capital in the code page; everything else has none at all
}

TEST(UpperCaseTest, EveryByteAsTheCodePageCapitalizes) {
    std::string all(256, ' ');
    for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
    const std::string upper = UpperCased1251(all);
    ASSERT_EQ(upper.size(), 256u);

    int changed = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t capital = unicodeUpper(cp1251ToUnicode(byte));
        const char expected = unicodeToCp1251(capital);
        ASSERT_TRUE(expected != '\0' || b == 0) << "no byte for the capital of " << b;
        EXPECT_EQ(static_cast<unsigned char>(upper[b]), static_cast<unsigned char>(expected))
            << "byte 0x" << std::hex << b;
        EXPECT_EQ(UpperCaseChar1251(static_cast<char>(b)), expected);
        if (upper[b] != all[b]) ++changed;
    }
    // a-z, а-я, ё and the fourteen other Cyrillic lower-case letters of the code page.
    EXPECT_EQ(changed, 26 + 32 + 1 + 14);

    std::string inPlace = all;
    UpperCase1251(inPlace);
    EXPECT_EQ(inPlace, upper);
}

TEST(UpperCaseTest, QueryTextKeepsWildcardsAndUnrepresentableCharacters) {
    EXPECT_EQ(UpperCased1251(utf8ToCp1251("пет*в?-12 ё").bytes()),
              utf8ToCp1251("ПЕТ*В?-12 Ё").bytes());

    // "иван中": the character the code page cannot hold stays a '\0' and so still matches
    // nothing, even with the pattern wrapped for a substring search.
    const std::string query = UpperCased1251(utf8ToCp1251("иван中").bytes());
    ASSERT_EQ(query, std::string(utf8ToCp1251("ИВАН").bytes()) + '\0');
    const std::string ivanov = utf8ToCp1251("ИВАНОВ").bytes();
    const std::string wrapped = "*" + query + "*";
    EXPECT_FALSE(MatchField(ivanov, wrapped));
    EXPECT_FALSE(FieldPattern(wrapped).matches(ivanov));

    const std::string plain = "*" + UpperCased1251(utf8ToCp1251("иван").bytes()) + "*";
    EXPECT_TRUE(MatchField(ivanov, plain));
    EXPECT_TRUE(FieldPattern(plain).matches(ivanov));
}

}  // namespace
}  // namespace dornvale
