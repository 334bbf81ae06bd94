// dornvale-screen-bench: the window measured where the user sees it. It starts a program,
// finds its main window, sends keys through XTEST as a keyboard does (a press, then its
// release: at once, or after --hold), and takes the X server's DAMAGE reports for that window until
// it has been still for the quiet time (250 ms). Per action it reports the first and the last
// drawing after the key and the number of drawings, as median, 99th percentile and maximum over the
// repetitions; start-up is measured from the spawn of the process to the settled main
// window. It measures our program and its peer (dornvale-peer-window, the usual
// QTableView-over-SQLite build of the same window) in the same run and prints both.
//
//   dornvale-screen-bench [--reps N] [--starts N] [--only ours|peer] [--quiet MS]
//                         [--hold MS] [--gap MS] [--action NAME=SCRIPT]... [--trace] [--check]
//                         [--ours PATH] [--peer PATH]
//
// Run it in an X session with a window manager (bench/screen-bench starts Xvfb and openbox).
//
// A drawing is one burst of damage reports: reports at most --gap (0.1 ms) apart belong to
// the same drawing, as the rectangles of one flush of the window's picture arrive together;
// a new drawing starts after a pause of the program. Times are taken as the reports arrive.
// Ours runs from a copy in a temporary folder with a settings file of its own.
//
// A script is a list of steps separated by spaces:
//   F5, Return, Tab, ctrl+a, shift+Tab, a    a key (an X keysym name, with modifiers)
//   !KEY                                       the measured key of the action
//   type:TEXT                                  TEXT typed key by key (Russian letters too)
//   @dialog, @main                             wait until another window of the program, or
//                                              the main window, has the keyboard
// The default actions are F5 ("!F5"), F6 ("!F6"), the search dialog's search (surname
// "иванов") and its fallback (a surname that nobody has with the phone "2": the
// organizations whose phone holds a 2), and, on our window alone, the keystrokes "петр" in
// the quick search line. --action replaces them, e.g. keystrokes typed into
// a search line, each measured key one change of the list:
//   --action 'quick=ctrl+f ctrl+a BackSpace !п !е !т !р'
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ScreenFigures.h"
#include "settings/Settings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using dornvale::screen::countDrawings;
using dornvale::screen::Stats;
using dornvale::screen::statsOf;

// Both windows get this place and size (the peer sets the same itself): clear of the
// bottom-right corner, where the program's own balloon window appears.
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;

struct Options {
    int reps = 30;
    int starts = 5;
    double quietMs = 250;
    double holdMs = 0;     // from a key's press to its release
    double typingMs = 15;  // between typed keys
    double gapMs = 0.1;    // the longest pause inside one drawing
    bool trace = false;
    bool check = false;  // a measured key that draws nothing is an error
    std::string only;
    std::string ours = DORNVALE_APP_PATH;
    std::string peer = DORNVALE_PEER_PATH;
    std::vector<std::pair<std::string, std::string>> actions;
    std::set<std::string> oursOnly;  // actions the peer has no keys for
};

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

int ignoreXError(Display*, XErrorEvent*) {
    return 0;  // windows come and go while we watch them
}

