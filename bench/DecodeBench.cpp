// Decoding the six shipped resources, beside a plain copy of the same bytes as the floor,
// and the memory the loaded tables take.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <vector>

#include "data/LoadDataBase.h"

namespace dornvale {
namespace {

void BM_LoadDataBase(benchmark::State& state) {
    const ResourceSet resources = ResourceSet::embedded();
    for (auto _ : state) {
        Directory dir = LoadDataBase(resources, nullptr);
        benchmark::DoNotOptimize(dir.KVBase.I.data());
    }
}
BENCHMARK(BM_LoadDataBase)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfTheSameBytes(benchmark::State& state) {
    const ResourceSet resources = ResourceSet::embedded();
    std::size_t total = 0;
    for (std::string_view name : kResourceNames) total += resources.find(name)->size();
    std::vector<char> target(total);
    for (auto _ : state) {
        char* out = target.data();
        for (std::string_view name : kResourceNames) {
            const std::string_view bytes = *resources.find(name);
            std::memcpy(out, bytes.data(), bytes.size());
            out += bytes.size();
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_MemcpyOfTheSameBytes)->Unit(benchmark::kMillisecond);

// The heap that a loaded directory holds (tables, composed street texts, lists); the
// resources themselves stay in the executable's read-only data.
void BM_TablesMemory(benchmark::State& state) {
    const ResourceSet resources = ResourceSet::embedded();
    double heapMiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        state.ResumeTiming();
        Directory dir = LoadDataBase(resources, nullptr);
        state.PauseTiming();
        heapMiB = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before) /
                  (1024.0 * 1024.0);
        state.ResumeTiming();
    }
    state.counters["heap_MiB"] = heapMiB;
}
BENCHMARK(BM_TablesMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace dornvale
