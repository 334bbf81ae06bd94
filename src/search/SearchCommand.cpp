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
        q.FAM = f.FAM;
        q.I = f.I;
        q.O = f.O;
        q.TEL = f.KVTEL;
    } else {
        q.NAMEORG = f.NAMEORG;
        q.OTDELNAME = f.OTDELNAME;
        q.TEL = f.ORGTEL;
    }
    q.STREETNAME = f.STREETNAME;
    q.NDOM = f.NDOM;
    q.IDOM = f.IDOM;
    q.KORP = f.KORP;
    q.NKV = f.NKV;
    q.TOWN = f.TOWN;
    return q;
}

}  // namespace

SearchOutcome RunSearch(const Directory& dir, ResultList& list, const SearchDialogFields& fields,
                        bool ExactSearch) {
    TSearchDataBase query = queryFrom(fields);
    int n;
    if (fields.residential) {
        n = SearchKV(dir, list, query, ExactSearch);
        if (n == 0) {
            query.NAMEORG.clear();
            query.OTDELNAME.clear();
            n = SearchORG(dir, list, query, ExactSearch);
        }
    } else {
        n = SearchORG(dir, list, query, ExactSearch);
        if (n == 0) {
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