// UTF-8 to code points (the scripts' texts are UTF-8).
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp =
                (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// X's Cyrillic keysyms follow KOI8-R: 0x6c0 + the letter's place below, upper case + 0x20.
constexpr char32_t kKoi8Letters[] = U"юабцдефгхийклмнопярстужвьызшэщчъ";
constexpr char32_t kRussianLetters[] = U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";

KeySym keysymOf(char32_t c) {
    if (c >= 0x20 && c <= 0x7E) return c;
    if (c == U'ё') return XK_Cyrillic_io;
    if (c == U'Ё') return XK_Cyrillic_IO;
    for (int i = 0; kKoi8Letters[i]; ++i) {
        if (c == kKoi8Letters[i]) return static_cast<KeySym>(0x6C0 + i);
        if (c == kKoi8Letters[i] - 0x20) return static_cast<KeySym>(0x6E0 + i);
    }
    return 0x01000000 | c;
}

struct Step {
    enum Kind { Key, Measured, Type, WaitDialog, WaitMain } kind;
    std::vector<KeySym> modifiers;
    KeySym key = NoSymbol;
    std::u32string text;
};

Step parseKey(std::string token, Step::Kind kind) {
    Step step{kind, {}, NoSymbol, {}};
    for (std::size_t plus;
         (plus = token.find('+')) != std::string::npos && plus + 1 < token.size();) {
        const std::string mod = token.substr(0, plus);
        token.erase(0, plus + 1);
        if (mod == "ctrl")
            step.modifiers.push_back(XK_Control_L);
        else if (mod == "shift")
            step.modifiers.push_back(XK_Shift_L);
        else if (mod == "alt")
            step.modifiers.push_back(XK_Alt_L);
        else
            fail("unknown modifier: " + mod);
    }
    step.key = XStringToKeysym(token.c_str());
    if (step.key == NoSymbol) {
        const std::u32string c = decodeUtf8(token);
        if (c.size() != 1) fail("unknown key: " + token);
        step.key = keysymOf(c[0]);
    }
    return step;
}

std::vector<Step> parseScript(const std::string& script) {
    std::vector<Step> steps;
    std::size_t pos = 0;
    while (pos < script.size()) {
        const std::size_t end = std::min(script.find(' ', pos), script.size());
        const std::string token = script.substr(pos, end - pos);
        pos = end + 1;
        if (token.empty()) continue;
        if (token == "@dialog")
            steps.push_back({Step::WaitDialog, {}, NoSymbol, {}});
        else if (token == "@main")
            steps.push_back({Step::WaitMain, {}, NoSymbol, {}});
        else if (token.rfind("type:", 0) == 0)
            steps.push_back({Step::Type, {}, NoSymbol, decodeUtf8(token.substr(5))});
        else if (token[0] == '!')
            steps.push_back(parseKey(token.substr(1), Step::Measured));
        else
            steps.push_back(parseKey(token, Step::Key));
    }
    return steps;
}

// What the damage reports of one key (or one start-up) show.
struct Sample {
    double firstMs = NAN;  // first drawing after the key
    double lastMs = NAN;   // last drawing before the window was still
    int drawings = 0;
    std::vector<double> reports;    // every report, ms after the key (for --trace)
    std::vector<XRectangle> areas;  // and the area it drew
    // What the window manager did meanwhile (for --trace): windows unmapped, the main
    // window's keyboard focus coming or going, ms after the key.
    std::vector<std::pair<double, std::string>> events;
};

struct Report {
    double ms;  // when it arrived, on the monotonic clock
    XRectangle area;
};

Sample sampleOf(const std::vector<Report>& reports, double t0, double gapMs) {
    Sample s;
    std::vector<double> times;
    for (const Report& r : reports) {
        times.push_back(r.ms);
        s.reports.push_back(r.ms - t0);
        s.areas.push_back(r.area);
    }
    s.drawings = countDrawings(times, gapMs);
    if (!reports.empty()) {
        s.firstMs = reports.front().ms - t0;
        s.lastMs = reports.back().ms - t0;
    }
    return s;
}

// The X session: the keyboard through XTEST, damage reports for every top-level window.
class Session {
public:
    explicit Session(const Options& options) : opt_(options) {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) fail("cannot open the X display (DISPLAY is not set?)");
        XSetErrorHandler(ignoreXError);
        int base = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(dpy_, &base, &error, &major, &minor))
            fail("the X server lacks the XTEST extension");
        if (!XDamageQueryExtension(dpy_, &damageEvent_, &error))
            fail("the X server lacks the DAMAGE extension");
        XDamageQueryVersion(dpy_, &major, &minor);
        root_ = DefaultRootWindow(dpy_);
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        waitForWindowManager();
        putRussianLetters();
        XSync(dpy_, False);
    }
    ~Session() { XCloseDisplay(dpy_); }

    Display* display() const { return dpy_; }

    // Processes events until `deadline` (ms on the monotonic clock).
    void pumpUntil(double deadline) {
        for (;;) {
            while (XPending(dpy_)) handle();
            const double left = deadline - nowMs();
            if (left <= 0) return;
            pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::ceil(std::min(left, 1000.0))));
        }
    }
    void pumpFor(double ms) { pumpUntil(nowMs() + ms); }

    // Damage reports of `window` from now on (the window may still be unknown: 0 takes
    // every window's and keeps them by window).
    void record(Window window) {
        watched_ = window;
        times_.clear();
        events_.clear();
        if (window != None && opt_.trace) XSelectInput(dpy_, window, FocusChangeMask);
    }
    const std::vector<Report>& times(Window window) { return times_[window]; }
    const std::vector<std::pair<double, std::string>>& events() const { return events_; }
    double lastDrawing(Window window) {
        const auto& t = times_[window];
        return t.empty() ? -1 : t.back().ms;
    }

    // Waits until `window` has not been drawn for the quiet time; false after `limitMs`.
    bool waitStill(Window window, double limitMs) {
        const double start = nowMs();
        for (;;) {
            const double since = std::max(start, lastDrawing(window));
            const double now = nowMs();
            if (now - since >= opt_.quietMs) return true;
            if (now - start > limitMs) return false;
            pumpUntil(since + opt_.quietMs);
        }
    }

    // The program's main window: a viewable top-level of process `pid` that is neither
    // transient for another window nor of a type other than normal.
    Window findMainWindow(pid_t pid) {
        for (Window w : created_) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(dpy_, w, &a) || a.map_state != IsViewable ||
                a.override_redirect)
                continue;
            if (cardinal(w, "_NET_WM_PID") != static_cast<long>(pid)) continue;
            Window owner = None;
            if (XGetTransientForHint(dpy_, w, &owner) && owner != None) continue;
            const long type = cardinal(w, "_NET_WM_WINDOW_TYPE", XA_ATOM);
            if (type != -1 && type != static_cast<long>(atom("_NET_WM_WINDOW_TYPE_NORMAL")))
                continue;
            return w;
        }
        return None;
    }

    Window focus() {
        Window w = None;
        int revert = 0;
        XGetInputFocus(dpy_, &w, &revert);
        return w;
    }

    // Waits until the keyboard goes to `main` (toMain) or to another window; false after 10 s
    // (a loaded machine may be slow to open a window; no time here is measured).
    bool waitFocus(Window main, bool toMain) {
        const double limit = nowMs() + 10000;
        while (nowMs() < limit) {
            const Window f = focus();
            if (toMain ? f == main : f != main && f != None && f != PointerRoot && f != root_)
                return true;
            pumpFor(2);
        }
        return false;
    }

    // Presses (down) or releases a key with its modifiers, at once.
    void key(const Step& step, bool down) {
        auto send = [&](KeySym sym) {
            const auto [code, shifted] = keycodeOf(sym);
            if (shifted && down) XTestFakeKeyEvent(dpy_, shiftCode(), True, 0);
            XTestFakeKeyEvent(dpy_, code, down, 0);
            if (shifted && !down) XTestFakeKeyEvent(dpy_, shiftCode(), False, 0);
        };
        if (down)
            for (KeySym m : step.modifiers) send(m);
        send(step.key);
        if (!down)
            for (auto m = step.modifiers.rbegin(); m != step.modifiers.rend(); ++m) send(*m);
        XFlush(dpy_);
    }

    // A key pressed and released, then the pause between typed keys.
    void tap(const Step& step) {
        key(step, true);
        pumpFor(std::min(opt_.holdMs, 10.0));
        key(step, false);
        pumpFor(opt_.typingMs);
    }

