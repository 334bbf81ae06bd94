// The main window's place under a real window manager, seen from outside the program: the
// program runs from a private folder with its own settings file, in an X session where
// openbox frames its windows (tests/ui/CMakeLists.txt starts both). A window nobody moved
// is saved exactly where it was restored, start after start; a window moved is saved moved
// by exactly as much; maximizing and restoring keeps the normal bounds; and
// the message dialog asks the window manager for a title and nothing more.
//
// Nothing here sleeps for a set time: every wait polls the X server or the process for the
// state it waits for, within a limit.
// gtest first: Xlib defines macros (None, Bool) that gtest uses as names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "settings/Settings.h"

extern char** environ;

namespace fs = std::filesystem;
using dornvale::Settings;

namespace {

constexpr double kLimitMs = 20000;  // for any one state to come about

double nowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Windows come and go while they are looked at: a request about one that has just gone
// fails, and that is no error here.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}

std::string Describe(const Settings& s) {
    return "Left=" + std::to_string(s.Left) + " Top=" + std::to_string(s.Top) +
           " Width=" + std::to_string(s.Width) + " Heigth=" + std::to_string(s.Heigth) +
           " Maximized=" + std::to_string(s.Maximized);
}

// The X session: the display, the window manager's properties, input through XTEST.
class Session {
public:
    Session() {
        XSetErrorHandler(IgnoreXError);
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) return;
        root_ = DefaultRootWindow(dpy_);
    }
    ~Session() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    bool open() const { return dpy_ != nullptr; }
    Display* display() const { return dpy_; }

    Atom atom(const char* name) { return XInternAtom(dpy_, name, False); }

    // Up to `count` 32-bit items of a property; empty when it is not there.
    std::vector<long> longs(Window w, const char* name, Atom type, long count = 16) {
        Atom actual = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> out;
        if (XGetWindowProperty(dpy_, w, atom(name), 0, count, False, type, &actual, &format, &n,
                               &after, &data) == Success &&
            data && format == 32) {
            const long* items = reinterpret_cast<const long*>(data);
            out.assign(items, items + n);
        }
        if (data) XFree(data);
        return out;
    }

    std::string text(Window w, const char* name) {
        Atom actual = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::string out;
        if (XGetWindowProperty(dpy_, w, atom(name), 0, 1024, False, AnyPropertyType, &actual,
                               &format, &n, &after, &data) == Success &&
            data && format == 8)
            out.assign(reinterpret_cast<const char*>(data), n);
        if (data) XFree(data);
        return out;
    }

    // Polls `done` until it holds; false after the limit.
    bool waitFor(const std::function<bool()>& done, double limitMs = kLimitMs) {
        const double limit = nowMs() + limitMs;
        while (!done()) {
            if (nowMs() > limit) return false;
            XSync(dpy_, False);
            poll(nullptr, 0, 5);
        }
        return true;
    }

