// The figures of dornvale-screen-bench: drawings told apart by pauses, and the median, 99th
// percentile and maximum of a set of samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace dornvale::screen {

// The number of drawings among reports that arrived at `times` (ascending, ms): a report
// more than `gapMs` after the one before it starts a new drawing.
inline int countDrawings(const std::vector<double>& times, double gapMs) {
    int drawings = 0;
    for (std::size_t i = 0; i < times.size(); ++i)
        if (i == 0 || times[i] - times[i - 1] > gapMs) ++drawings;
    return drawings;
}

struct Stats {
    double median = NAN, p99 = NAN, max = NAN;
};

// NaN samples (a key that drew nothing has no time) are left out; none left gives NaNs.
// The 99th percentile is the nearest rank: the smallest sample that at least 99% of the
// samples do not exceed (with fewer than 100 samples, the maximum).
inline Stats statsOf(std::vector<double> v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    const std::size_t rank = (99 * n + 99) / 100;  // ceil(0.99 n), in integers
    return {median, v[rank - 1], v.back()};
}

}  // namespace dornvale::screen
