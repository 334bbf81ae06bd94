// The texts of a call: the confirmation question and the request handed to the telephony
// service. The dashed phone is used whatever the grid's dash setting says.
#pragma once

#include <string>
#include <string_view>

namespace dornvale {

struct CallTexts {
    std::string question;     // UTF-8, for the confirmation dialog
    std::string destination;  // the phone as stored, digits only (Windows-1251 = ASCII)
    std::string appName;      // UTF-8: "Звонок по номеру: " + dashed phone
    std::string calledParty;  // UTF-8
    std::string comment;      // empty
};

CallTexts MakeCallTexts(std::string_view storedPhone);

}  // namespace dornvale
