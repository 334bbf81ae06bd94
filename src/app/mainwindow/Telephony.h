// The telephony request: hands a number to whatever places calls on this desktop. On Linux
// that is the desktop's handler of `tel:` URIs (the user's phone application). The request
// carries four texts; a `tel:` URI has room only for the number, the others are kept for
// other implementations and for tests. Its outcome is not reported.
#pragma once

#include <QString>

namespace dornvale {

class Telephony {
public:
    virtual ~Telephony() = default;
    virtual void RequestMakeCall(const QString& destination, const QString& appName,
                                 const QString& calledParty, const QString& comment) = 0;
};

// Opens `tel:` + the digits with QDesktopServices.
class DesktopTelephony final : public Telephony {
public:
    void RequestMakeCall(const QString& destination, const QString& appName,
                         const QString& calledParty, const QString& comment) override;
};

}  // namespace dornvale
