// Loading the largest resource set that a resources folder may hold: every file at the
// size bound, each shaped to cost the most (the longest street-type texts, distinct town
// and street texts for the collated lists, the smallest organization records). Also the
// town list of a 24 MB TOWNS, read from memory, where no size bound applies.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/LoadDataBase.h"

namespace dornvale {
namespace {

namespace fs = std::filesystem;

// The n-th text of `length` upper-case Cyrillic letters (Windows-1251 0xC0..0xDF).
std::string letters(std::size_t n, std::size_t length) {
    std::string s(length, '\xC0');
    for (std::size_t i = 0; i < length; ++i, n /= 32)
        s[length - 1 - i] = static_cast<char>(0xC0 + n % 32);
    return s;
}

std::string twoDigits(std::size_t n) {
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// Records made by `record(i)` for i = 0, 1, ... as long as they fit in `bound` bytes.
template <typename Record>
std::string fill(std::size_t bound, Record record) {
    std::string out;
    for (std::size_t i = 0;; ++i) {
        const std::string r = record(i);
        if (out.size() + r.size() > bound) return out;
        out += r;
    }
}

// Repeats the shipped bytes up to the bound: only the records the table holds are decoded.
std::string repeated(std::string_view shipped, std::size_t bound) {
    std::string out;
    while (out.size() + shipped.size() <= bound) out += shipped;
    return out;
}

ResourceSet largestSet() {
    const ResourceSet shipped = ResourceSet::embedded();
    ResourceSet set;
    set.addOwned("TYPE", fill(MaxResourceBytes("TYPE"), [](std::size_t i) {
                     return twoDigits(i % 100) + '\xFF' + letters(i, 255);
                 }));
    set.addOwned("TOWNS", fill(MaxResourceBytes("TOWNS"), [](std::size_t i) {
                     return "0" + twoDigits(i % 100) + "0" + '\x04' + letters(i, 4);
                 }));
    // Every street text distinct and 259 characters long: a 255-character type, a space,
    // a 3-letter name.
    set.addOwned("STREET", fill(MaxResourceBytes("STREET"), [](std::size_t i) {
                     return "0" + twoDigits(i % 100) + "1" + '\x03' + letters(i / 100, 3) +
                            twoDigits(i % 100);
                 }));
    set.addOwned("MAINDATA", repeated(*shipped.find("MAINDATA"), MaxResourceBytes("MAINDATA")));
    set.addOwned("ORG", fill(MaxResourceBytes("ORG"), [](std::size_t i) {
                     const std::size_t id = i % 5675, street = i % 3001, town = i % 4001;
                     return std::string{static_cast<char>(id & 0xFF),
                                        static_cast<char>(id >> 8),
                                        '\0',
                                        static_cast<char>(street & 0xFF),
                                        static_cast<char>(street >> 8),
                                        '0',
                                        '0',
                                        '7',
                                        '\0',
                                        '\0',
                                        '\0',
                                        static_cast<char>(town & 0xFF),
                                        static_cast<char>(town >> 8)};
                 }));
    set.addOwned("OTDEL", repeated(*shipped.find("OTDEL"), MaxResourceBytes("OTDEL")));
    return set;
}

// A folder holding the largest set, made once and removed at exit.
const std::string& largestFolder() {
    static const struct Folder {
        Folder() {
            std::string t = (fs::temp_directory_path() / "dornvale-bench-XXXXXX").string();
            path = ::mkdtemp(t.data());
            const ResourceSet set = largestSet();
            for (std::string_view name : kResourceNames) {
                const std::string_view bytes = *set.find(name);
                std::ofstream(fs::path(path) / std::string(name), std::ios::binary)
                    .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
        }
        ~Folder() { fs::remove_all(path); }
        std::string path;
    } folder;
    return folder.path;
}

void BM_LoadLargestAcceptedSet(benchmark::State& state) {
    const std::string& folder = largestFolder();
    std::size_t bytes = 0;
    std::size_t streets = 0;
    for (auto _ : state) {
        ResourceSet set;
        std::string error;
        if (!ResourceSet::fromFolder(folder, set, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const Directory dir = LoadDataBase(set, nullptr);
        streets = dir.StreetList.size();
        bytes = 0;
        for (std::string_view name : kResourceNames) bytes += set.find(name)->size();
    }
    state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["streets"] = static_cast<double>(streets);
}
BENCHMARK(BM_LoadLargestAcceptedSet)->Unit(benchmark::kMillisecond)->MinTime(3);

// 1.6 million town names (24 MB): a third repeat an earlier name, some of them in another
// case.
void BM_TownListOfManyNames(benchmark::State& state) {
    const std::size_t count = 1'600'000;
    std::string towns;
    towns.reserve(count * 15);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = letters(i % 1'066'667, 10);
        if (i % 3 == 2) name[1] = static_cast<char>(name[1] + 0x20);  // lower case
        towns += "0051" + std::string(1, static_cast<char>(name.size())) + name;
    }
    ResourceSet set;
    set.addOwned("TOWNS", std::move(towns));
    std::size_t listed = 0;
    for (auto _ : state) listed = LoadDataBase(set, nullptr).TownList.size();
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_TownListOfManyNames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace dornvale
