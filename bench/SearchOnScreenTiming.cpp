// How long the window takes from the release of Enter in the search dialog to the grid
// painted with the result, on the shipped directory. The keys go in as the window system
// delivers them: F3 to the main window, the surname typed into the dialog, Enter pressed
// and released. The clock starts as the release is delivered and stops when the event loop
// is free again after the grid's first paint with the new list (the paint and its flush
// done).
//
//   dornvale-search-timing [runs]        (default 30 runs per query)
//
// Run it under the platform to be measured, e.g. `xvfb-run -a` (X11) or
// QT_QPA_PLATFORM=offscreen. Prints, per query, the median and the slowest run in ms.
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/look/AppSetup.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/ResultGrid.h"
#include "app/mainwindow/ResultModel.h"
#include "app/search/SearchUnit.h"
#include "data/LoadDataBase.h"

using namespace dornvale;

namespace {

void key(QWindow* window, QEvent::Type type, int code, const QString& text = {}) {
    qt_handleKeyEvent(window, type, code, Qt::NoModifier, text);
}

// Stops the clock once the grid has painted the new list and the loop is idle again.
class PaintWatch : public QObject {
public:
    PaintWatch(TfrmMain& w, QEventLoop& loop) : loop_(loop) {
        w.findChild<QTableView*>(QStringLiteral("dgTable"))->viewport()->installEventFilter(this);
        connect(w.resultModel(), &QAbstractItemModel::modelReset, this, [this] { reset_ = true; });
    }
    bool started() const { return clock_.isValid(); }
    void start() {
        reset_ = false;
        painted_ = false;
        clock_.start();
    }
    void stop() { clock_.invalidate(); }
    qint64 elapsedNs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && reset_ && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, [this] {
                elapsedNs = clock_.nsecsElapsed();
                loop_.quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
    QElapsedTimer clock_;
    bool reset_ = false;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyApplicationFont(app);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    TfrmMain w;
    w.setDirectory(
        std::make_shared<const Directory>(LoadDataBase(ResourceSet::embedded(), nullptr)));
    w.setPhoneSeparatorsOn(true);
    w.setBalloonsOn(true);  // the outcome balloon is part of the measured path
    w.resize(1280, 1000);
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) {
        std::fprintf(stderr, "the main window did not become active\n");
        return 1;
    }

    QEventLoop loop;
    PaintWatch watch(w, loop);
    const char* queries[] = {"ПЕТРОВ", "иван*", "К?ЗЛОВ", "ЯЯЯЯЯ"};
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("%-10s %8s %10s %10s\n", "surname", "found", "median ms", "max ms");
    for (const char* q : queries) {
        const QString surname = QString::fromUtf8(q);
        std::vector<double> ms;
        for (int run = 0; run < runs; ++run) {
            // The window has the keyboard again once the dialog has gone (the offscreen
            // platform leaves that to the window manager that it does not have).
            w.activateWindow();
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; })) return 1;
            QTimer::singleShot(0, &w, [&] {
                auto* d = qobject_cast<TfrmSearch*>(QApplication::activeModalWidget());
                if (!d) return;
                auto* fam = d->findChild<QLineEdit*>(QStringLiteral("FAMEdit"));
                fam->clear();
                fam->setFocus();
                QWindow* window = d->windowHandle();
                for (const QChar c : surname) {
                    key(window, QEvent::KeyPress, c.toUpper().unicode(), QString(c));
                    key(window, QEvent::KeyRelease, c.toUpper().unicode(), QString(c));
                }
                key(window, QEvent::KeyPress, Qt::Key_Return);
                watch.start();
                key(window, QEvent::KeyRelease, Qt::Key_Return);
            });
            // A platform offers a key to the shortcuts first: F3 is one.
            if (!qt_sendShortcutOverrideEvent(QApplication::focusWidget(), 0, Qt::Key_F3,
                                              Qt::NoModifier))
                key(w.windowHandle(), QEvent::KeyPress, Qt::Key_F3);
            key(w.windowHandle(), QEvent::KeyRelease, Qt::Key_F3);
            if (!watch.started()) {
                std::fprintf(stderr, "F3 did not open the search dialog\n");
                return 1;
            }
            loop.exec();
            ms.push_back(static_cast<double>(watch.elapsedNs) / 1e6);
            watch.stop();
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-10s %8d %10.2f %10.2f\n", q, w.resultList().ResultCount(), ms[ms.size() / 2],
                    ms.back());
    }
    return 0;
}
