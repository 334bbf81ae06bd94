#include "search/ParallelScan.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace dornvale {
namespace {

// Chosen with bench/ScaleBench.cpp (see the header).
constexpr std::size_t kDefaultThreshold = 1'000'000;
// Ranges per thread: enough that a thread slowed by other work does not hold up the scan,
// few enough that taking one costs nothing next to scanning it.
constexpr std::size_t kRangesPerThread = 16;
constexpr std::size_t kMinRange = 1024;

unsigned cores() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

ScanSplit& split() {
    static ScanSplit s{kDefaultThreshold, cores()};
    return s;
}

}  // namespace

ScanSplit currentScanSplit() {
    return split();
}

ScanSplit setScanSplit(ScanSplit s) {
    const ScanSplit old = split();
    split() = s;
    return old;
}

namespace detail {

std::vector<std::vector<std::int32_t>> scanRanges(std::size_t records, unsigned threads,
                                                  const RangeScan& scan) {
    const std::size_t range =
        std::max(records / (std::size_t{threads} * kRangesPerThread), kMinRange);
    const std::size_t ranges = (records + range - 1) / range;
    std::vector<std::vector<std::int32_t>> out(ranges);

    std::atomic<std::size_t> next{0};
    std::mutex failure;
    std::exception_ptr error;
    const auto work = [&] {
        try {
            std::vector<std::int32_t> matches;
            for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < ranges;) {
                // Filled privately and moved in whole: threads never write next to each
                // other's buffers while they scan.
                scan(i * range, std::min(records, (i + 1) * range), matches);
                out[i] = std::move(matches);
                matches = {};
            }
        } catch (...) {
            next.store(ranges);
            const std::lock_guard lock(failure);
            if (!error) error = std::current_exception();
        }
    };

    std::vector<std::thread> helpers;
    helpers.reserve(threads);
    for (unsigned t = 1; t < threads && t < ranges; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads: the ones running take the remaining ranges
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    if (error) std::rethrow_exception(error);
    return out;
}

}  // namespace detail
}  // namespace dornvale
