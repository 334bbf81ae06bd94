// Dialing the record of a grid row: the confirmation through the message dialog, then the
// telephony request.
#pragma once

#include "data/LoadDataBase.h"
#include "view/ResultList.h"

namespace dornvale {

class Telephony;
class TMessageForm;

// `gridRow` is the selected row of the grid (1 is the first data row; 0 or less: none).
// A row without a record asks nothing and dials nothing. The question, the application
// name and the number all come from that one record; the phone is shown with dashes
// whatever the grid shows. The request's outcome is not reported.
void MakeCall(const Directory& dir, const ResultList& list, int gridRow, TMessageForm& form,
              Telephony& telephony);

}  // namespace dornvale
