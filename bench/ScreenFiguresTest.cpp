#include "ScreenFigures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace dornvale::screen {
namespace {

TEST(ScreenFigures, DrawingsAreBurstsOfReportsSplitByLongerPauses) {
    struct Case {
        std::vector<double> times;
        int drawings;
    } cases[] = {
        {{}, 0},
        {{5.0}, 1},
        {{1.0, 1.01, 1.02, 1.02}, 1},            // the rectangles of one flush
        {{1.0, 1.5, 2.5}, 2},                    // a pause of exactly the gap does not split
        {{1.2, 2.3, 2.31, 2.31, 6.7, 10.0}, 4},  // status, count, grid, scroll bar
    };
    for (const Case& c : cases) EXPECT_EQ(countDrawings(c.times, 0.5), c.drawings);
}

TEST(ScreenFigures, MedianP99AndMaximum) {
    std::vector<double> hundredTwo(102);  // 1 .. 102: the 99th percentile is the 101st
    std::iota(hundredTwo.begin(), hundredTwo.end(), 1.0);
    std::vector<double> twoHundred(200);  // 1 .. 200: the 198th, not the 199th
    std::iota(twoHundred.begin(), twoHundred.end(), 1.0);
    struct Case {
        std::vector<double> samples;
        double median, p99, max;
    } cases[] = {
        {{7.0}, 7, 7, 7},
        {{9.0, 1.0, 4.0}, 4, 9, 9},
        {{4.0, 1.0, 3.0, 2.0}, 2.5, 4, 4},  // an even count: the middle two's mean
        {{NAN, 3.0, NAN, 5.0}, 4, 5, 5},    // presses that drew nothing have no time
        {hundredTwo, 51.5, 101, 102},
        {twoHundred, 100.5, 198, 200},
    };
    for (const Case& c : cases) {
        const Stats s = statsOf(c.samples);
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.p99, c.p99);
        EXPECT_DOUBLE_EQ(s.max, c.max);
    }
    EXPECT_TRUE(std::isnan(statsOf({NAN, NAN}).median));
}

}  // namespace
}  // namespace dornvale::screen
