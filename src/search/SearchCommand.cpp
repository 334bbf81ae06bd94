#include "search/SearchCommand.h"

#include "search/DirectorySearch.h"

namespace dornvale {
namespace {

constexpr std::string_view kNotFoundExact =
    "По данному запросу ничего не найдено. Попробуйте смягчить условия поиска с помощью "
    "символов * и ? или выключить Точный поиск. Возможно также, что запрашиваемой информации "
    "нет в базе данных.";
constexpr std::string_view kNotFoundSubstring =
    "По данному запросу ничего не найдено. Попробуйте смягчить условия поиска с помощью "
    "символов * и ?. Возможно также, что запрашиваемой информации нет в базе данных.";

// The query as the dialog fills it: only the name fields of the chosen table.
TSearchDataBase queryFrom(const SearchDialogFields& f) {
    TSearchDataBase q;
    if (f.residential) {
        q.FAM = f.FAM.bytes();
        q.I = f.I.bytes();
        q.O = f.O.bytes();
        q.TEL = f.KVTEL.bytes();
    } else {
        q.NAMEORG = f.NAMEORG.bytes();
        q.OTDELNAME = f.OTDELNAME.bytes();
        q.TEL = f.ORGTEL.bytes();
    }
    q.STREETNAME = f.STREETNAME.bytes();
    q.NDOM = f.NDOM.bytes();
    q.IDOM = f.IDOM.bytes();
    q.KORP = f.KORP.bytes();
    q.NKV = f.NKV.bytes();
    q.TOWN = f.TOWN.bytes();
    return q;
}

}  // namespace

SearchOutcome RunSearch(const Directory& dir, ResultList& list, const SearchDialogFields& fields,
                        bool ExactSearch) {
    TSearchDataBase query = queryFrom(fields);
    int n;
    // When only name fields were filled, the other table would be searched with no
    // condition at all and list every record: that is no answer, so nothing was found.
    const bool fallBack = !SetsNoSharedCondition(query, ExactSearch);
    if (fields.residential) {
        n = SearchKV(dir, list, query, ExactSearch);
        if (n == 0 && fallBack) {
            query.NAMEORG.clear();
            query.OTDELNAME.clear();
            n = SearchORG(dir, list, query, ExactSearch);
        }
    } else {
        n = SearchORG(dir, list, query, ExactSearch);
        if (n == 0 && fallBack) {
            query.FAM.clear();
            query.I.clear();
            query.O.clear();
            n = SearchKV(dir, list, query, ExactSearch);
        }
    }
    if (n > 0) return {n, std::string(kFoundTitle), std::string(kFoundText) + std::to_string(n)};
    return {0, std::string(kNotFoundTitle),
            std::string(ExactSearch ? kNotFoundExact : kNotFoundSubstring)};
}

}  // namespace dornvale