    bool waitForWindowManager() {
        return waitFor(
            [&] { return !longs(root_, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty(); });
    }

    // Top-level client windows of process `pid` that are mapped, with the window manager's
    // frame around them.
    std::vector<Window> windowsOf(pid_t pid) {
        std::vector<Window> found;
        for (Window w : clientList()) {
            // Read once: a window may go between two reads.
            const std::vector<long> owner = longs(w, "_NET_WM_PID", XA_CARDINAL, 1);
            if (!owner.empty() && owner[0] == pid && viewable(w)) found.push_back(w);
        }
        return found;
    }

    bool transient(Window w) {
        Window owner = None;
        return XGetTransientForHint(dpy_, w, &owner) && owner != None;
    }

    bool viewable(Window w) {
        XWindowAttributes a{};
        return XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable;
    }

    // The client area on the screen.
    Rect client(Window w) {
        XWindowAttributes a{};
        XGetWindowAttributes(dpy_, w, &a);
        int x = 0, y = 0;
        Window child = None;
        XTranslateCoordinates(dpy_, w, root_, 0, 0, &x, &y, &child);
        return {x, y, a.width, a.height};
    }

    // The frame's left, right, top and bottom widths; empty until the manager has framed it.
    std::vector<long> frameExtents(Window w) {
        return longs(w, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    }

    Rect frame(Window w) {
        const Rect c = client(w);
        const std::vector<long> e = frameExtents(w);
        if (e.size() != 4) return c;
        return {c.x - static_cast<int>(e[0]), c.y - static_cast<int>(e[2]),
                c.w + static_cast<int>(e[0] + e[1]), c.h + static_cast<int>(e[2] + e[3])};
    }

    Rect workArea() {
        const std::vector<long> a = longs(root_, "_NET_WORKAREA", XA_CARDINAL, 4);
        if (a.size() == 4)
            return {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
                    static_cast<int>(a[3])};
        return {0, 0, DisplayWidth(dpy_, 0), DisplayHeight(dpy_, 0)};
    }

    bool maximized(Window w) {
        const Atom h = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        const Atom v = atom("_NET_WM_STATE_MAXIMIZED_VERT");
        bool hh = false, vv = false;
        for (long s : longs(w, "_NET_WM_STATE", XA_ATOM)) {
            hh = hh || static_cast<Atom>(s) == h;
            vv = vv || static_cast<Atom>(s) == v;
        }
        return hh && vv;
    }

    // What the maximize button of the frame asks for.
    void setMaximized(Window w, bool on) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atom("_NET_WM_STATE");
        e.xclient.format = 32;
        e.xclient.data.l[0] = on ? 1 : 0;
        e.xclient.data.l[1] = static_cast<long>(atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
        e.xclient.data.l[2] = static_cast<long>(atom("_NET_WM_STATE_MAXIMIZED_VERT"));
        e.xclient.data.l[3] = 2;  // from a pager or the like: the user's own request
        XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
    }

    // Asks for the state as the frame's button does, again while the window is not in it (a
    // program that has just started may still be settling its own state), until `done`.
    bool switchMaximized(Window w, bool on, const std::function<bool()>& done) {
        double asked = -1e9;
        return waitFor([&] {
            if (maximized(w) != on && nowMs() - asked > 500) {
                setMaximized(w, on);
                asked = nowMs();
            }
            return maximized(w) == on && done();
        });
    }

    // What the close button of the frame sends.
    void askToClose(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atom("WM_PROTOCOLS");
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy_, w, False, NoEventMask, &e);
        XFlush(dpy_);
    }

    // Moves the window's frame to (x, y) as a pager or a task bar asks the window manager to
    // (a mouse drag goes the same way inside the manager, but openbox drops now and then a
    // press that XTEST sends right after a window appeared).
    void moveFrameTo(Window w, int x, int y) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atom("_NET_MOVERESIZE_WINDOW");
        e.xclient.format = 32;
        constexpr long kNorthWestGravity = 1, kHasX = 1 << 8, kHasY = 1 << 9, kFromPager = 2 << 12;
        e.xclient.data.l[0] = kNorthWestGravity | kHasX | kHasY | kFromPager;
        e.xclient.data.l[1] = x;
        e.xclient.data.l[2] = y;
        XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
    }

    void tap(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(dpy_, sym);
        XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
        XSync(dpy_, False);
    }

    // From now on, the notices the window manager sends the window about its place reach
    // this session too.
    void watchPlace(Window w) {
        XSelectInput(dpy_, w, StructureNotifyMask);
        XSync(dpy_, False);
    }

    // Waits for the window manager's notice to the program that its window's inside is now
    // at (x, y): what the program learns its place from. A move seen on the screen may come
    // before it (the manager tells the program when the drag ends).
    bool waitForPlaceNotice(Window w, int x, int y) {
        bool seen = false;
        return waitFor([&] {
            XEvent e;
            while (XCheckTypedWindowEvent(dpy_, w, ConfigureNotify, &e))
                seen =
                    seen || (e.xconfigure.send_event && e.xconfigure.x == x && e.xconfigure.y == y);
            return seen;
        });
    }

    Window activeWindow() {
        const std::vector<long> active = longs(root_, "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
        return active.empty() ? None : static_cast<Window>(active[0]);
    }

    Window focus() {
        Window w = None;
        int revert = 0;
        XGetInputFocus(dpy_, &w, &revert);
        return w;
    }

private:
    std::vector<Window> clientList() {
        std::vector<Window> out;
        for (long w : longs(root_, "_NET_CLIENT_LIST", XA_WINDOW, 256))
            out.push_back(static_cast<Window>(w));
        return out;
    }

    Display* dpy_ = nullptr;
    Window root_ = None;
};

// The program in a private folder: a copy of the executable and its settings file.
class Program {
public:
    explicit Program(const Settings& initial) {
        char pattern[] = "/tmp/dornvale-place-XXXXXX";
        if (mkdtemp(pattern)) folder_ = pattern;
        executable_ = folder_ / "dornvale";
        fs::copy_file(DORNVALE_APP_PATH, executable_);
        // A maximized exit writes no place: the place goes in first, as a normal exit
        // leaves it.
        Settings normal = initial;
        normal.Maximized = false;
        dornvale::SaveSettingsFile(settingsPath(), normal);
        dornvale::SaveSettingsFile(settingsPath(), initial);
    }
    ~Program() {
        stop();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path settingsPath() const { return dornvale::SettingsPathFor(executable_); }
    Settings settings() const { return dornvale::LoadSettingsFile(settingsPath()); }

    // Starts the program, with `extraEnvironment` ("NAME=value") added to this process's, and
    // waits for its main window, framed by the window manager.
    Window start(Session& x, std::vector<std::string> extraEnvironment = {}) {
        std::string path = executable_.string();
        char* argv[] = {path.data(), nullptr};
        std::vector<char*> env;
        for (char** e = environ; *e; ++e) env.push_back(*e);
        for (std::string& e : extraEnvironment) env.push_back(e.data());
        env.push_back(nullptr);
        if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, env.data()) != 0) pid_ = 0;
        Window main = None;
        x.waitFor([&] {
            if (exited()) return true;
            for (Window w : x.windowsOf(pid_))
                if (!x.transient(w) && x.frameExtents(w).size() == 4) main = w;
            return main != None;
        });
        return main;
    }

