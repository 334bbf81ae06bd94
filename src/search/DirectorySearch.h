// The two table scans. Each builds a pattern record from the query (upper-cased, and in
// substring mode wrapped in "*"), tests every record of its table in record order, field by
// field with an early stop, and makes the matches the result list.
#pragma once

#include "data/LoadDataBase.h"
#include "search/SearchDataBase.h"
#include "view/ResultList.h"

namespace dornvale {

// The query is taken by value and never changed. Return the number of matches.
int SearchKV(const Directory& dir, ResultList& list, TSearchDataBase query, bool ExactSearch);
int SearchORG(const Directory& dir, ResultList& list, TSearchDataBase query, bool ExactSearch);

// Query texts are compared upper-cased, with Ё read as Е; in the phone field the separators
// '-', ' ', '(', ')' and '.' are left out, since phones are stored as digits.

// Whether the query's address and phone fields, the only ones both tables have, set no
// condition at all: a scan by them alone would list its whole table.
bool SetsNoSharedCondition(const TSearchDataBase& query, bool ExactSearch);

}  // namespace dornvale
