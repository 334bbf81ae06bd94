// Scans split across threads: the same matches in the same order as the plain loop, on
// tables cut into ranges of every shape, and for the directory searches on the generated
// data with the split threshold lowered so that its tables are split.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/Cp1251.h"
#include "data/LoadDataBase.h"
#include "search/DirectorySearch.h"
#include "search/ParallelScan.h"

namespace dornvale {
namespace {

// Puts a split in force for the life of the guard.
class SplitGuard {
public:
    explicit SplitGuard(ScanSplit split) : old_(setScanSplit(split)) {}
    ~SplitGuard() { setScanSplit(old_); }
    SplitGuard(const SplitGuard&) = delete;
    SplitGuard& operator=(const SplitGuard&) = delete;

private:
    ScanSplit old_;
};

constexpr ScanSplit kNeverSplit{static_cast<std::size_t>(-1), 1};

// Matches in a pattern with runs and gaps, the first and the last record included.
bool wanted(std::size_t r, std::size_t records) {
    return r == 0 || r + 1 == records || r % 7 == 3 || (r / 500) % 3 == 1;
}

std::vector<std::int32_t> scanAll(std::size_t records) {
    std::vector<std::int32_t> out;
    const auto scan = [records](std::size_t begin, std::size_t end, auto&& add) {
        for (std::size_t r = begin; r < end; ++r)
            if (wanted(r, records)) add(static_cast<std::int32_t>(r));
    };
    scanRecords(records, scan, [&out](std::int32_t r) { out.push_back(r); });
    return out;
}

TEST(ParallelScan, SplitScanFindsWhatThePlainLoopFindsInOrder) {
    // Sizes around the smallest range (1024 records), and several ranges per thread.
    for (const std::size_t records : {0u, 1u, 1023u, 1024u, 1025u, 5000u, 100'003u}) {
        std::vector<std::int32_t> serial;
        {
            const SplitGuard plain(kNeverSplit);
            serial = scanAll(records);
        }
        for (const unsigned threads : {2u, 3u, 8u}) {
            const SplitGuard split({0, threads});
            EXPECT_EQ(scanAll(records), serial) << records << " records, " << threads << " threads";
        }
    }
}

TEST(ParallelScan, FailureOnAHelperThreadReachesTheCaller) {
    const SplitGuard split({0, 4});
    const auto scan = [](std::size_t begin, std::size_t end, auto&&) {
        for (std::size_t r = begin; r < end; ++r)
            if (r == 60'000) throw std::runtime_error("record 60000");
    };
    EXPECT_THROW(scanRecords(100'000, scan, [](std::int32_t) {}), std::runtime_error);
}

// ---- the directory searches on the generated data -----------------------------------------

const Directory& generated() {
    static const Directory dir = [] {
        ResourceSet set;
        std::string error;
        if (!ResourceSet::fromFolder(DORNVALE_DATA_DIR, set, &error)) ADD_FAILURE() << error;
        return LoadDataBase(set, nullptr);
    }();
    return dir;
}

std::vector<std::int32_t> entries(const ResultList& list) {
    std::vector<std::int32_t> out;
    for (int row = 0; row < list.ResultCount(); ++row) out.push_back(list.recordAt(row));
    return out;
}

using Field = std::string TSearchDataBase::*;

struct Query {
    const char* what;
    bool org;
    bool exact;
    std::vector<std::pair<Field, const char*>> fields;  // UTF-8

    TSearchDataBase query() const {
        TSearchDataBase q;
        for (const auto& [field, text] : fields) q.*field = utf8ToCp1251(text).bytes();
        return q;
    }
};

TEST(ParallelScan, DirectorySearchesGiveTheSerialListsWhenSplit) {
    const Directory& dir = generated();
    ASSERT_GT(dir.KVBase.size(), 4 * 1024u);  // several ranges per thread
    using Q = TSearchDataBase;
    const std::vector<Query> queries = {
        {"surname substring", false, false, {{&Q::FAM, "иван"}}},
        {"surname exact", false, true, {{&Q::FAM, "ИВАНОВ"}}},
        {"phone", false, false, {{&Q::TEL, "12"}}},
        {"street and house", false, false, {{&Q::STREETNAME, "лес"}, {&Q::NDOM, "1"}}},
        {"initials and town", false, false, {{&Q::I, "а"}, {&Q::O, "в"}, {&Q::TOWN, "дорн"}}},
        {"every record", false, false, {}},
        {"nothing", false, false, {{&Q::FAM, "ЪЪЪ"}}},
        {"organization name", true, false, {{&Q::NAMEORG, "школа"}}},
        {"department and phone", true, false, {{&Q::OTDELNAME, "прием"}, {&Q::TEL, "2"}}},
        {"every line", true, false, {}},
    };
    for (const Query& query : queries) {
        const TSearchDataBase q = query.query();
        const auto run = [&] {
            ResultList list;
            if (query.org)
                SearchORG(dir, list, q, query.exact);
            else
                SearchKV(dir, list, q, query.exact);
            return entries(list);
        };
        std::vector<std::int32_t> serial;
        {
            const SplitGuard plain(kNeverSplit);
            serial = run();
        }
        const SplitGuard split({1000, 3});
        EXPECT_EQ(run(), serial) << query.what;
    }
}

}  // namespace
}  // namespace dornvale