private:
    void handle() {
        XEvent e;
        XNextEvent(dpy_, &e);
        if (e.type == damageEvent_ + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (watched_ == None || d.drawable == watched_)
                times_[d.drawable].push_back({nowMs(), d.area});
        } else if (e.type == CreateNotify && e.xcreatewindow.parent == root_) {
            const Window w = e.xcreatewindow.window;
            XDamageCreate(dpy_, w, XDamageReportRawRectangles);
            created_.insert(w);
        } else if (e.type == DestroyNotify) {
            created_.erase(e.xdestroywindow.window);
        } else if (opt_.trace && e.type == UnmapNotify && e.xunmap.event == root_) {
            char text[64];
            std::snprintf(text, sizeof text, "unmap %lx", e.xunmap.window);
            events_.emplace_back(nowMs(), text);
        } else if (opt_.trace && (e.type == FocusIn || e.type == FocusOut) &&
                   e.xfocus.window == watched_ && e.xfocus.detail != NotifyPointer) {
            events_.emplace_back(nowMs(), e.type == FocusIn ? "focus in" : "focus out");
        }
    }

    Atom atom(const char* name) { return XInternAtom(dpy_, name, False); }

    // Windows are measured as a desktop shows them: placed, framed and focused by a window
    // manager. One that has just been started may take a moment to announce itself.
    void waitForWindowManager() {
        const double limit = nowMs() + 5000;
        while (cardinal(root_, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == -1) {
            if (nowMs() > limit) {
                std::fprintf(stderr, "no window manager: the keyboard may not follow windows\n");
                return;
            }
            pumpFor(20);
        }
    }

    // The first item of a 32-bit property, or -1.
    long cardinal(Window w, const char* name, Atom type = XA_CARDINAL) {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long value = -1;
        if (XGetWindowProperty(dpy_, w, atom(name), 0, 1, False, type, &actual, &format, &count,
                               &after, &data) == Success &&
            data && count > 0 && format == 32)
            value = *reinterpret_cast<long*>(data);
        if (data) XFree(data);
        return value;
    }

    // The Russian letters go on spare keys once, before any program starts (a program that
    // meets a changed map while it runs may drop the letters).
    void putRussianLetters() {
        int lo = 0, hi = 0, width = 0;
        XDisplayKeycodes(dpy_, &lo, &hi);
        KeySym* map = XGetKeyboardMapping(dpy_, static_cast<KeyCode>(lo), hi - lo + 1, &width);
        // Keys with no symbol, or with a multimedia one that no action presses.
        std::vector<int> spare;
        for (int code = lo; code <= hi; ++code) {
            const KeySym first = map[(code - lo) * width];
            if (first == NoSymbol || first >= 0x1008FF00) spare.push_back(code);
        }
        std::set<KeySym> present(map, map + (hi - lo + 1) * width);
        XFree(map);
        std::size_t next = 0;
        for (int i = 0; kRussianLetters[i]; ++i) {
            const KeySym lower = keysymOf(kRussianLetters[i]);
            if (present.count(lower)) continue;
            if (next == spare.size()) fail("the keyboard has too few spare keys");
            std::vector<KeySym> syms(static_cast<std::size_t>(std::max(width, 2)), NoSymbol);
            syms[0] = lower;
            syms[1] = keysymOf(kRussianLetters[i] == U'ё' ? U'Ё' : kRussianLetters[i] - 0x20);
            XChangeKeyboardMapping(dpy_, spare[next++], static_cast<int>(syms.size()), syms.data(),
                                   1);
        }
        XSync(dpy_, False);
        pumpFor(300);  // let the server's new map settle before the first program starts
    }

    // The key that gives `sym`, and whether it needs Shift, from the map as it stands after
    // the letters went in (read once: a measured key asks the server nothing).
    std::pair<KeyCode, bool> keycodeOf(KeySym sym) {
        if (keys_.empty()) {
            int lo = 0, hi = 0, width = 0;
            XDisplayKeycodes(dpy_, &lo, &hi);
            KeySym* map = XGetKeyboardMapping(dpy_, static_cast<KeyCode>(lo), hi - lo + 1, &width);
            for (int col = std::min(width, 2) - 1; col >= 0; --col)
                for (int code = hi; code >= lo; --code)
                    if (const KeySym k = map[(code - lo) * width + col])
                        keys_[k] = {static_cast<KeyCode>(code), col == 1};
            XFree(map);
        }
        const auto found = keys_.find(sym);
        if (found == keys_.end()) fail("no key gives keysym " + std::to_string(sym));
        return found->second;
    }
    KeyCode shiftCode() { return keycodeOf(XK_Shift_L).first; }

    const Options& opt_;
    Display* dpy_ = nullptr;
    Window root_ = None;
    int damageEvent_ = 0;
    Window watched_ = None;
    std::set<Window> created_;
    std::map<Window, std::vector<Report>> times_;
    std::vector<std::pair<double, std::string>> events_;
    std::map<KeySym, std::pair<KeyCode, bool>> keys_;
};

