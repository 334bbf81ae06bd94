#include "app/mainwindow/WindowPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "app/mainwindow/WindowSettings.h"

namespace dornvale {
namespace {

// Waits for the first showing of the window with its frame known, and fits the frame into
// the work area of its screen; then goes. A window manager frames a window around the time it
// is first exposed, and Qt learns the frame's widths a little later, so they are looked for a
// few times; without a manager there is no frame and nothing to fit.
class FrameFitter : public QObject {
public:
    explicit FrameFitter(QWidget& window) : QObject(&window), window_(&window) {
        window.installEventFilter(this);
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, &FrameFitter::look);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !timer_.isActive()) {
            timer_.start();
            look();
        }
        return false;
    }

private:
    static constexpr int kLooks = 100;

    // Until the framed window fits (a request made while the manager is still placing the
    // window may be overruled by it, so it is made again), or for some 5 seconds.
    void look() {
        QWidget& w = *window_;
        const bool framed = w.frameGeometry() != w.geometry();
        const bool done = framed && fit(w, asked_);
        if (done || ++looks_ >= kLooks) {
            timer_.stop();
            deleteLater();
        }
    }

    // True when the frame fits (or there is nothing to fit); otherwise asks for the place that
    // fits.
    static bool fit(QWidget& w, QRect& asked) {
        if (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return true;
        const QScreen* screen = w.screen();
        if (!screen) return true;
        const QRect frame = w.frameGeometry();
        const QRect fitted = FitInto(frame, screen->availableGeometry());
        if (fitted == frame) return true;
        // The frame's widths stay as they are around the inside.
        const QRect inside = w.geometry();
        const QRect place =
            fitted.adjusted(inside.left() - frame.left(), inside.top() - frame.top(),
                            inside.right() - frame.right(), inside.bottom() - frame.bottom());
        // Asked once already and granted: what remains is rounding at a scaled screen.
        if (place == asked && place == inside) return true;
        asked = place;
        w.setGeometry(place);
        return false;
    }

    QPointer<QWidget> window_;
    QTimer timer_;
    int looks_ = 0;
    QRect asked_;
};

}  // namespace

QRect FitInto(const QRect& frame, const QRect& area) {
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}

void RestoreWindowPlace(QWidget& window, const QRect& stored) {
    QRect place = stored;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens()) screens << screen->geometry();
        place = PlaceOnScreens(place, screens, primary->availableGeometry());
    }
    // The inside, not the frame: before the window is shown its frame is not known, and a
    // position given for the frame would land on the inside.
    window.setGeometry(place);
    new FrameFitter(window);
}

QRect SavedWindowPlace(const QWidget& window) {
    return window.isMaximized() || window.isFullScreen() ? window.normalGeometry()
                                                         : window.geometry();
}

}  // namespace dornvale
