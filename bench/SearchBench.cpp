// The table scans on the shipped data, side by side with (b) the same scan over the
// matcher's rules written as plain recursion and (c) SQLite doing the same query with
// GLOB over in-memory tables of the same records (upper-case UTF-8 texts).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/Cp1251.h"
#include "data/LoadDataBase.h"
#include "search/DirectorySearch.h"
#include "search/UpperCase.h"
#include "support/RecursiveMatch.h"

namespace dornvale {
namespace {

// Loads the embedded directory once, on first call, into a function-local static; every scan, the
// SQLite tables and the query list read this same copy.
const Directory& shipped() {
    static const Directory dir = LoadDataBase(ResourceSet::embedded(), nullptr);
    return dir;
}

struct BenchQuery {
    std::string name;
    bool org = false;
    bool exact = false;
    TSearchDataBase q;  // Windows-1251
    // When false, neither the recursive benchmark nor the recursive half of the agreement check
    // runs for this query.
    bool recursiveToo = true;
};

// A letter that no surname holds, for the pathological pattern.
char absentSurnameLetter(const Directory& dir) {
    // Indexed by the byte as unsigned char, so bytes above 0x7F do not give negative indexes.
    bool seen[256] = {};
    for (std::size_t r = 0; r < dir.KVBase.size(); ++r)
        for (char c : dir.KVBase[r].FAM) seen[static_cast<unsigned char>(c)] = true;
    // Returns the first byte in 0xC0..0xDF that appears in no surname; if every one appears, it
    // falls back to 'Q'.
    for (int c = 0xC0; c <= 0xDF; ++c)
        if (!seen[c]) return static_cast<char>(c);
    return 'Q';
}

std::vector<BenchQuery> queries() {
    const Directory& dir = shipped();
    std::vector<BenchQuery> out;
    // Each query is copied into the list, so reusing and resetting q afterwards does not touch
    // queries already added.
    auto add = [&](std::string name, bool org, bool exact, TSearchDataBase q, bool rec = true) {
        out.push_back({std::move(name), org, exact, std::move(q), rec});
    };
    TSearchDataBase q;
    q.FAM = utf8ToCp1251("ИВАН").bytes();
    add("surname_substring", false, false, q);
    q.FAM = utf8ToCp1251("ИВАНОВ").bytes();
    add("surname_exact", false, true, q);
    // Resets every field, so fields set for an earlier query do not leak into the next one.
    q = {};
    q.TEL = "12";
    add("phone_substring", false, false, q);
    q = {};
    // A copy of record KVCount / 2, so its street and house give a query that matches at least
    // that record.
    const TKVBase middle = dir.KVBase[KVCount / 2];
    q.STREETNAME = std::string(middle.STREETNAME);
    q.NDOM = std::string(middle.NDOM);
    add("street_and_house", false, false, q);
    // All patterns are empty, so every field passes and every record of the table is found.
    add("all_empty", false, false, TSearchDataBase{});
    q = {};
    q.NAMEORG = utf8ToCp1251("ШКОЛА").bytes();
    add("org_name_substring", true, false, q);
    q = {};
    // Twenty "*?" pairs followed by a letter no surname contains: no surname can match, so a
    // matcher must try many splits before failing. rec is false, so the recursive rules are not
    // run on it.
    for (int i = 0; i < 20; ++i) q.FAM += "*?";
    q.FAM += absentSurnameLetter(dir);
    add("pathological", false, false, q, false);
    return out;
}

// ---- (b) the recursive rules doing the same scan -------------------------------------------

std::string pattern(const std::string& text, bool exact) {
    // Upper-cases the text and wraps it in '*' for a substring search. Example: "12" non-exact
    // gives "*12*". An empty text stays empty, which field and sqlFor treat as no condition.
    std::string p = UpperCased1251(text);
    if (!exact && !p.empty()) p = "*" + p + "*";
    return p;
}

bool field(std::string_view text, const std::string& p) {
    // An empty pattern passes without calling the matcher.
    return p.empty() || RecursiveMatchMask(text, p);
}

int recursiveScan(const Directory& dir, const BenchQuery& b, std::vector<int>& out) {
    out.clear();
    const TSearchDataBase& q = b.q;
    // Every pattern is built once, before the record loop, so the loop measures only the matching.
    const std::string street = pattern(q.STREETNAME, b.exact), ndom = pattern(q.NDOM, b.exact),
                      idom = pattern(q.IDOM, b.exact), korp = pattern(q.KORP, b.exact),
                      nkv = pattern(q.NKV, b.exact), tel = pattern(q.TEL, b.exact),
                      town = pattern(q.TOWN, b.exact);
    if (b.org) {
        const std::string name = pattern(q.NAMEORG, b.exact), dept = pattern(q.OTDELNAME, b.exact);
        // The loop index is the record number, which matches the SQLite rowid and
        // ResultList::recordAt, so the three result vectors can be compared element by element.
        for (int r = 0; r < ORGCount; ++r) {
            const TORGBase& o = dir.ORGBase[r];
            if (field(o.NAMEORG, name) && field(o.OTDELNAME, dept) && field(o.TEL, tel) &&
                field(o.STREETNAME, street) && field(o.NDOM, ndom) && field(o.IDOM, idom) &&
                field(o.KORP, korp) && field(o.NKV, nkv) && field(o.TOWN, town))
                out.push_back(r);
        }
    } else {
        const std::string fam = pattern(q.FAM, b.exact);
        // Only a one-character initial is used; otherwise "*" is used. The SQL side instead leaves
        // out the condition in that case.
        const std::string i = q.I.size() == 1 ? UpperCased1251(q.I) : "*";
        const std::string o = q.O.size() == 1 ? UpperCased1251(q.O) : "*";
        for (int r = 0; r < KVCount; ++r) {
            const TKVBase& k = dir.KVBase[r];
            if (field(k.FAM, fam) && field(std::string_view(&k.I, 1), i) &&
                field(std::string_view(&k.O, 1), o) && field(k.TEL, tel) &&
                field(k.STREETNAME, street) && field(k.NDOM, ndom) && field(k.IDOM, idom) &&
                field(k.KORP, korp) && field(k.NKV, nkv) && field(k.TOWN, town))
                out.push_back(r);
        }
    }
    return static_cast<int>(out.size());
}

// ---- (c) SQLite GLOB -------------------------------------------------------------------------

void check(int rc, sqlite3* db, const char* what) {
    // sqlite3_step reports success as SQLITE_DONE or SQLITE_ROW, so both pass; any other code
    // prints the message and aborts the whole run.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite %s: %s\n", what, sqlite3_errmsg(db));
        std::abort();
    }
}

sqlite3* sqliteDirectory() {
    // The lambda runs once, on first call; the connection stays open for the process.
    static sqlite3* db = [] {
        const Directory& dir = shipped();
        sqlite3* d = nullptr;
        check(sqlite3_open(":memory:", &d), d, "open");
        // The columns have no declared types. The trailing BEGIN opens one transaction around all
        // inserts, which the COMMIT below closes.
        check(
            sqlite3_exec(d,
                         "CREATE TABLE kv(FAM, I, O, TEL, STREETNAME, NDOM, IDOM, KORP, NKV, TOWN);"
                         "CREATE TABLE org(NAMEORG, OTDELNAME, TEL, STREETNAME, NDOM, IDOM, KORP,"
                         " NKV, TOWN); BEGIN;",
                         nullptr, nullptr, nullptr),
            d, "create");
        sqlite3_stmt* ins = nullptr;
        auto bind = [&](int col, std::string_view cp1251) {
            // The records hold Windows-1251 text and the tables hold UTF-8. SQLITE_TRANSIENT makes
            // SQLite copy u before it is destroyed at the end of the lambda.
            const std::string u = cp1251ToUtf8(cp1251);
            sqlite3_bind_text(ins, col, u.data(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        };
        // One row per record; column 1 is the rowid, the record number.
        auto insertAll = [&](const char* sql, int count, const std::function<void(int)>& fill) {
            // Prepares into the shared ins that bind uses, so bind may only be called from inside
            // fill. The statement is finalized once the table is done.
            check(sqlite3_prepare_v2(d, sql, -1, &ins, nullptr), d, "prepare");
            for (int r = 0; r < count; ++r) {
                sqlite3_bind_int(ins, 1, r);
                fill(r);
                check(sqlite3_step(ins), d, "insert");
                // Reset lets the one statement run again; every column is bound again for each
                // row, so no value carries over.
                sqlite3_reset(ins);
            }
            sqlite3_finalize(ins);
        };
        insertAll(
            "INSERT INTO kv(rowid,FAM,I,O,TEL,STREETNAME,NDOM,IDOM,KORP,NKV,TOWN)"
            " VALUES(?,?,?,?,?,?,?,?,?,?,?)",
            KVCount, [&](int r) {
                const TKVBase k = dir.KVBase[r];
                bind(2, k.FAM), bind(3, std::string_view(&k.I, 1));
                bind(4, std::string_view(&k.O, 1)), bind(5, k.TEL);
                bind(6, k.STREETNAME), bind(7, k.NDOM), bind(8, k.IDOM);
                bind(9, k.KORP), bind(10, k.NKV), bind(11, k.TOWN);
            });
        insertAll(
            "INSERT INTO org(rowid,NAMEORG,OTDELNAME,TEL,STREETNAME,NDOM,IDOM,KORP,NKV,"
            "TOWN) VALUES(?,?,?,?,?,?,?,?,?,?)",
            ORGCount, [&](int r) {
                const TORGBase o = dir.ORGBase[r];
                bind(2, o.NAMEORG), bind(3, o.OTDELNAME), bind(4, o.TEL);
                bind(5, o.STREETNAME), bind(6, o.NDOM), bind(7, o.IDOM);
                bind(8, o.KORP), bind(9, o.NKV), bind(10, o.TOWN);
            });
        // Commits the transaction opened by BEGIN in the create step.
        check(sqlite3_exec(d, "COMMIT;", nullptr, nullptr, nullptr), d, "commit");
        return d;
    }();
    return db;
}

// The same query as SQL: one GLOB per non-empty pattern, the rows in table order.
struct SqlQuery {
    std::string sql;
    std::vector<std::string> params;  // UTF-8
};

// Mirrors recursiveScan condition for condition, using the same pattern(). Example:
// surname_substring gives "SELECT rowid FROM kv WHERE FAM GLOB ? ORDER BY rowid" with the
// parameter "*ИВАН*" in UTF-8; all_empty gives no WHERE at all.
SqlQuery sqlFor(const BenchQuery& b) {
    SqlQuery s;
    std::string where;
    auto cond = [&](const char* column, const std::string& p) {
        if (p.empty()) return;
        where += where.empty() ? " WHERE " : " AND ";
        where += std::string(column) + " GLOB ?";
        // Parameters are pushed in the same order as their placeholders are appended, so position
        // i binds to placeholder i + 1.
        s.params.push_back(cp1251ToUtf8(p));
    };
    const TSearchDataBase& q = b.q;
    if (b.org) {
        cond("NAMEORG", pattern(q.NAMEORG, b.exact));
        cond("OTDELNAME", pattern(q.OTDELNAME, b.exact));
    } else {
        cond("FAM", pattern(q.FAM, b.exact));
        if (q.I.size() == 1) cond("I", UpperCased1251(q.I));
        if (q.O.size() == 1) cond("O", UpperCased1251(q.O));
    }
    cond("TEL", pattern(q.TEL, b.exact));
    cond("STREETNAME", pattern(q.STREETNAME, b.exact));
    cond("NDOM", pattern(q.NDOM, b.exact));
    cond("IDOM", pattern(q.IDOM, b.exact));
    cond("KORP", pattern(q.KORP, b.exact));
    cond("NKV", pattern(q.NKV, b.exact));
    cond("TOWN", pattern(q.TOWN, b.exact));
    // ORDER BY rowid returns rows in record order, as recursiveScan's loop yields them.
    s.sql = std::string("SELECT rowid FROM ") + (b.org ? "org" : "kv") + where + " ORDER BY rowid";
    return s;
}

int sqliteScan(sqlite3_stmt* stmt, std::vector<int>& out) {
    out.clear();
    // Reset lets one prepared statement run again on each benchmark iteration while keeping its
    // bindings. The loop stops at the first step result that is not SQLITE_ROW.
    sqlite3_reset(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) out.push_back(sqlite3_column_int(stmt, 0));
    return static_cast<int>(out.size());
}

// The caller owns the returned statement and must finalize it. A length of -1 binds each parameter
// up to its terminating NUL.
sqlite3_stmt* prepare(const SqlQuery& s) {
    sqlite3* db = sqliteDirectory();
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, s.sql.c_str(), -1, &stmt, nullptr), db, "prepare query");
    for (std::size_t i = 0; i < s.params.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), s.params[i].c_str(), -1, SQLITE_TRANSIENT);
    return stmt;
}