    // Waits for the program to end by itself; its exit status, or -1.
    int waitExit(Session& x) {
        x.waitFor([&] { return exited(); });
        return exited() ? status_ : -1;
    }

    pid_t pid() const { return pid_; }

private:
    bool exited() {
        if (pid_ <= 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = 0;
        return true;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    fs::path folder_;
    fs::path executable_;
    pid_t pid_ = 0;
    int status_ = -1;
};

Settings NormalWindowAt(int left, int top, int width, int height) {
    Settings s;
    s.Left = left;
    s.Top = top;
    s.Width = width;
    s.Heigth = height;
    s.Maximized = false;
    s.CloseQuery = false;
    s.BalloonHint = false;  // no pop-up window besides the main one
    return s;
}

class WindowPlaceUnderWm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.open()) << "no X display";
        ASSERT_TRUE(x.waitForWindowManager()) << "no window manager on the display";
    }

    // Closes the main window as its frame's close button does, and waits for the end.
    void closeAndWait(Program& program, Window main) {
        x.askToClose(main);
        ASSERT_EQ(program.waitExit(x), 0);
    }

    Session x;
};

TEST_F(WindowPlaceUnderWm, ANormalWindowNobodyMovesKeepsItsPlaceStartAfterStart) {
    const Settings initial = NormalWindowAt(100, 200, 700, 539);
    Program program(initial);
    Rect firstPlace;
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        const Window main = program.start(x);
        ASSERT_NE(main, None);
        const Rect place = x.client(main);
        if (run == 1) firstPlace = place;
        EXPECT_EQ(place, firstPlace);
        closeAndWait(program, main);
        const Settings saved = program.settings();
        EXPECT_EQ(Describe(saved), Describe(initial));
    }
    // The stored place is the inside of the window, with the frame around it.
    EXPECT_EQ(firstPlace, (Rect{100, 200, 700, 539}));
}

TEST_F(WindowPlaceUnderWm, AMovedWindowIsSavedMovedByAsMuch) {
    const Settings initial = NormalWindowAt(150, 180, 700, 539);
    Program program(initial);
    const Window main = program.start(x);
    ASSERT_NE(main, None);
    const Rect before = x.client(main);
    const std::vector<long> extents = x.frameExtents(main);
    ASSERT_EQ(extents.size(), 4u);
    ASSERT_GT(extents[2], 4) << "the frame has no title bar to take hold of";

    x.watchPlace(main);
    constexpr int dx = 97, dy = 61;
    const Rect frame = x.frame(main);
    x.moveFrameTo(main, frame.x + dx, frame.y + dy);
    ASSERT_TRUE(x.waitFor([&] { return x.client(main).x != before.x; })) << "nothing moved";
    const Rect after = x.client(main);
    ASSERT_TRUE(x.waitForPlaceNotice(main, after.x, after.y)) << "the program was never told";

    closeAndWait(program, main);
    Settings moved = initial;
    moved.Left += dx;
    moved.Top += dy;
    EXPECT_EQ(Describe(program.settings()), Describe(moved));
}

TEST_F(WindowPlaceUnderWm, MaximizingAndRestoringKeepsTheNormalBounds) {
    const Settings initial = NormalWindowAt(120, 140, 640, 480);
    Program program(initial);
    const Window main = program.start(x);
    ASSERT_NE(main, None);
    const Rect normal = x.client(main);
    x.watchPlace(main);

    ASSERT_TRUE(x.switchMaximized(main, true, [&] { return x.client(main).w > normal.w; }));
    ASSERT_TRUE(x.switchMaximized(main, false, [&] { return x.client(main) == normal; }))
        << "restored to " << x.client(main) << ", not " << normal;
    ASSERT_TRUE(x.waitForPlaceNotice(main, normal.x, normal.y));
    closeAndWait(program, main);
    EXPECT_EQ(Describe(program.settings()), Describe(initial));
}

