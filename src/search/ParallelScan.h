// A table scan that tests every record and appends the matches in record order, split
// across the machine's cores when the table is large.
//
// Below the split threshold the scan is the caller's plain loop on the calling thread. From the
// threshold on, the records are cut into consecutive ranges, several per thread; the calling
// thread and one helper thread per further core take ranges one at a time from a shared
// counter, each range keeps its matches in a buffer of its own, and the buffers are appended
// in range order. The result is exactly the plain loop's, order included. A core that is
// busy with other work simply takes fewer ranges, and a helper thread that cannot be
// started leaves its ranges to the others.
//
// The threshold, one million records, comes from bench/ScaleBench.cpp (Split/...): on two
// cores that other work kept busy, a split scan of up to 650 000 records (ten times the
// shipped table) was slower than the plain loop, since its helper has to wait for a core.
// Every table the program loads stays far below it and is scanned exactly as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace dornvale {

struct ScanSplit {
    std::size_t threshold;  // tables of at least this many records are split
    unsigned threads;       // threads that scan a split table, the calling one included
};

// The split in force: by default the measured threshold and one thread per core.
ScanSplit currentScanSplit();
// Replaces the split (tests lower the threshold to split a small table) and returns the
// previous one. Not to be called while a scan runs.
ScanSplit setScanSplit(ScanSplit split);

namespace detail {

using RangeScan =
    std::function<void(std::size_t begin, std::size_t end, std::vector<std::int32_t>& matches)>;

// Runs `scan` over consecutive ranges that cover [0, records) on up to `threads` threads;
// returns each range's matches in range order. An exception in a scan is rethrown here.
std::vector<std::vector<std::int32_t>> scanRanges(std::size_t records, unsigned threads,
                                                  const RangeScan& scan);

}  // namespace detail

// Scans the records [0, records) and calls append(r) for each match r in increasing order.
// scan(begin, end, add) must call add(r) for the matches among the records [begin, end) in
// increasing order, and must be safe to run on several threads at once (it only reads).
//
// Both ways run out of line on a copy of the scan: a scan that captures its switches by
// value then compiles to the loop one would write in place, with its state in registers.
template <class Scan, class Append>
[[gnu::always_inline]] inline void scanRecords(std::size_t records, const Scan& scan,
                                               Append&& append);

template <class Scan, class Append>
[[gnu::noinline]] void scanRecordsInOrder(std::size_t records, Scan scan, Append append) {
    scan(std::size_t{0}, records, append);
}

template <class Scan, class Append>
[[gnu::noinline]] void scanRecordsSplit(std::size_t records, unsigned threads, Scan scan,
                                        Append& append) {
    const auto ranges = detail::scanRanges(
        records, threads,
        [&scan](std::size_t begin, std::size_t end, std::vector<std::int32_t>& matches) {
            scan(begin, end, [&matches](std::int32_t r) { matches.push_back(r); });
        });
    for (const std::vector<std::int32_t>& matches : ranges)
        for (const std::int32_t r : matches) append(r);
}

template <class Scan, class Append>
inline void scanRecords(std::size_t records, const Scan& scan, Append&& append) {
    const ScanSplit split = currentScanSplit();
    if (records >= split.threshold && split.threads >= 2)
        scanRecordsSplit(records, split.threads, scan, append);
    else
        scanRecordsInOrder(records, scan, append);
}

}  // namespace dornvale