int coreScan(const BenchQuery& b, ResultList& list) {
    return b.org ? SearchORG(shipped(), list, b.q, b.exact)
                 : SearchKV(shipped(), list, b.q, b.exact);
}

// All three must find the same records, or the comparison means nothing.
void checkAgreement(const BenchQuery& b) {
    ResultList list;
    // The core scan fills list and returns the count; rows 0..n-1 are turned back into record
    // numbers for the comparison.
    const int n = coreScan(b, list);
    std::vector<int> core;
    for (int row = 0; row < n; ++row) core.push_back(list.recordAt(row));
    std::vector<int> other;
    sqlite3_stmt* stmt = prepare(sqlFor(b));
    sqliteScan(stmt, other);
    sqlite3_finalize(stmt);
    // Any difference in count or order aborts before anything is timed.
    if (other != core) {
        std::fprintf(stderr, "%s: SQLite found %zu, the scan %d\n", b.name.c_str(), other.size(),
                     n);
        std::abort();
    }
    if (b.recursiveToo) {
        recursiveScan(shipped(), b, other);
        if (other != core) {
            std::fprintf(stderr, "%s: recursive found %zu, the scan %d\n", b.name.c_str(),
                         other.size(), n);
            std::abort();
        }
    }
}

// Runs during static initialization, so the data loads before the benchmark library starts. Each
// query registers a core and an sqlite_glob benchmark, plus a recursive one if recursiveToo is
// set. b is captured by value because the vector from queries() is temporary.
const bool registered = [] {
    for (const BenchQuery& b : queries()) {
        benchmark::RegisterBenchmark(("Search/" + b.name + "/core").c_str(),
                                     [b](benchmark::State& state) {
                                         // Agreement is checked once per run, before the timed
                                         // loop. It is called only from the core benchmark, which
                                         // also builds the SQLite tables on first use.
                                         checkAgreement(b);
                                         ResultList list;
                                         int n = 0;
                                         for (auto _ : state) n = coreScan(b, list);
                                         // Reports the count from the last iteration.
                                         state.counters["found"] = n;
                                     })
            ->Unit(benchmark::kMicrosecond);
        if (b.recursiveToo)
            benchmark::RegisterBenchmark(("Search/" + b.name + "/recursive").c_str(),
                                         [b](benchmark::State& state) {
                                             std::vector<int> out;
                                             int n = 0;
                                             for (auto _ : state)
                                                 n = recursiveScan(shipped(), b, out);
                                             state.counters["found"] = n;
                                         })
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Search/" + b.name + "/sqlite_glob").c_str(),
                                     [b](benchmark::State& state) {
                                         // Prepared and bound outside the timed loop, so only
                                         // stepping the statement is measured.
                                         sqlite3_stmt* stmt = prepare(sqlFor(b));
                                         std::vector<int> out;
                                         int n = 0;
                                         for (auto _ : state) n = sqliteScan(stmt, out);
                                         sqlite3_finalize(stmt);
                                         state.counters["found"] = n;
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace dornvale