// One program under measurement.
struct Subject {
    std::string name;
    std::string program;
    bool ours = false;
    std::string setup;  // a script run once after start-up
};

// The process and its private folder, ended and removed however the measurement ends.
struct Child {
    explicit Child(Session& s) : session(s) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            const double limit = nowMs() + 5000;
            int status = 0;
            bool killed = false;
            while (waitpid(pid, &status, WNOHANG) == 0) {
                if (nowMs() > limit && !killed) killed = kill(pid, SIGKILL) == 0;
                session.pumpFor(5);
            }
        }
        if (!folder.empty()) {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    }
    Session& session;
    pid_t pid = 0;
    fs::path folder;
};

// A running copy of a subject: ours runs from a private folder with its own settings file.
class Running {
public:
    Running(Session& session, const Subject& subject, const Options& opt)
        : session_(session), opt_(opt), child_(session) {
        std::string program = subject.program;
        if (subject.ours) {
            char pattern[] = "/tmp/dornvale-screen-XXXXXX";
            if (!mkdtemp(pattern)) fail("cannot make a temporary folder");
            child_.folder = pattern;
            const fs::path copy = child_.folder / fs::path(program).filename();
            fs::copy_file(program, copy);
            dornvale::Settings values;
            values.Left = 0;
            values.Top = 0;
            values.Width = kWindowWidth;
            values.Heigth = kWindowHeight;
            values.Maximized = false;
            values.CloseQuery = false;
            dornvale::SaveSettingsFile(dornvale::SettingsPathFor(copy), values);
            program = copy.string();
        }
        session_.record(None);
        start_ = nowMs();
        char* argv[] = {program.data(), nullptr};
        if (posix_spawn(&child_.pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
            fail("cannot start " + program);
        const double limit = start_ + 60000;
        while (!main_) {
            if (nowMs() > limit) fail(subject.name + ": no main window within 60 s");
            int status = 0;
            if (waitpid(child_.pid, &status, WNOHANG) == child_.pid) {
                child_.pid = 0;
                fail(subject.name + " ended during start-up");
            }
            session_.pumpFor(5);
            main_ = session_.findMainWindow(child_.pid);
        }
        while (session_.times(main_).empty()) {
            if (nowMs() > limit) fail(subject.name + ": the main window is never drawn");
            session_.pumpFor(5);
        }
        if (!session_.waitStill(main_, 60000)) fail(subject.name + ": the window never settles");
        startup = sampleOf(session_.times(main_), start_, opt_.gapMs);
        session_.record(main_);
    }

    // Runs a script; the samples of its measured keys are appended to `out`.
    void run(const std::vector<Step>& steps, std::vector<Sample>* out) {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Key:
                    session_.tap(step);
                    break;
                case Step::Type:
                    for (char32_t c : step.text) session_.tap({Step::Key, {}, keysymOf(c), {}});
                    break;
                case Step::WaitDialog:
                case Step::WaitMain:
                    if (!session_.waitFocus(main_, step.kind == Step::WaitMain))
                        fail(step.kind == Step::WaitMain
                                 ? "the main window did not get the keyboard"
                                 : "no dialog took the keyboard");
                    session_.pumpFor(50);  // the window's own focus handling
                    break;
                case Step::Measured:
                    if (!session_.waitStill(main_, 10000))
                        fail("the window does not keep still before a key");
                    if (out) out->push_back(measure(step));
                    break;
            }
        }
    }

