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

}  // namespace dornvale
