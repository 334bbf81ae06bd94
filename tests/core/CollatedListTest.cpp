// The town and street lists: ordered as sorted insertion with the Russian collator would
// order them, each text once, the first of several equal texts kept.
#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <random>

#include "data/CollatedList.h"
#include "data/Cp1251.h"

namespace dornvale {
namespace {

// The oracle: one text at a time, bisection with the collator's own comparison (not sort
// keys), a text equal to a listed one left out.
std::vector<std::string> sortedInsertion(const std::vector<std::string>& texts) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> coll(icu::Collator::createInstance(icu::Locale("ru"), status));
    coll->setStrength(icu::Collator::SECONDARY);
    const auto unicode = [](const std::string& s) {
        return icu::UnicodeString::fromUTF8(cp1251ToUtf8(s));
    };
    std::vector<std::string> list;
    for (const std::string& text : texts) {
        const auto pos = std::lower_bound(
            list.begin(), list.end(), text, [&](const std::string& a, const std::string& b) {
                UErrorCode s = U_ZERO_ERROR;
                return coll->compare(unicode(a), unicode(b), s) == UCOL_LESS;
            });
        UErrorCode s = U_ZERO_ERROR;
        if (pos != list.end() && coll->compare(unicode(*pos), unicode(text), s) == UCOL_EQUAL)
            continue;
        list.insert(pos, text);
    }
    return list;
}

TEST(CollatedList, MatchesSortedInsertionOnTextsFullOfNearRepeats) {
    // Short texts over letters in both cases, Е and Ё, a space and a hyphen: many texts
    // equal but for case, so which of them stays shows whether the first one is kept.
    const std::string alphabet = utf8ToCp1251("АаБбЕеЁё -1").bytes();
    std::mt19937 rng(11);
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        std::string t(1 + rng() % 4, ' ');
        for (char& c : t) c = alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    CollatedList list;
    for (const std::string& t : texts) list.add(t);
    const std::vector<std::string> got = list.take();
    EXPECT_EQ(got, sortedInsertion(texts));
    EXPECT_GT(got.size(), 100u);
    EXPECT_LT(got.size(), 2000u);
}

TEST(CollatedList, TakeEmptiesTheList) {
    CollatedList list;
    list.add("B");
    list.add("a");
    EXPECT_EQ(list.take(), (std::vector<std::string>{"a", "B"}));
    EXPECT_TRUE(list.take().empty());
}

}  // namespace
}  // namespace dornvale
