// The quick search per keystroke on the shipped data, a query typed letter by letter (each
// keystroke narrowing the result of the one before, as in the window), side by side with
// the same search done by SQLite over the same rows: LIKE against columns upper-cased (and
// Ё read as Е) at load, since LIKE folds only Latin letters; and an FTS5 trigram index,
// which needs three or more characters per word (shorter words are then filtered by LIKE
// over the index's own columns). SQLite has nothing to narrow: each keystroke is a new query.
//
// Also: composing a table's search texts (done once, on the first search), and sorting the
// whole residential list by each column, the first time (collation keys worked out) and
// again (ranks known).
//
// Benchmarks named .../k time the keystroke that makes the query k characters long.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "data/Cp1251.h"
#include "data/LoadDataBase.h"
#include "search/QuickSearch.h"
#include "search/UpperCase.h"
#include "view/CellText.h"
#include "view/ListSort.h"

namespace dornvale {
namespace {

const Directory& shipped() {
    static const Directory dir = LoadDataBase(ResourceSet::embedded(), nullptr);
    return dir;
}

// Typed queries of twelve characters: the table, the text as the user types it (UTF-8).
struct Typed {
    Table base;
    const char* text;
};
constexpr Typed kTyped[] = {
    {kResidentialBase, "петров садов"},
    {kOrganizationBase, "школа гаражн"},
};

// The first k characters (not bytes) of a UTF-8 text, as Windows-1251.
std::string prefix(const char* utf8, int k) {
    const std::string all = utf8ToCp1251(utf8).bytes();
    return all.substr(0, static_cast<std::size_t>(k));
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t end = std::min(line.find(' ', i), line.size());
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    return words;
}

// ---- the core --------------------------------------------------------------------------------

QuickSearch& prepared() {
    static QuickSearch* search = [] {
        auto* s = new QuickSearch(shipped());
        s->Prepare(kResidentialBase);
        s->Prepare(kOrganizationBase);
        return s;
    }();
    return *search;
}

// The processor time of this thread: on a machine shared with other work, the wall clock
// would count their time too.
double threadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_QuickKeystroke(benchmark::State& state, Typed typed) {
    const int k = static_cast<int>(state.range(0));
    QuickSearch& search = prepared();
    ResultList list;
    int found = 0;
    for (auto _ : state) {
        // The keystrokes before this one, as the window made them.
        search.Forget();
        for (int j = 1; j < k; ++j) search.Run(typed.base, prefix(typed.text, j), list);
        const std::string line = prefix(typed.text, k);
        const double start = threadSeconds();
        found = search.Run(typed.base, line, list);
        state.SetIterationTime(threadSeconds() - start);
    }
    state.counters["found"] = found;
    state.counters["search_bytes"] = static_cast<double>(search.MemoryUsed());
}

void BM_QuickSearchCompose(benchmark::State& state, Table base) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        QuickSearch search(shipped());
        search.Prepare(base);
        bytes = search.MemoryUsed();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// ---- SQLite ----------------------------------------------------------------------------------

void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite %s: %s\n", what, sqlite3_errmsg(db));
        std::abort();
    }
}

constexpr const char* kColumns[] = {"c1", "c2", "c3", "c4", "c5", "c6"};

// Per table: a plain table and an FTS5 trigram table, each row the record's cells as the
// grid shows them, folded as the quick search folds them, and the phone without dashes.
sqlite3* sqliteDirectory() {
    static sqlite3* db = [] {
        const Directory& dir = shipped();
        sqlite3* d = nullptr;
        check(sqlite3_open(":memory:", &d), d, "open");
        check(sqlite3_exec(d,
                           "CREATE TABLE kv(c1, c2, c3, c4, c5);"
                           "CREATE TABLE org(c1, c2, c3, c4, c5, c6);"
                           "CREATE VIRTUAL TABLE kvfts USING fts5(c1, c2, c3, c4, c5,"
                           " tokenize='trigram');"
                           "CREATE VIRTUAL TABLE orgfts USING fts5(c1, c2, c3, c4, c5, c6,"
                           " tokenize='trigram'); BEGIN;",
                           nullptr, nullptr, nullptr),
              d, "create");
        for (Table base : {kResidentialBase, kOrganizationBase}) {
            const bool kv = base == kResidentialBase;
            const int cells = kv ? 5 : 6;
            for (const char* table : {kv ? "kv" : "org", kv ? "kvfts" : "orgfts"}) {
                std::string sql = std::string("INSERT INTO ") + table + "(rowid";
                for (int c = 0; c < cells; ++c) sql += std::string(",") + kColumns[c];
                sql += ") VALUES(?";
                for (int c = 0; c < cells; ++c) sql += ",?";
                sql += ")";
                sqlite3_stmt* ins = nullptr;
                check(sqlite3_prepare_v2(d, sql.c_str(), -1, &ins, nullptr), d, "prepare");
                const int records = kv ? KVCount : ORGCount;
                for (int r = 0; r < records; ++r) {
                    sqlite3_bind_int(ins, 1, r);
                    for (int c = 1; c <= cells; ++c) {
                        const std::string cell =
                            c < cells
                                ? RecordCellText(dir, base, r, c, true)
                                : std::string(kv ? dir.KVBase.TEL[static_cast<std::size_t>(r)]
                                                 : dir.ORGBase.TEL[static_cast<std::size_t>(r)]);
                        const std::string u = cp1251ToUtf8(SearchFolded1251(cell));
                        sqlite3_bind_text(ins, c + 1, u.data(), static_cast<int>(u.size()),
                                          SQLITE_TRANSIENT);
                    }
                    check(sqlite3_step(ins), d, "insert");
                    sqlite3_reset(ins);
                }
                sqlite3_finalize(ins);
            }
        }
        check(sqlite3_exec(d, "COMMIT;", nullptr, nullptr, nullptr), d, "commit");
        return d;
    }();
    return db;
}

