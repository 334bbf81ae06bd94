// Measures the window as a person meets it, on the shipped data:
//   start-up   process start (fork + exec, measured by the parent) to the main window shown
//              with the data loaded and its grid painted, through the program's own start-up
//              (splash, loading, settings), as the median of several runs;
//   F5         the key press to the full residential list painted in the grid;
//   scrolling  the full list end to end by pages (Page Down), each page's key to its paint;
//   memory     resident set size after F5.
// Run it under the platform to measure: `QT_QPA_PLATFORM=offscreen dornvale-window-bench` or
// `xvfb-run -a dornvale-window-bench` (xcb).
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/look/AppSetup.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/ResultGrid.h"
#include "data/LoadDataBase.h"

namespace {

using namespace dornvale;

// Runs the next paint of a widget to its end and notes when it ended.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, const QElapsedTimer& clock) : widget_(widget), clock_(clock) {
        widget->installEventFilter(this);
    }
    // Processes events until the widget has painted once more; returns the clock's time, in
    // milliseconds, at the end of that paint. Gives up after two seconds without a paint and
    // says so.
    double waitMs() {
        painted_ = false;
        QElapsedTimer limit;
        limit.start();
        while (!painted_) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (limit.elapsed() > 2000) {
                std::fprintf(stderr, "no paint within 2 s\n");
                return static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            }
        }
        return static_cast<double>(endNs_) / 1e6;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint && !inside_) {
            inside_ = true;
            QCoreApplication::sendEvent(widget_, event);  // paint now, then note the time
            inside_ = false;
            endNs_ = clock_.nsecsElapsed();
            painted_ = true;
            return true;
        }
        return false;
    }

private:
    QWidget* widget_;
    const QElapsedTimer& clock_;
    bool painted_ = false, inside_ = false;
    qint64 endNs_ = 0;
};

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void pressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// The program's own start-up (splash, loading, settings, the main window), until the grid
// has painted with the data loaded; then it says so on stdout for the parent's clock.
// The window's grid.
QTableView* grid(const TfrmMain& w) {
    return w.findChild<QTableView*>(QStringLiteral("dgTable"));
}

int startOnce(int argc, char** argv) {
    QApplication app(argc, argv);
    Application application(app);
    if (!application.Start(ResourceSet::embedded())) return 3;
    QElapsedTimer clock;
    clock.start();
    PaintWatch watch(grid(application.frmMain())->viewport(), clock);
    application.ShowMainWindow();
    watch.waitMs();
    std::printf("painted\n");
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--start-once") return startOnce(argc, argv);

    // Start-up, process start to painted, measured from outside.
    std::vector<double> starts;
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer t;
        t.start();
        QProcess child;
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--start-once")});
        child.waitForReadyRead(10000);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        child.waitForFinished(10000);
        if (run > 0) starts.push_back(ms);  // the first run warms the file cache
    }

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallTranslations(app);
    ApplyApplicationFont(app);
    TfrmMain w;
    w.setDirectory(
        std::make_shared<const Directory>(LoadDataBase(ResourceSet::embedded(), nullptr)));
    w.setPhoneSeparatorsOn(true);
    w.resize(1000, 700);
    QElapsedTimer clock;
    clock.start();
    QTableView* table = grid(w);
    PaintWatch watch(table->viewport(), clock);
    w.show();
    watch.waitMs();
    // Keys reach the window's shortcuts only while it is the active window.
    w.activateWindow();
    for (QElapsedTimer t; !w.isActiveWindow();) {
        if (!t.isValid()) t.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (t.elapsed() > 2000) {
            std::fprintf(stderr, "the window did not become active\n");
            return 1;
        }
    }

    std::vector<double> f5;
    for (int run = 0; run < 20; ++run) {
        const int key = run % 2 ? Qt::Key_F5 : Qt::Key_F6;  // each press changes the list
        const double t0 = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        pressKey(&w, key);
        const double t1 = watch.waitMs();
        if (key == Qt::Key_F5) f5.push_back(t1 - t0);
    }
    const long rss = residentKiB();

    // Scroll the full residential list end to end by pages.
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    watch.waitMs();
    std::vector<double> pages;
    const int last = table->model()->rowCount() - 1;
    while (table->currentIndex().row() < last) {
        const double t0 = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        pressKey(table, Qt::Key_PageDown);
        pages.push_back(watch.waitMs() - t0);
    }
    if (starts.empty() || f5.empty() || pages.empty()) return 1;
    const auto over = std::count_if(pages.begin(), pages.end(), [](double ms) { return ms > 16; });

    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("start-up to painted: median %.1f ms (min %.1f, max %.1f) over %zu runs\n",
                median(starts), *std::min_element(starts.begin(), starts.end()),
                *std::max_element(starts.begin(), starts.end()), starts.size());
    std::printf("F5 to painted: median %.2f ms, max %.2f ms over %zu presses\n", median(f5),
                *std::max_element(f5.begin(), f5.end()), f5.size());
    std::printf(
        "scrolling %d rows by pages: %zu pages, median %.2f ms, max %.2f ms, over 16 ms: %ld\n",
        last + 1, pages.size(), median(pages), *std::max_element(pages.begin(), pages.end()),
        static_cast<long>(over));
    std::printf("resident memory after F5: %.1f MiB\n", static_cast<double>(rss) / 1024.0);
    return 0;
}