TEST_F(WindowPlaceUnderWm, AWindowStartedMaximizedRestoresToItsStoredBounds) {
    Settings initial = NormalWindowAt(130, 150, 600, 420);
    initial.Maximized = true;
    Program program(initial);

    // Closed while maximized, the stored bounds stay as they were.
    Window main = program.start(x);
    ASSERT_NE(main, None);
    ASSERT_TRUE(x.waitFor([&] { return x.maximized(main); }));
    closeAndWait(program, main);
    EXPECT_EQ(Describe(program.settings()), Describe(initial));

    // Restored, it takes them; closed so, it saves them unchanged.
    main = program.start(x);
    ASSERT_NE(main, None);
    ASSERT_TRUE(x.waitFor([&] { return x.maximized(main); }));
    x.watchPlace(main);
    const Rect stored{initial.Left, initial.Top, initial.Width, initial.Heigth};
    ASSERT_TRUE(x.switchMaximized(main, false, [&] { return x.client(main) == stored; }))
        << "restored to " << x.client(main) << ", not " << stored;
    ASSERT_TRUE(x.waitForPlaceNotice(main, stored.x, stored.y));
    closeAndWait(program, main);
    Settings normal = initial;
    normal.Maximized = false;
    EXPECT_EQ(Describe(program.settings()), Describe(normal));
}

// Twice the scale halves the screen for the program: its default size no longer fits.
TEST_F(WindowPlaceUnderWm, AtDoubleScaleTheWindowIsShownInsideTheWorkArea) {
    const Rect area = x.workArea();
    Program program(NormalWindowAt(50, 50, 700, 539));
    const Window main = program.start(x, {"QT_SCALE_FACTOR=2"});
    ASSERT_NE(main, None);
    // The frame settles inside the work area (it may first be mapped larger).
    ASSERT_TRUE(x.waitFor([&] {
        const Rect f = x.frame(main);
        return f.x >= area.x && f.y >= area.y && f.x + f.w <= area.x + area.w &&
               f.y + f.h <= area.y + area.h;
    })) << "frame "
        << x.frame(main) << " in the work area " << area;
    closeAndWait(program, main);
}

// The exit question: a dialog of the program's main window whose decoration hints ask for a
// border and a title, and no minimize, maximize or close function.
TEST_F(WindowPlaceUnderWm, TheMessageDialogAsksForATitleOnly) {
    Settings initial = NormalWindowAt(100, 100, 700, 539);
    initial.CloseQuery = true;
    Program program(initial);
    const Window main = program.start(x);
    ASSERT_NE(main, None);
    x.askToClose(main);
    Window dialog = None;
    ASSERT_TRUE(x.waitFor([&] {
        for (Window w : x.windowsOf(program.pid()))
            if (x.transient(w)) dialog = w;
        return dialog != None;
    })) << "no exit question";
    EXPECT_EQ(x.text(dialog, "_NET_WM_NAME"), "Dornvale Vodavo");

    constexpr long kFunctions = 1, kDecorations = 2;
    constexpr long kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16,
                   kFuncClose = 32, kFuncAll = 1;
    constexpr long kDecorAll = 1, kDecorBorder = 2, kDecorTitle = 8, kDecorButtons = 0x70,
                   kDecorMenu = 16;
    const std::vector<long> hints =
        x.longs(dialog, "_MOTIF_WM_HINTS", x.atom("_MOTIF_WM_HINTS"), 5);
    ASSERT_EQ(hints.size(), 5u) << "no decoration hints";
    const long flags = hints[0], functions = hints[1], decorations = hints[2];
    ASSERT_TRUE(flags & kFunctions);
    ASSERT_TRUE(flags & kDecorations);
    EXPECT_EQ(functions & (kFuncAll | kFuncMinimize | kFuncMaximize | kFuncClose | kFuncResize), 0);
    EXPECT_TRUE(functions & kFuncMove);
    EXPECT_EQ(decorations & (kDecorAll | kDecorButtons | kDecorMenu), 0);
    EXPECT_EQ(decorations & (kDecorBorder | kDecorTitle), kDecorBorder | kDecorTitle);

    // "Да" has the keyboard: the program ends.
    ASSERT_TRUE(x.waitFor([&] { return x.focus() == dialog; })) << "the question has no focus";
    x.tap(XK_space);
    EXPECT_EQ(program.waitExit(x), 0);
}

}  // namespace
