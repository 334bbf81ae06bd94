// Keys as the window system delivers them: to a window, and from there to its focused
// control or to an open pop-up, as a real keyboard's keys travel.
#pragma once

#include <QString>
#include <QTest>
#include <QWindow>

namespace dornvale::test {

inline void pressKey(QWindow* window, Qt::Key key) {
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier);
}

inline void releaseKey(QWindow* window, Qt::Key key) {
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier);
}

// Types `text` with no event loop turn between keys, as when a fast typist's keys are
// already queued. '\b' is Backspace.
inline void typeAtFullSpeed(QWindow* window, const QString& text) {
    for (const QChar c : text) {
        const int key = c == QLatin1Char('\b') ? int(Qt::Key_Backspace) : c.toUpper().unicode();
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    }
}

}  // namespace dornvale::test
