// How the cost of a search grows with the directory: the shipped data repeated 1, 10 and
// 100 times (MAINDATA and OTDEL repeated; streets, towns and organizations as shipped), the
// tables sized to hold every record, and the residential scan timed per query kind.
//
//   Scale/<kind>/x<N>          the scan as the program runs it (split above the threshold)
//   Scale/<kind>/x<N>/serial   the same scan with the split turned off
//   Split/surname/x<N>/...     serial beside split at sizes around the threshold
//   ScaleMemory/x<N>           heap of the resources and tables per record
//
// Counters: per_record and per_record_field (time per record, and per record and field the
// query sets), found, and for ScaleMemory bytes_per_record (resources + tables, all records of
// both tables) with its two parts. Times are wall-clock times: a split scan works on
// several threads. Run with --benchmark_repetitions and read the medians: a busy machine
// makes single runs of the split scans noisy.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Cp1251.h"
#include "data/LoadDataBase.h"
#include "search/DirectorySearch.h"
#include "search/ParallelScan.h"

namespace dornvale {
namespace {

std::string repeated(std::string_view bytes, int times) {
    std::string out;
    out.reserve(bytes.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out.append(bytes);
    return out;
}

ResourceSet scaledResources(int times) {
    const ResourceSet shipped = ResourceSet::embedded();
    ResourceSet set;
    for (const std::string_view name : kResourceNames) {
        const std::string_view bytes = *shipped.find(name);
        if (name == "MAINDATA" || name == "OTDEL")
            set.addOwned(name, repeated(bytes, times));
        else
            set.addStatic(name, bytes);
    }
    return set;
}

TableSizes scaledSizes(int times) {
    return {static_cast<std::size_t>(KVCount) * static_cast<std::size_t>(times),
            static_cast<std::size_t>(ORGCount) * static_cast<std::size_t>(times)};
}

// Loaded once per size and kept for the whole run.
const Directory& scaled(int times) {
    static std::map<int, std::unique_ptr<Directory>> loaded;
    std::unique_ptr<Directory>& dir = loaded[times];
    if (!dir)
        dir = std::make_unique<Directory>(
            LoadDataBase(scaledResources(times), nullptr, scaledSizes(times)));
    return *dir;
}

struct Kind {
    const char* name;
    int fields;  // fields the query sets
    TSearchDataBase query;
};

std::string cp1251(const char* utf8) {
    return utf8ToCp1251(utf8).bytes();
}

std::vector<Kind> kinds() {
    std::vector<Kind> out;
    TSearchDataBase q;
    q.FAM = cp1251("ИВАН");
    out.push_back({"surname", 1, q});
    q = {};
    q.TEL = "12";
    out.push_back({"phone", 1, q});
    q = {};
    q.STREETNAME = cp1251("ЛЕСН");
    out.push_back({"street", 1, q});
    q = {};
    q.FAM = cp1251("ОВ");
    q.STREETNAME = cp1251("УЛ");
    q.TEL = "2";
    out.push_back({"combined", 3, q});
    return out;
}

void scan(benchmark::State& state, int times, const Kind& kind, ScanSplit split) {
    const Directory& dir = scaled(times);
    ResultList list(nullptr, dir.KVBase.size());
    const ScanSplit old = setScanSplit(split);
    int found = 0;
    for (auto _ : state) found = SearchKV(dir, list, kind.query, false);
    setScanSplit(old);
    const double records = static_cast<double>(dir.KVBase.size());
    using C = benchmark::Counter;
    state.counters["found"] = found;
    // Shown as a time with its unit (7.1ns): the run's time per record, per record and field.
    state.counters["per_record"] = C(records, C::kIsIterationInvariantRate | C::kInvert);
    state.counters["per_record_field"] =
        C(records * kind.fields, C::kIsIterationInvariantRate | C::kInvert);
}

// Heap taken by the repeated resources and the directory decoded from them, plus the
// resources that stay in the executable, per record of both tables.
void scaleMemory(benchmark::State& state, int times) {
    double total = 0, resources = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        const ResourceSet set = scaledResources(times);
        const std::size_t withResources = mallinfo2().uordblks + mallinfo2().hblkhd;
        const Directory dir = LoadDataBase(set, nullptr, scaledSizes(times));
        const std::size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
        std::size_t resourceBytes = 0;
        for (const std::string_view name : kResourceNames) resourceBytes += set.find(name)->size();
        const std::size_t staticBytes = resourceBytes - (withResources - before);
        const double records = static_cast<double>(dir.KVBase.size() + dir.ORGBase.size());
        total = static_cast<double>(after - before + staticBytes) / records;
        resources = static_cast<double>(resourceBytes) / records;
    }
    state.counters["bytes_per_record"] = total;
    state.counters["resource_bytes_per_record"] = resources;
    state.counters["table_bytes_per_record"] = total - resources;
}

const ScanSplit kSerial{static_cast<std::size_t>(-1), 1};

int registerAll() {
    const ScanSplit program = currentScanSplit();
    for (const Kind& kind : kinds()) {
        for (const int times : {1, 10, 100}) {
            const std::string name =
                std::string("Scale/") + kind.name + "/x" + std::to_string(times);
            benchmark::RegisterBenchmark(
                name.c_str(), [=](benchmark::State& state) { scan(state, times, kind, program); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            if (static_cast<std::size_t>(KVCount) * times >= program.threshold)
                benchmark::RegisterBenchmark(
                    (name + "/serial").c_str(),
                    [=](benchmark::State& state) { scan(state, times, kind, kSerial); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        }
    }
    // Where splitting starts to pay: the surname scan at sizes around the threshold, serial
    // beside split on every core.
    const Kind surname = kinds()[0];
    for (const int times : {1, 2, 5, 10, 15, 20, 50}) {
        const std::string name = "Split/surname/x" + std::to_string(times);
        benchmark::RegisterBenchmark(
            (name + "/serial").c_str(),
            [=](benchmark::State& state) { scan(state, times, surname, kSerial); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((name + "/split").c_str(),
                                     [=](benchmark::State& state) {
                                         scan(state, times, surname, {0, program.threads});
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const int times : {1, 10, 100})
        benchmark::RegisterBenchmark(("ScaleMemory/x" + std::to_string(times)).c_str(),
                                     [=](benchmark::State& state) { scaleMemory(state, times); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return 0;
}

const int registered = registerAll();

}  // namespace
}  // namespace dornvale
