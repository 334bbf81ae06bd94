#include "app/mainwindow/Telephony.h"

#include <QDesktopServices>
#include <QUrl>

namespace dornvale {

void DesktopTelephony::RequestMakeCall(const QString& destination, const QString& /*appName*/,
                                       const QString& /*calledParty*/, const QString& /*comment*/) {
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(destination);
    QDesktopServices::openUrl(url);  // success or failure: nothing is said either way
}

}  // namespace dornvale
