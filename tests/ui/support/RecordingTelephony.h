// A telephony layer that records each request instead of placing a call.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "app/mainwindow/Telephony.h"

namespace dornvale::test {

struct CallRequest {
    QString destination, appName, calledParty, comment;
};

class RecordingTelephony : public Telephony {
public:
    explicit RecordingTelephony(std::shared_ptr<QList<CallRequest>> log) : log_(std::move(log)) {}
    void RequestMakeCall(const QString& destination, const QString& appName,
                         const QString& calledParty, const QString& comment) override {
        log_->append({destination, appName, calledParty, comment});
    }

private:
    std::shared_ptr<QList<CallRequest>> log_;
};

}  // namespace dornvale::test