    Sample startup;
    Window main() const { return main_; }

private:
    Sample measure(const Step& step) {
        session_.record(main_);
        const double t0 = nowMs();
        session_.key(step, true);
        session_.pumpUntil(t0 + opt_.holdMs);
        session_.key(step, false);
        if (!session_.waitStill(main_, 10000)) fail("the window keeps drawing for 10 s");
        Sample sample = sampleOf(session_.times(main_), t0, opt_.gapMs);
        for (const auto& [ms, what] : session_.events()) sample.events.emplace_back(ms - t0, what);
        return sample;
    }

    Session& session_;
    const Options& opt_;
    Child child_;
    double start_ = 0;
    Window main_ = None;
};

// ---- figures ---------------------------------------------------------------------------------

struct Result {
    std::string measure;
    std::vector<Sample> samples;
    Stats first() const {
        return pick([](const Sample& s) { return s.firstMs; });
    }
    Stats last() const {
        return pick([](const Sample& s) { return s.lastMs; });
    }
    Stats drawings() const {
        return pick([](const Sample& s) { return static_cast<double>(s.drawings); });
    }
    Stats reports() const {
        return pick([](const Sample& s) { return static_cast<double>(s.reports.size()); });
    }
    int over(double ms) const {
        return static_cast<int>(std::count_if(samples.begin(), samples.end(),
                                              [&](const Sample& s) { return s.lastMs > ms; }));
    }
    int blank() const {
        return static_cast<int>(std::count_if(samples.begin(), samples.end(),
                                              [](const Sample& s) { return s.drawings == 0; }));
    }

private:
    template <typename F>
    Stats pick(F f) const {
        std::vector<double> v;
        for (const Sample& s : samples) v.push_back(f(s));
        return statsOf(v);
    }
};

