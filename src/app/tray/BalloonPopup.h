// The program's own balloon, for desktops without a notification service: a small frameless
// tool window at the bottom-right corner of the screen's work area. It has no parent (a
// balloon may come before the main window is shown) and never takes the keyboard focus.
// A click on it, hideBalloon() or the display time removes it.
#pragma once

#include <QFrame>
#include <QHash>
#include <QPixmap>
#include <QTimer>
#include <chrono>
#include <cstdint>

class QLabel;

#include "app/tray/BalloonKind.h"

namespace dornvale {

class BalloonPopup : public QFrame {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDisplayTime{10000};

    BalloonPopup();

    // Shows the balloon, replacing what it showed before. The texts are shown as given.
    void showBalloon(const QString& title, const QString& text, BalloonKind kind);
    void hideBalloon();

    QString title() const;
    QString text() const;
    BalloonKind kind() const { return kind_; }

    // How long a balloon stays; tests shorten it.
    void setDisplayTime(std::chrono::milliseconds time) { timer_.setInterval(time); }
    std::chrono::milliseconds displayTime() const { return timer_.intervalAsDuration(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeAtCorner();
    // The kind's picture, looked up in the desktop's icon theme once per look.
    QPixmap kindPixmap(BalloonKind kind);

    QLabel* icon_;
    QLabel* title_;
    QLabel* text_;
    BalloonKind kind_ = BalloonKind::None;
    QTimer timer_;
    QHash<int, QPixmap> kindPixmaps_;
};

}  // namespace dornvale
