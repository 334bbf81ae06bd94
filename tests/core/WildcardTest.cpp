/*
 * Checks the wildcard matchers against each other and against RecursiveMatchMask, the matching
 * rules written out recursively. MatchMask, MatchField and a prepared FieldPattern must agree on
 * every case except the empty pattern: there MatchField and FieldPattern match every text, while
 * MatchMask matches only the empty text. Texts and patterns are written in UTF-8 and turned into
 * Windows-1251 bytes before matching, so each Cyrillic letter is one byte. The cases cover worked
 * examples, a '\0' that stands for a character the code page cannot hold, a seeded random
 * comparison with the rules, texts of ten thousand bytes, star-heavy patterns that must still
 * finish, and the word-wide substring search used for short fields.
 */
#include "search/Wildcard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "data/Cp1251.h"
#include "search/ShortText.h"
#include "support/RecursiveMatch.h"

namespace dornvale {
namespace {

// The fast matchers and the prepared pattern must all give `expected`; MatchField and
// FieldPattern differ from MatchMask only on the empty pattern.
void expectMatch(std::string_view text, std::string_view pattern, bool expected) {
    // The trace gives only sizes, not contents, because texts here reach 10000 bytes or contain
    // '\0'.
    SCOPED_TRACE(testing::Message()
                 << "text size " << text.size() << ", pattern size " << pattern.size());
    EXPECT_EQ(MatchMask(text, pattern), expected);
    // On the empty pattern MatchField and FieldPattern accept every text, so MatchMask's answer
    // does not apply to them; EmptyPatternMatchesEveryFieldButOnlyTheEmptyMask covers that case.
    if (pattern.empty()) return;
    EXPECT_EQ(MatchField(text, pattern), expected);
    EXPECT_EQ(FieldPattern(pattern).matches(text), expected);
}

struct Example {
    const char* text;  // UTF-8 here, Windows-1251 in the test
    const char* pattern;
    // The answer that RecursiveMatchMask and every fast matcher must give.
    bool matches;
};

// A trailing "**" needs at least one more character. For {"", "**"}: the pattern is not the lone
// "*", and at the end of the text only the empty pattern succeeds, so the result is false. That is
// also why "П**" rejects "П" but accepts "ПЕ".
TEST(WildcardTest, WorkedExamples) {
    const Example examples[] = {
        {"", "", true},
        {"", "*", true},
        {"", "**", false},
        {"", "***", false},
        {"", "?", false},
        {"", "*?", false},
        {"А", "", false},
        {"ПЕТРОВ", "*", true},
        {"ПЕТРОВ", "**", true},
        {"ПЕТРОВ", "ПЕТРОВ", true},
        {"ПЕТРОВА", "ПЕТРОВ", false},
        {"ПЕТРОВ", "П*", true},
        {"П", "П*", true},
        {"П", "П**", false},
        {"ПЕ", "П**", true},
        {"П", "*П", true},
        {"П", "*П*", true},
        {"ПЕТРОВ", "*ТР*", true},
        {"ПЕТРОВ", "ПЕТР?В", true},
        {"ПЕТРВ", "ПЕТР?В", false},
        {"ПВ", "П*В", true},
        {"А", "?*", true},
        {"А", "?**", false},
        {"петров", "ПЕТРОВ", false},
        {"ИВАН", "*ИВАН*", true},
        {"ИВАН", "*ИВАН**", false},
        {"ИВАНОВ", "*ИВАН**", true},
        {"105", "*5*", true},
        // Wildcards stay wildcards where the text holds the same byte, and a text's '*' or
        // '?' is reached only through them.
        {"ОТК *", "ОТК ?", true},
        {"ОТК 1", "ОТК ?", true},
        {"ОТК 1", "ОТК *", true},
        {"ОТК ?", "ОТК *", true},
        {"ОТК ?", "*?", true},
        // Case-sensitive: lower-case text letters are reached only by wildcards.
        {"петров", "П?ТРОВ", false},
        {"пЕТРОВ", "?ЕТРОВ", true},
    };
    for (const Example& example : examples) {
        // The conversion makes each letter one byte, the unit that '?' consumes. On the UTF-8
        // bytes, "ПЕТР?В" would fail on "ПЕТРОВ", because '?' would take only half of "О".
        const std::string text = utf8ToCp1251(example.text).bytes();
        const std::string pattern = utf8ToCp1251(example.pattern).bytes();
        SCOPED_TRACE(testing::Message()
                     << '"' << example.text << "\" / \"" << example.pattern << '"');
        // The reference runs too, so a wrong expectation in the table shows up as disagreement
        // with the rules themselves.
        EXPECT_EQ(RecursiveMatchMask(text, pattern), example.matches);
        expectMatch(text, pattern, example.matches);
    }
}

// The texts include "*" and a lone '\0', so neither a wildcard byte nor an unrepresentable byte in
// the text changes the empty pattern's answer.
TEST(WildcardTest, EmptyPatternMatchesEveryFieldButOnlyTheEmptyMask) {
    const std::string petrov = utf8ToCp1251("ПЕТРОВ").bytes();
    for (std::string_view text : {std::string_view(), std::string_view(petrov),
                                  std::string_view("*"), std::string_view("\0", 1)}) {
        EXPECT_TRUE(MatchField(text, ""));
        EXPECT_TRUE(FieldPattern().matches(text));
        EXPECT_TRUE(FieldPattern("").matches(text));
        EXPECT_EQ(MatchMask(text, ""), text.empty());
    }
    // Only the empty pattern and a lone "*" accept the empty text along with everything else. "**"
    // and "?*" each need at least one character.
    EXPECT_TRUE(FieldPattern().matchesEverything());
    EXPECT_TRUE(FieldPattern("*").matchesEverything());
    EXPECT_FALSE(FieldPattern("**").matchesEverything());  // not the empty text
    EXPECT_FALSE(FieldPattern("?*").matchesEverything());
}

TEST(WildcardTest, UnrepresentableCharacterMatchesNothing) {
    using namespace std::string_view_literals;
    // The character outside the code page becomes one '\0' byte, which gives five bytes. The
    // assert guards the positions that the patterns built from `ivan` rely on.
    const std::string ivan = utf8ToCp1251("ИВАН中").bytes();  // "ИВАН\0"
    ASSERT_EQ(ivan.size(), 5u);
    const std::string ivanAnywhere = "*" + ivan + "*";
    // Every pattern holds a '\0' in a place some text could reach: alone, between stars, after '?'
    // or after a literal prefix. A pattern '\0' matches no character, not even a text '\0', so
    // "*\0*" fails even on "\0" and every pair below must be false.
    const std::string_view patterns[] = {"\0"sv,  "*\0*"sv,  "\0*"sv, "*\0"sv,
                                         "?\0"sv, "*\0**"sv, ivan,    ivanAnywhere};
    const std::string ivanov = utf8ToCp1251("ИВАНОВ").bytes();
    const std::string_view texts[] = {""sv, "\0"sv, "A"sv, "\0\0"sv, "*"sv, "?"sv, ivanov, ivan};
    for (std::string_view pattern : patterns) {
        for (std::string_view text : texts) {
            EXPECT_FALSE(RecursiveMatchMask(text, pattern));
            expectMatch(text, pattern, false);
        }
    }
    // In a text, '\0' is an ordinary character.
    expectMatch("\0"sv, "?", true);
    // The star absorbs the text's '\0' like any other byte.
    expectMatch("A\0B"sv, "A*B", true);
}

// Failure messages would be cut at a '\0', so each one is written as the two characters backslash
// and zero. All other bytes pass through unchanged.
std::string printable(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

TEST(WildcardTest, AgreesWithRecursiveRules) {
    // The fixed seed draws the same cases on every run, so a failure reproduces.
    std::mt19937 random(1251);
    // Returns a value in 0..n-1. n must not be zero, which is why the '\0' position is drawn only
    // for a non-empty pattern.
    const auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    // Texts are mostly letters, now and then a byte that is a wildcard in a pattern or a '\0'.
    const char textBytes[] = {'A', 'B', 'A', 'B', 'A', 'B', 'A', 'B', '*', '?', '\0'};
    const char patternBytes[] = {'A', 'B', '*', '?'};

    int failures = 0;
    // The loop stops after ten failures, so one broken rule does not flood the output.
    for (int round = 0; round < 200000 && failures < 10; ++round) {
        // Texts of up to 12 bytes and patterns of up to 8 keep the exponential reference fast over
        // 200000 rounds.
        std::string text(below(13), ' ');
        for (char& c : text) c = textBytes[below(sizeof textBytes)];
        std::string pattern(below(9), ' ');
        for (char& c : pattern) c = patternBytes[below(sizeof patternBytes)];
        // Roughly one non-empty pattern in twenty gets a '\0' at a random position.
        if (!pattern.empty() && below(20) == 0)
            pattern[below(static_cast<unsigned>(pattern.size()))] = '\0';

        const bool expected = RecursiveMatchMask(text, pattern);
        const bool mask = MatchMask(text, pattern);
        const bool field = MatchField(text, pattern);
        const FieldPattern prepared(pattern);
        const bool fast = prepared.matches(text);
        FieldPattern forLongTexts(pattern);  // searched another way, same answers
        // Preparing for texts up to 255 bytes must not change any answer, even though every text
        // here is at most 12 bytes.
        forLongTexts.expectTextsUpTo(255);
        // MatchMask must equal the rules. MatchField must equal them too, except that it is true
        // for the empty pattern. Both FieldPattern forms must equal MatchField, and
        // matchesEverything may claim true only where the field matches.
        if (mask != expected || field != (expected || pattern.empty()) || fast != field ||
            forLongTexts.matches(text) != field || (prepared.matchesEverything() && !field)) {
            ++failures;
            ADD_FAILURE() << "text \"" << printable(text) << "\", pattern \"" << printable(pattern)
                          << "\": rules " << expected << ", MatchMask " << mask << ", MatchField "
                          << field << ", FieldPattern " << fast;
        }
    }
}

TEST(WildcardTest, LongInputs) {
    // The text is 10000 'A' followed by one 'B', 10001 bytes in all. Patterns that must end at an
    // 'A', such as "*A" or "*" + as, fail on the final 'B'.
    const std::string as(10000, 'A');
    const std::string text = as + "B";
    const struct {
        std::string pattern;
        bool matches;
    } cases[] = {
        {"*B", true},
        {"A*B", true},
        {"*A", false},
        {"*AB", true},
        {"*BA*", false},
        {"A*A*A*B", true},
        {"*B*", true},
        {"*B**", false},
        {"*A**", true},
        {"*AB**", false},
        {std::string(10001, '?'), true},
        {std::string(10000, '?'), false},
        {std::string(10002, '?'), false},
        {std::string(9999, '?') + "*", true},
        {std::string(10000, '?') + "**", true},
        {std::string(10001, '?') + "**", false},
        {text, true},
        {text + "*", true},
        {text + "**", false},
        {"*" + text, true},
        {as, false},
        {as + "?", true},
        {"*" + as, false},
    };
    for (const auto& c : cases) {
        // Long patterns are shortened in the trace to their first 20 characters.
        SCOPED_TRACE(c.pattern.size() > 20 ? c.pattern.substr(0, 20) + "..." : c.pattern);
        expectMatch(text, c.pattern, c.matches);
    }

    // Just past 255 characters the last characters still count.
    std::string long300(300, 'C');
    expectMatch(long300, long300, true);
    // Without a star, the 255-byte prefix fails because the text goes on for 45 more bytes.
    expectMatch(long300, long300.substr(0, 255), false);
    expectMatch(long300, long300.substr(0, 255) + "*", true);
    std::string other300 = long300;
    other300.back() = 'D';
    expectMatch(long300, other300, false);
    // A 50-byte tail ending in 'D' cannot end a text that ends in 'C'.
    expectMatch(long300, "*" + other300.substr(250), false);
}

TEST(WildcardTest, PathologicalPatternsFinish) {
    // Each "*?" needs at least one character, so twenty pairs plus 'Z' need 21 characters. 19 'A'
    // + 'Z' is 20 characters and fails; 20 'A' + 'Z' matches. With "**" instead of 'Z', 21 'A' are
    // the fewest that match.
    std::string starAny;  // "*?*?...*?": twenty pairs
    for (int i = 0; i < 20; ++i) starAny += "*?";
    expectMatch(std::string(10000, 'A'), starAny + "Z", false);
    expectMatch(std::string(19, 'A') + "Z", starAny + "Z", false);
    expectMatch(std::string(20, 'A') + "Z", starAny + "Z", true);
    expectMatch(std::string(20, 'A'), starAny + "**", false);
    expectMatch(std::string(21, 'A'), starAny + "**", true);

    // Fifty "*A" need fifty 'A' before the 'B': 49 'A' fail and 50 'A' match. Ten thousand 'A'
    // without a 'B' must fail without running for long.
    std::string starA;  // "*A*A...*A*B": fifty "*A", then "*B"
    for (int i = 0; i < 50; ++i) starA += "*A";
    starA += "*B";
    expectMatch(std::string(10000, 'A'), starA, false);
    expectMatch(std::string(10000, 'A') + "B", starA, true);
    expectMatch(std::string(49, 'A') + "B", starA, false);
    expectMatch(std::string(50, 'A') + "B", starA, true);
}

}  // namespace
}  // namespace dornvale

namespace dornvale {
namespace {

// The word-wide substring search behind short fields: every place a literal can stand, the
// edges of its preconditions (no literal, no text, a text too long for one word).
TEST(ShortTextSearchTest, FindsLiteralsAtEveryPlaceAndRespectsItsBounds) {
    // A literal is found anywhere inside a text of at most eight bytes. A nine-byte text is
    // refused even when it contains the literal, and an empty literal is found in every short
    // text, including the empty one.
    struct Case {
        const char* literal;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"1", "1", true},           {"1", "21", true},         {"12", "912", true},
        {"12", "1x2", false},       {"345", "12345678", true}, {"123", "12", false},
        {"5678", "12345678", true}, {"A", "", false},          {"", "", true},
        {"", "123", true},          {"1", "123456789", false},  // nine bytes: not a short text
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortTextSearch(c.literal).foundIn(c.text), c.found)
            << '"' << c.literal << "\" in \"" << c.text << '"';
    EXPECT_TRUE(ShortTextSearch().foundIn(""));
    EXPECT_TRUE(ShortTextSearch().foundIn("42"));
    // A nine-byte literal can never fit in an eight-byte text.
    EXPECT_FALSE(ShortTextSearch("123456789").foundIn("12345678"));
}

}  // namespace
}  // namespace dornvale
