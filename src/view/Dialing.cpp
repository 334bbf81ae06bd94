/*
 * Builds the call texts. The dashed phone, converted to UTF-8, goes into the question and the
 * application name, while the destination keeps the stored digits.
 */
#include "view/Dialing.h"

#include "data/Cp1251.h"
#include "view/CellText.h"

namespace dornvale {

CallTexts MakeCallTexts(std::string_view storedPhone) {
    const std::string dashed = cp1251ToUtf8(FormatPhone(storedPhone));
    CallTexts t;
    t.question = "Вы действительно хотите позвонить по номеру " + dashed + "?";
    t.destination = std::string(storedPhone);
    t.appName = "Звонок по номеру: " + dashed;
    t.calledParty = "Пользователь этого компьютера";
    return t;
}

}  // namespace dornvale
