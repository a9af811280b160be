// frame_timer [--runs N] [--colour R,G,B] [--settle MS] -- PROGRAM [ARGS...]
//
// Starts PROGRAM N times on the X server in DISPLAY and, from outside, times
// each start until a top-level window is mapped whose bottom-right corner
// shows the colour (the first frame), and then until the whole window last
// changed before it stood still for the settle time (the full picture: a
// toolkit may draw its controls over several flushes after the first one).
// Reads the program's peak resident memory and CPU time at the full picture, then closes
// the window as the close button does (WM_DELETE_WINDOW) and waits for the
// program to end with status 0. Prints one line per run, with a hash of the
// full picture, and a median line; exits 1 when a run fails.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int runs = 10;
    unsigned long colour = 0xC0C0FF;  // RGB(192, 192, 255)
    int settleMs = 200;                // shorter than a caret's blink
    std::vector<char*> command;
};

// A field of /proc/PID/status in kB: VmHWM is the peak; RssAnon and RssFile
// split what is resident now into the program's own memory and mapped files.
long statusKb(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::strtol(line.c_str() + n + 1, nullptr, 10);
    return -1;
}

long median(std::vector<long> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }  // a window may vanish while we look

std::vector<Window> topLevelWindows(Display* display) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> windows;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) windows.assign(children, children + count);
    if (children) XFree(children);
    return windows;
}

// A mapped top-level window, not among those already there, showing the
// colour near its bottom-right corner.
Window findWindow(Display* display, unsigned long colour, const std::vector<Window>& before) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = count; i-- > 0 && !found;) {
        if (std::find(before.begin(), before.end(), children[i]) != before.end()) continue;
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width < 100 || a.height < 100) continue;
        XImage* image = XGetImage(display, children[i], a.width - 4, a.height - 4, 1, 1, AllPlanes, ZPixmap);
        if (!image) continue;
        if ((XGetPixel(image, 0, 0) & 0xFFFFFF) == colour) found = children[i];
        XDestroyImage(image);
    }
    if (children) XFree(children);
    return found;
}

// FNV-1a over the window's pixels as they are now; 0 when it cannot be read.
unsigned long long pictureHash(Display* display, Window window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a)) return 0;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (!image) return 0;
    unsigned long long hash = 1469598103934665603ull;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            hash ^= XGetPixel(image, x, y) & 0xFFFFFF;
            hash *= 1099511628211ull;
        }
    XDestroyImage(image);
    return hash;
}

// Watches the window until it has not changed for the settle time; returns
// when it last changed, and its picture then.
Clock::time_point fullPicture(Display* display, Window window, int settleMs, unsigned long long& hash) {
    auto changed = Clock::now();
    hash = pictureHash(display, window);
    const auto give_up = changed + std::chrono::seconds(10);
    while (Clock::now() - changed < std::chrono::milliseconds(settleMs) && Clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const unsigned long long now = pictureHash(display, window);
        if (now != hash) {
            hash = now;
            changed = Clock::now();
        }
    }
    return changed;
}

void closeWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The CPU time all the program's threads have had so far, in ms: less
// disturbed than the wall clock by what the rest of the machine does (the
// scheduler's own count, to the nanosecond, not the 10-ms ticks of stat).
double cpuMs(pid_t pid) {
    double ns = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        double onCpu = 0;
        if (stat >> onCpu) ns += onCpu;
    }
    return ns / 1e6;
}

bool waitForExit(pid_t pid, int seconds, int& status) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            o.runs = std::atoi(argv[++i]);
        } else if (a == "--colour" && i + 1 < argc) {
            unsigned r = 0, g = 0, b = 0;
            if (std::sscanf(argv[++i], "%u,%u,%u", &r, &g, &b) != 3) return false;
            o.colour = (r << 16) | (g << 8) | b;
        } else if (a == "--settle" && i + 1 < argc) {
            o.settleMs = std::atoi(argv[++i]);
        } else if (a == "--") {
            for (++i; i < argc; ++i) o.command.push_back(argv[i]);
        } else {
            return false;
        }
    }
    o.command.push_back(nullptr);
    return o.runs > 0 && o.command.size() > 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: frame_timer [--runs N] [--colour R,G,B] [--settle MS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "frame_timer: no X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);

    std::vector<double> times, fullTimes, cpuTimes;
    std::vector<long> memory, anon, file;
    int failures = 0;
    for (int run = 0; run < options.runs; ++run) {
        const std::vector<Window> before = topLevelWindows(display);
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execvp(options.command[0], options.command.data());
            _exit(127);
        }
        Window window = 0;
        while (!window && Clock::now() - start < std::chrono::seconds(30)) {
            window = findWindow(display, options.colour, before);
            if (!window) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        unsigned long long hash = 0;
        double fullMs = ms;
        if (window)
            fullMs = std::chrono::duration<double, std::milli>(fullPicture(display, window, options.settleMs, hash) - start)
                         .count();
        const long kb = statusKb(pid, "VmHWM");
        const double cpu = cpuMs(pid);
        const long anonKb = statusKb(pid, "RssAnon");
        const long fileKb = statusKb(pid, "RssFile");
        int status = 0;
        bool ended = false;
        if (window) {
            closeWindow(display, window);
            ended = waitForExit(pid, 15, status);
        } else {
            waitForExit(pid, 0, status);
        }
        const bool ok = window && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::printf("run %d: %s %.1f ms, full picture after %.1f ms (%016llx), peak %ld kB, %.1f ms CPU, %s\n",
                    run + 1, window ? "frame after" : "NO FRAME in", ms, fullMs, hash, kb, cpu,
                    ok ? "closed cleanly" : "did not close cleanly");
        if (!ok) {
            ++failures;
            continue;
        }
        times.push_back(ms);
        fullTimes.push_back(fullMs);
        cpuTimes.push_back(cpu);
        memory.push_back(kb);
        anon.push_back(anonKb);
        file.push_back(fileKb);
    }
    XCloseDisplay(display);
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        std::sort(fullTimes.begin(), fullTimes.end());
        std::sort(cpuTimes.begin(), cpuTimes.end());
        std::printf("median: %.1f ms, %.1f ms full picture, %ld kB peak (%ld kB own, %ld kB mapped files), %.1f ms CPU"
                    " over %zu runs\n",
                    times[times.size() / 2], fullTimes[fullTimes.size() / 2], median(memory), median(anon), median(file),
                    cpuTimes[cpuTimes.size() / 2], times.size());
    }
    std::printf("%d passed, %d failed\n", options.runs - failures, failures);
    return failures == 0 ? 0 : 1;
}
