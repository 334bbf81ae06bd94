#include "search/DirectorySearch.h"

#include <span>
#include <string>
#include <vector>

#include "search/ParallelScan.h"
#include "search/UpperCase.h"
#include "search/Wildcard.h"

namespace dornvale {
namespace {

// A field pattern: upper-cased with Ё read as Е, and in substring mode a non-empty pattern
// p becomes "*" p "*", so an empty pattern still matches every record.
FieldPattern fieldPattern(const std::string& queryText, bool exact) {
    std::string p = SearchFolded1251(queryText);
    if (!exact && !p.empty()) p = "*" + p + "*";
    return FieldPattern(p);
}

FieldPattern fieldPattern(const std::string& queryText, bool exact, const TextColumn& column) {
    FieldPattern p = fieldPattern(queryText, exact);
    p.expectTextsUpTo(column.maxLength());
    return p;
}

// An initial is compared as a one-character text: the query's initial upper-cased when it
// is exactly one character, else "*", which matches every record. A record nobody filled
// holds '\0' there, which ends the text: its initial is empty.
class InitialPattern {
public:
    explicit InitialPattern(const std::string& q)
        : pattern_(q.size() == 1 ? std::string(1, SearchFoldedChar1251(q[0])) : "*") {}
    bool matchesEverything() const { return pattern_.matchesEverything(); }
    bool matches(char stored) const {
        return pattern_.matches(stored == '\0' ? std::string_view() : std::string_view(&stored, 1));
    }

private:
    FieldPattern pattern_;
};

// Shared texts (streets, towns, organizations) are matched once per scan, not once per
// record: the answer for entry i is looked up by the records that use it.
std::vector<char> matchEach(std::span<const std::string_view> texts, const FieldPattern& p) {
    std::vector<char> ok(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) ok[i] = p.matches(texts[i]);
    return ok;
}

bool test(const FieldPattern& p, std::string_view text) {
    return p.matchesEverything() || p.matches(text);
}

// Phones are stored as digits only: the separators a user types them with (as the grid
// shows them, or as written elsewhere) are left out.
FieldPattern phonePattern(const std::string& queryText, bool exact, const TextColumn& column) {
    std::string digits;
    for (char c : queryText)
        if (c != '-' && c != ' ' && c != '(' && c != ')' && c != '.') digits.push_back(c);
    return fieldPattern(digits, exact, column);
}

}  // namespace

bool SetsNoSharedCondition(const TSearchDataBase& q, bool ExactSearch) {
    for (const std::string* text : {&q.STREETNAME, &q.NDOM, &q.IDOM, &q.KORP, &q.NKV, &q.TOWN})
        if (!fieldPattern(*text, ExactSearch).matchesEverything()) return false;
    // The phone column only tells the matcher how long its texts are.
    return phonePattern(q.TEL, ExactSearch, TextColumn(0, {})).matchesEverything();
}

int SearchKV(const Directory& dir, ResultList& list, TSearchDataBase query, bool ExactSearch) {
    list.BeginList(kResidentialBase, "Поиск в базе данных частных абонентов...");

    const FieldPattern FAM = fieldPattern(query.FAM, ExactSearch, dir.KVBase.FAM);
    const InitialPattern I(query.I), O(query.O);
    const FieldPattern TEL = phonePattern(query.TEL, ExactSearch, dir.KVBase.TEL);
    const FieldPattern STREETNAME = fieldPattern(query.STREETNAME, ExactSearch);
    const FieldPattern NDOM = fieldPattern(query.NDOM, ExactSearch, dir.KVBase.NDOM);
    const FieldPattern IDOM = fieldPattern(query.IDOM, ExactSearch, dir.KVBase.IDOM);
    const FieldPattern KORP = fieldPattern(query.KORP, ExactSearch, dir.KVBase.KORP);
    const FieldPattern NKV = fieldPattern(query.NKV, ExactSearch, dir.KVBase.NKV);
    const FieldPattern TOWN = fieldPattern(query.TOWN, ExactSearch);
    const bool anyStreet = STREETNAME.matchesEverything(), anyTown = TOWN.matchesEverything();
    const std::vector<char> streetOk =
        anyStreet ? std::vector<char>() : matchEach(dir.streetNames, STREETNAME);
    const std::vector<char> townOk = anyTown ? std::vector<char>() : matchEach(dir.townNames, TOWN);

    // Every record in record order; the fields in a fixed order, stopping at the first
    // that fails. Fields whose pattern matches everything are not read at all.
    const bool famOn = !FAM.matchesEverything(), iOn = !I.matchesEverything(),
               oOn = !O.matchesEverything(), telOn = !TEL.matchesEverything(),
               ndomOn = !NDOM.matchesEverything(), idomOn = !IDOM.matchesEverything(),
               korpOn = !KORP.matchesEverything(), nkvOn = !NKV.matchesEverything();
    const KVTable& kv = dir.KVBase;
    // The records [begin, end), handed to scanRecords, which splits a large table across the
    // cores. Always inlined, with the switches as values, it is the loop written in place.
    const auto scan =
        [&, famOn, iOn, oOn, telOn, anyStreet, ndomOn, idomOn, korpOn, nkvOn, anyTown ](
            std::size_t begin, std::size_t end, auto&& append) __attribute__((always_inline)) {
        for (std::size_t r = begin; r < end; ++r) {
            if (famOn && !FAM.matches(kv.FAM[r])) continue;
            if (iOn && !I.matches(kv.I[r])) continue;
            if (oOn && !O.matches(kv.O[r])) continue;
            if (telOn && !TEL.matches(kv.TEL[r])) continue;
            if (!anyStreet && !streetOk[kv.street[r]]) continue;
            if (ndomOn && !NDOM.matches(kv.NDOM[r])) continue;
            if (idomOn && !IDOM.matches(kv.IDOM[r])) continue;
            if (korpOn && !KORP.matches(kv.KORP[r])) continue;
            if (nkvOn && !NKV.matches(kv.NKV[r])) continue;
            if (!anyTown && !townOk[kv.town[r]]) continue;
            append(static_cast<std::int32_t>(r));
        }
    };
    scanRecords(kv.size(), scan, [&](std::int32_t r) { list.Append(r); });
    list.EndList();
    return list.ResultCount();
}

int SearchORG(const Directory& dir, ResultList& list, TSearchDataBase query, bool ExactSearch) {
    list.BeginList(kOrganizationBase, "Поиск в базе данных телефонов организаций...");

    // The name and address belong to the organization: test them once per organization.
    const FieldPattern NAMEORG = fieldPattern(query.NAMEORG, ExactSearch);
    const FieldPattern STREETNAME = fieldPattern(query.STREETNAME, ExactSearch);
    const FieldPattern NDOM = fieldPattern(query.NDOM, ExactSearch);
    const FieldPattern IDOM = fieldPattern(query.IDOM, ExactSearch);
    const FieldPattern KORP = fieldPattern(query.KORP, ExactSearch);
    const FieldPattern NKV = fieldPattern(query.NKV, ExactSearch);
    const FieldPattern TOWN = fieldPattern(query.TOWN, ExactSearch);
    std::vector<char> orgOk(dir.organizations.size());
    for (std::size_t i = 0; i < orgOk.size(); ++i) {
        const TOrganization& o = dir.organizations[i];
        orgOk[i] = test(NAMEORG, o.NAMEORG) && test(STREETNAME, o.STREETNAME) &&
                   test(NDOM, o.NDOM) && test(IDOM, o.IDOM) && test(KORP, o.KORP) &&
                   test(NKV, o.NKV) && test(TOWN, o.TOWN);
    }
    const FieldPattern OTDELNAME =
        fieldPattern(query.OTDELNAME, ExactSearch, dir.ORGBase.OTDELNAME);
    const FieldPattern TEL = phonePattern(query.TEL, ExactSearch, dir.ORGBase.TEL);

    const ORGTable& org = dir.ORGBase;
    const auto scan = [&](std::size_t begin, std::size_t end, auto&& append)
        __attribute__((always_inline)) {
        for (std::size_t r = begin; r < end; ++r) {
            if (orgOk[org.org[r]] && test(OTDELNAME, org.OTDELNAME[r]) && test(TEL, org.TEL[r]))
                append(static_cast<std::int32_t>(r));
        }
    };
    scanRecords(org.size(), scan, [&](std::int32_t r) { list.Append(r); });
    list.EndList();
    return list.ResultCount();
}

}  // namespace dornvale