void printDetails(const std::string& subject, const std::vector<Result>& results) {
    std::printf("\n%s: ms after the key (start-up: after the spawn); median / p99 / max\n",
                subject.c_str());
    std::printf("%-10s %4s  %-26s %-26s %-12s %-12s %6s %5s\n", "measure", "n", "first drawing",
                "last drawing", "drawings", "reports", ">16ms", "none");
    for (const Result& r : results) {
        const Stats f = r.first(), l = r.last(), d = r.drawings(), n = r.reports();
        char first[64], last[64], draw[64], reports[64];
        std::snprintf(first, sizeof first, "%.1f / %.1f / %.1f", f.median, f.p99, f.max);
        std::snprintf(last, sizeof last, "%.1f / %.1f / %.1f", l.median, l.p99, l.max);
        std::snprintf(draw, sizeof draw, "%.0f / %.0f / %.0f", d.median, d.p99, d.max);
        std::snprintf(reports, sizeof reports, "%.0f / %.0f / %.0f", n.median, n.p99, n.max);
        std::printf("%-10s %4zu  %-26s %-26s %-12s %-12s %6d %5d\n", r.measure.c_str(),
                    r.samples.size(), first, last, draw, reports, r.over(16), r.blank());
    }
}

const Result* find(const std::vector<Result>& results, const std::string& measure) {
    for (const Result& r : results)
        if (r.measure == measure) return &r;
    return nullptr;
}

void printSummary(const std::vector<Result>& ours, const std::vector<Result>& peer) {
    std::printf(
        "\nsummary: the key (start-up: the spawn) to the last drawing, ms, median (p99); "
        "drawings per change, median\n");
    std::printf("%-10s %16s %16s %7s   %s\n", "measure", "ours", "peer", "ratio",
                "drawings ours / peer");
    for (const Result& o : ours) {
        const Result* p = find(peer, o.measure);
        if (!p) continue;
        const Stats a = o.last(), b = p->last();
        char mine[32], theirs[32];
        std::snprintf(mine, sizeof mine, "%.1f (%.1f)", a.median, a.p99);
        std::snprintf(theirs, sizeof theirs, "%.1f (%.1f)", b.median, b.p99);
        std::printf("%-10s %16s %16s %7.2f   %.0f / %.0f\n", o.measure.c_str(), mine, theirs,
                    a.median / b.median, o.drawings().median, p->drawings().median);
    }
}

void trace(const std::string& subject, const std::string& measure, int rep, const Sample& s) {
    std::fprintf(stderr, "%s %s #%d: %d drawings, reports at", subject.c_str(), measure.c_str(),
                 rep, s.drawings);
    for (std::size_t i = 0; i < s.reports.size(); ++i) {
        const XRectangle& a = s.areas[i];
        std::fprintf(stderr, " %.3f(%d,%d %ux%u)", s.reports[i], a.x, a.y, a.width, a.height);
    }
    std::fprintf(stderr, "\n");
    if (s.events.empty()) return;
    std::fprintf(stderr, "    window manager:");
    for (const auto& [ms, what] : s.events) std::fprintf(stderr, " %.3f %s;", ms, what.c_str());
    std::fprintf(stderr, "\n");
}

std::vector<Result> measureSubject(Session& session, const Subject& subject, const Options& opt) {
    std::vector<Result> results;
    std::fprintf(stderr, "%s: %s\n", subject.name.c_str(), subject.program.c_str());
    Result startup{"start-up", {}};
    // The first start warms the file cache and is not counted.
    for (int s = 0; s <= opt.starts; ++s) {
        Running run(session, subject, opt);
        if (s > 0) {
            startup.samples.push_back(run.startup);
            if (opt.trace) trace(subject.name, "start-up", s, run.startup);
        }
    }
    if (opt.starts > 0) results.push_back(startup);
    if (opt.reps <= 0 || opt.actions.empty()) return results;

    Running run(session, subject, opt);
    // The window manager gives the new window the keyboard; then the setup.
    run.run(parseScript("@main " + subject.setup), nullptr);
    std::vector<std::vector<Step>> scripts;
    for (const auto& [name, script] : opt.actions) {
        if (!subject.ours && opt.oursOnly.count(name)) continue;
        scripts.push_back(parseScript(script));
        results.push_back({name, {}});
    }
    const std::size_t first = opt.starts > 0 ? 1 : 0;
    // Round after round of every action, so that each key changes the list.
    for (int rep = 1; rep <= opt.reps; ++rep) {
        for (std::size_t a = 0; a < scripts.size(); ++a) {
            Result& r = results[first + a];
            const std::size_t before = r.samples.size();
            run.run(scripts[a], &r.samples);
            if (opt.trace)
                for (std::size_t k = before; k < r.samples.size(); ++k)
                    trace(subject.name, r.measure, rep, r.samples[k]);
        }
    }
    return results;
}

