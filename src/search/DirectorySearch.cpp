#include "search/DirectorySearch.h"

#include <array>
#include <cstddef>
#include <string>

#include "search/UpperCase.h"
#include "search/Wildcard.h"

namespace dornvale {
namespace {

// A field pattern: upper-cased, and in substring mode a non-empty pattern p becomes
// "*" p "*", so an empty pattern still matches every record.
FieldPattern fieldPattern(const std::string& queryText, bool exact) {
    std::string p = UpperCased1251(queryText);
    if (!exact && !p.empty()) p = "*" + p + "*";
    return FieldPattern(p);
}

// An initial is compared as a one-character text: the query's initial upper-cased when it
// is exactly one character, else "*", which matches every record. A record nobody filled
// holds '\0' there, which ends the text: its initial is empty.
struct InitialPattern {
    explicit InitialPattern(const std::string& q)
        : any(q.size() != 1), pattern(q.size() == 1 ? UpperCased1251(q)[0] : '*') {}
    bool matches(char stored) const {
        const std::string_view text = stored == '\0' ? std::string_view() : std::string_view(&stored, 1);
        return MatchField(text, std::string_view(&pattern, 1));
    }
    bool any;
    char pattern;
};

// The fields of a record to test, in the order they are tested; fields whose pattern
// matches every text are left out, which changes no result.
template <typename Record, std::size_t N>
struct FieldTests {
    std::array<std::string_view Record::*, N> fields{};
    std::array<FieldPattern, N> patterns{};
    std::size_t count = 0;

    void add(std::string_view Record::*field, FieldPattern pattern) {
        if (pattern.matchesEverything()) return;
        fields[count] = field;
        patterns[count] = std::move(pattern);
        ++count;
    }
    bool matches(const Record& rec) const {
        for (std::size_t i = 0; i < count; ++i)
            if (!patterns[i].matches(rec.*fields[i])) return false;
        return true;
    }
};

}  // namespace

int SearchKV(const Directory& dir, ResultList& list, TSearchDataBase query, bool ExactSearch) {
    list.BeginList(kResidentialBase, "Поиск в базе данных частных абонентов...");

    FieldTests<TKVBase, 8> first, rest;  // FAM | I, O | TEL, STREETNAME, ... TOWN
    first.add(&TKVBase::FAM, fieldPattern(query.FAM, ExactSearch));
    const InitialPattern I(query.I), O(query.O);
    rest.add(&TKVBase::TEL, fieldPattern(query.TEL, ExactSearch));
    rest.add(&TKVBase::STREETNAME, fieldPattern(query.STREETNAME, ExactSearch));
    rest.add(&TKVBase::NDOM, fieldPattern(query.NDOM, ExactSearch));
    rest.add(&TKVBase::IDOM, fieldPattern(query.IDOM, ExactSearch));
    rest.add(&TKVBase::KORP, fieldPattern(query.KORP, ExactSearch));
    rest.add(&TKVBase::NKV, fieldPattern(query.NKV, ExactSearch));
    rest.add(&TKVBase::TOWN, fieldPattern(query.TOWN, ExactSearch));

    std::int32_t n = 0;
    const std::size_t records = std::min<std::size_t>(dir.KVBase.size(), KVCount);
    for (std::size_t r = 0; r < records; ++r) {
        const TKVBase& rec = dir.KVBase[r];
        if (!first.matches(rec)) continue;
        if (!I.any && !I.matches(rec.I)) continue;
        if (!O.any && !O.matches(rec.O)) continue;
        if (!rest.matches(rec)) continue;
        list.ResultIndex[++n] = static_cast<std::int32_t>(r);
    }
    list.EndList(n);
    return n;
}

int SearchORG(const Directory& dir, ResultList& list, TSearchDataBase query, bool ExactSearch) {
    list.BeginList(kOrganizationBase, "Поиск в базе данных телефонов организаций...");

    FieldTests<TORGBase, 9> tests;
    tests.add(&TORGBase::NAMEORG, fieldPattern(query.NAMEORG, ExactSearch));
    tests.add(&TORGBase::OTDELNAME, fieldPattern(query.OTDELNAME, ExactSearch));
    tests.add(&TORGBase::TEL, fieldPattern(query.TEL, ExactSearch));
    tests.add(&TORGBase::STREETNAME, fieldPattern(query.STREETNAME, ExactSearch));
    tests.add(&TORGBase::NDOM, fieldPattern(query.NDOM, ExactSearch));
    tests.add(&TORGBase::IDOM, fieldPattern(query.IDOM, ExactSearch));
    tests.add(&TORGBase::KORP, fieldPattern(query.KORP, ExactSearch));
    tests.add(&TORGBase::NKV, fieldPattern(query.NKV, ExactSearch));
    tests.add(&TORGBase::TOWN, fieldPattern(query.TOWN, ExactSearch));

    std::int32_t n = 0;
    const std::size_t lines = std::min<std::size_t>(dir.ORGBase.size(), ORGCount);
    for (std::size_t r = 0; r < lines; ++r)
        if (tests.matches(dir.ORGBase[r])) list.ResultIndex[++n] = static_cast<std::int32_t>(r);
    list.EndList(n);
    return n;
}

}  // namespace dornvale
