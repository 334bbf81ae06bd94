// The search command: the search dialog's fields become a query, the chosen table is
// scanned, and when that finds nothing the other table is scanned by the address and
// phone fields alone, provided one of them sets a condition. The outcome is reported as a
// balloon.
#pragma once

#include <string>

#include "data/Cp1251.h"
#include "data/LoadDataBase.h"
#include "view/ResultList.h"

namespace dornvale {

// The texts of the search dialog's controls as it closed with OK (Windows-1251).
struct SearchDialogFields {
    bool residential = true;                               // KVbsSkinCheckRadioBox checked
    Cp1251String FAM, I, O, KVTEL;                         // residential panel
    Cp1251String NAMEORG, OTDELNAME, ORGTEL;               // organization panel
    Cp1251String STREETNAME, NDOM, IDOM, KORP, NKV, TOWN;  // address, for both tables
};

// The balloon that reports the outcome (UTF-8); shown with the information icon.
struct SearchOutcome {
    int found = 0;
    std::string title;
    std::string text;
};

inline constexpr std::string_view kFoundTitle = "Dornvale Vodavo - поиск завершен";
inline constexpr std::string_view kFoundText = "Найдено абонентов: ";
inline constexpr std::string_view kNotFoundTitle = "Dornvale Vodavo - ничего не найдено";

// Runs the search once the dialog has closed with OK: the chosen table's scan, the other
// table's scan by the shared fields when that finds nothing and they set a condition, the
// outcome. Leaves in `list` the
// result of the last scan that ran.
SearchOutcome RunSearch(const Directory& dir, ResultList& list, const SearchDialogFields& fields,
                        bool ExactSearch);

}  // namespace dornvale