// Both search dialogs open in the phone field, followed by the two initials and the surname;
// a dialog keeps its fields and the field last used. The setup puts the keyboard in the
// surname field once; every search leaves it there.
constexpr char kSearchSetup[] = "F3 @dialog Tab Tab Tab Escape @main";
// The phone field emptied, the surname ИВАНОВ: the subscribers with that surname.
constexpr char kSearch[] =
    "F3 @dialog shift+Tab shift+Tab shift+Tab ctrl+a BackSpace Tab Tab Tab ctrl+a type:иванов "
    "!Return @main";
// A surname that nobody has and the phone 2: the residential table has no match, and the
// organizations are searched by the phone alone.
constexpr char kFallback[] =
    "F3 @dialog ctrl+a type:яяяяя shift+Tab shift+Tab shift+Tab ctrl+a type:2 Tab Tab Tab "
    "!Return @main";
// Our quick search line (Ctrl+F), emptied, then four letters, each one change of the list;
// Enter hands the keyboard back to the grid, so that no text cursor blinks in other rounds.
constexpr char kQuick[] = "ctrl+f ctrl+a BackSpace !п !е !т !р Return";

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--reps") {
            o.reps = std::stoi(value());
        } else if (arg == "--starts") {
            o.starts = std::stoi(value());
        } else if (arg == "--quiet") {
            o.quietMs = std::stod(value());
        } else if (arg == "--hold") {
            o.holdMs = std::stod(value());
        } else if (arg == "--gap") {
            o.gapMs = std::stod(value());
        } else if (arg == "--only") {
            o.only = value();
        } else if (arg == "--ours") {
            o.ours = value();
        } else if (arg == "--peer") {
            o.peer = value();
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--check") {
            o.check = true;
        } else if (arg == "--action") {
            const std::string a = value();
            const std::size_t eq = a.find('=');
            if (eq == std::string::npos || eq == 0) fail("--action wants NAME=SCRIPT");
            o.actions.emplace_back(a.substr(0, eq), a.substr(eq + 1));
            parseScript(o.actions.back().second);  // a bad script fails before anything starts
        } else if (arg == "--help") {
            std::printf(
                "dornvale-screen-bench [--reps N] [--starts N] [--only ours|peer] [--quiet MS]\n"
                "                      [--hold MS] [--gap MS] [--action NAME=SCRIPT]... "
                "[--trace] [--check]\n"
                "                      [--ours PATH] [--peer PATH]\n"
                "See bench/README.md.\n");
            std::exit(0);
        } else {
            fail("unknown option: " + arg + " (see --help)");
        }
    }
    if (o.actions.empty()) {
        o.actions = {{"F5", "!F5"},
                     {"F6", "!F6"},
                     {"search", kSearch},
                     {"fallback", kFallback},
                     {"quick", kQuick}};
        o.oursOnly = {"quick"};
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        const Options opt = parse(argc, argv);
        Session session(opt);
        const Subject ours{"ours", opt.ours, true, kSearchSetup};
        const Subject peer{"peer", opt.peer, false, kSearchSetup};
        std::vector<Result> a, b;
        if (opt.only != "peer") a = measureSubject(session, ours, opt);
        if (opt.only != "ours") b = measureSubject(session, peer, opt);
        std::printf("quiet %.0f ms, hold %.0f ms, drawings split at pauses over %.2f ms\n",
                    opt.quietMs, opt.holdMs, opt.gapMs);
        if (!a.empty()) printDetails("ours", a);
        if (!b.empty()) printDetails("peer", b);
        if (!a.empty() && !b.empty()) printSummary(a, b);
        if (opt.check)
            for (const auto* results : {&a, &b})
                for (const Result& r : *results)
                    if (r.blank() > 0) {
                        std::fprintf(stderr, "dornvale-screen-bench: a key of %s drew nothing\n",
                                     r.measure.c_str());
                        return 2;
                    }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dornvale-screen-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
