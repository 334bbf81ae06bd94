/*
 * Finds the grid row's record in the table the list shows, asks through the message dialog whether
 * to call its phone, and only on confirmation hands the call texts to the telephony layer.
 */
#include "app/mainwindow/MakeCall.h"

#include "app/Texts.h"
#include "app/dialogs/MessageUnit.h"
#include "app/mainwindow/Telephony.h"
#include "view/Dialing.h"

namespace dornvale {

void MakeCall(const Directory& dir, const ResultList& list, int gridRow, TMessageForm& form,
              Telephony& telephony) {
    const std::int32_t k = list.entry(gridRow);
    // A negative entry means the row has no record, so nothing is asked.
    if (k < 0) return;
    const auto record = static_cast<std::size_t>(k);
    const bool residential = list.ActiveBase() == Table::Residential;
    // An index past the active table's size dials nothing.
    if (record >= (residential ? dir.KVBase.size() : dir.ORGBase.size())) return;
    const std::string_view phone = residential ? dir.KVBase[record].TEL : dir.ORGBase[record].TEL;

    const CallTexts texts = MakeCallTexts(phone);
    if (!form.InitDialog(QString(), utf8ToQString(texts.question), QStringLiteral("Позвонить"),
                         QStringLiteral("Отмена"), DialogIconKind::Question, false, true))
        return;
    // Only the destination is decoded from cp1251; the other texts are UTF-8.
    telephony.RequestMakeCall(cp1251ToQString(texts.destination), utf8ToQString(texts.appName),
                              utf8ToQString(texts.calledParty), utf8ToQString(texts.comment));
}

}  // namespace dornvale
