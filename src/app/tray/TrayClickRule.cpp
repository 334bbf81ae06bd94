#include "app/tray/TrayClickRule.h"

#include <QApplication>

namespace dornvale {

TrayClickRule::TrayClickRule(QObject* parent, int intervalMs) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(intervalMs >= 0 ? intervalMs : QApplication::doubleClickInterval());
    connect(&timer_, &QTimer::timeout, this, &TrayClickRule::singleClick);
}

void TrayClickRule::activated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            if (timer_.isActive())
                timer_.stop();  // the second click of a double click
            else
                timer_.start();
            break;
        case QSystemTrayIcon::DoubleClick:
            timer_.stop();
            break;
        default:
            break;  // the right button opens the menu; the middle one does nothing
    }
}

void TrayClickRule::elapse() {
    if (!timer_.isActive()) return;
    timer_.stop();
    emit singleClick();
}

}  // namespace dornvale
