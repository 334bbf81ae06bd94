// The texts of the result grid's cells, composed on demand from the result list, the
// directory records and the column tables; nothing is cached. Cell texts are Windows-1251.
#pragma once

#include <string>
#include <string_view>

#include "data/Cp1251.h"
#include "data/LoadDataBase.h"
#include "view/Columns.h"
#include "view/ResultList.h"

namespace dornvale {

// The text of grid cell (column, row); row 0 is the header. Empty for a row without a
// record (every column, the row number included) and for a column the list lacks.
Cp1251String GetCellText(const Directory& dir, const ResultList& list, bool PhoneSeparatorsOn,
                         int column, int row);

// The text of a record's cell in column 1 and up (column 0, the row number, depends on the
// row, not the record): as GetCellText gives it in any row that shows the record. Empty for a
// record or column the table lacks.
std::string RecordCellText(const Directory& dir, Table base, std::int32_t record, int column,
                           bool PhoneSeparatorsOn);

}  // namespace dornvale