// "(c1 LIKE ?n OR c2 LIKE ?n ...)" for one word.
std::string likeAnyCell(int cells, int param) {
    std::string s = "(";
    for (int c = 0; c < cells; ++c)
        s += std::string(c ? " OR " : "") + kColumns[c] + " LIKE ?" + std::to_string(param);
    return s + ")";
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> params;
};

// The query for a line: every word in some cell. With `fts`, words of three or more
// characters go to the trigram index's MATCH, shorter ones to LIKE on its columns.
Statement statementFor(Table base, const std::string& cp1251, bool fts) {
    const bool kv = base == kResidentialBase;
    const int cells = kv ? 5 : 6;
    const std::vector<std::string> words = wordsOf(SearchFolded1251(cp1251));
    Statement s;
    std::string where, match;
    for (const std::string& w : words) {
        const std::string u = cp1251ToUtf8(w);
        if (fts && w.size() >= 3) {
            match += std::string(match.empty() ? "" : " AND ") + "\"" + u + "\"";
            continue;
        }
        s.params.push_back("%" + u + "%");
        where += std::string(where.empty() ? "" : " AND ") +
                 likeAnyCell(cells, static_cast<int>(s.params.size()));
    }
    if (!match.empty()) {
        s.params.push_back(match);
        const std::string table = kv ? "kvfts" : "orgfts";
        where += std::string(where.empty() ? "" : " AND ") + table + " MATCH ?" +
                 std::to_string(s.params.size());
    }
    std::string sql = std::string("SELECT rowid FROM ") + (kv ? "kv" : "org") + (fts ? "fts" : "") +
                      (where.empty() ? "" : " WHERE " + where) + " ORDER BY rowid";
    sqlite3* db = sqliteDirectory();
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &s.stmt, nullptr), db, "prepare query");
    for (std::size_t i = 0; i < s.params.size(); ++i)
        sqlite3_bind_text(s.stmt, static_cast<int>(i + 1), s.params[i].c_str(), -1,
                          SQLITE_TRANSIENT);
    return s;
}

std::vector<std::int32_t> runStatement(Statement& s) {
    std::vector<std::int32_t> out;
    sqlite3_reset(s.stmt);
    while (sqlite3_step(s.stmt) == SQLITE_ROW) out.push_back(sqlite3_column_int(s.stmt, 0));
    return out;
}

// Each keystroke a new query, prepared and run, as a program over SQLite would do it.
void BM_SqliteKeystroke(benchmark::State& state, Typed typed, bool fts) {
    const int k = static_cast<int>(state.range(0));
    const std::string line = prefix(typed.text, k);
    // Both must find what the quick search finds, or the comparison means nothing.
    {
        Statement s = statementFor(typed.base, line, fts);
        const std::vector<std::int32_t> sql = runStatement(s);
        sqlite3_finalize(s.stmt);
        QuickSearch search(shipped());
        if (sql != search.Find(typed.base, line)) {
            std::fprintf(stderr, "SQLite (%s) finds %zu rows for \"%s\", the quick search %zu\n",
                         fts ? "fts5" : "like", sql.size(), cp1251ToUtf8(line).c_str(),
                         search.Find(typed.base, line).size());
            std::abort();
        }
    }
    std::size_t found = 0;
    for (auto _ : state) {
        Statement s = statementFor(typed.base, line, fts);
        found = runStatement(s).size();
        sqlite3_finalize(s.stmt);
    }
    state.counters["found"] = static_cast<double>(found);
}

// ---- sorting ---------------------------------------------------------------------------------

void BM_SortResidentialList(benchmark::State& state, bool firstTime) {
    const int column = static_cast<int>(state.range(0));
    ResultList list;
    list.AKVShowAllBaseExecute();
    ListSorter warm(shipped());
    warm.Ranks(kResidentialBase, column);
    bool descending = false;
    for (auto _ : state) {
        if (firstTime) {
            ListSorter sorter(shipped());
            sorter.Sort(list, column, descending);
        } else {
            warm.Sort(list, column, descending);
        }
        descending = !descending;  // from the other order each time
    }
    state.counters["rank_bytes"] = static_cast<double>(warm.MemoryUsed());
}

void registerAll() {
    for (const Typed& t : kTyped) {
        const std::string table = t.base == kResidentialBase ? "kv" : "org";
        benchmark::RegisterBenchmark(("QuickKeystroke/" + table).c_str(), BM_QuickKeystroke, t)
            ->DenseRange(1, 12)
            ->Iterations(60)  // each one first replays the keystrokes before it
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("SqliteLikeKeystroke/" + table).c_str(), BM_SqliteKeystroke,
                                     t, false)
            ->DenseRange(1, 12)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("SqliteFts5TrigramKeystroke/" + table).c_str(),
                                     BM_SqliteKeystroke, t, true)
            ->DenseRange(3, 12)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("QuickSearchCompose/kv", BM_QuickSearchCompose, kResidentialBase)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("QuickSearchCompose/org", BM_QuickSearchCompose, kOrganizationBase)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SortResidentialList/first", BM_SortResidentialList, true)
        ->DenseRange(0, 4)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SortResidentialList/again", BM_SortResidentialList, false)
        ->DenseRange(0, 4)
        ->Unit(benchmark::kMillisecond);
}

const int registered = (registerAll(), 0);

}  // namespace
}  // namespace dornvale
