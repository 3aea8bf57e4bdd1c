// How long the desktop window takes to appear: from the start of the process until its window is
// mapped on the X server and shows its first frame. Runs on the X server in DISPLAY (a virtual one
// in tools/run-benchmarks.sh), with no window manager.
//
//   window_start RUNS PROGRAM [ARGUMENT...]      e.g. window_start 20 build/release/zelkor --gui
//
// Each run starts the program, waits for a top-level window to be mapped, then reads one pixel
// in the middle of it until it changes (SDL maps the window before the program's first frame is
// put in it, and a fresh window is black), stops the program and waits for its end. Prints each
// time and the median, in milliseconds, and the median processor time the program had used by its
// first frame (all its threads, from /proc/PID/task/*/schedstat): unlike the wall time, it hardly
// depends on what else the machine runs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(10);

std::optional<pid_t> Start(const std::vector<char*>& command) {
    pid_t pid = -1;
    if (posix_spawn(&pid, command[0], nullptr, nullptr, command.data(), environ) != 0)
        return std::nullopt;
    return pid;
}

// The first top-level window mapped from now on, or nothing by the deadline.
std::optional<Window> AwaitMappedWindow(Display* x, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(x))
                return event.xmap.window;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::nullopt;
}

std::optional<unsigned long> CentrePixel(Display* x, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x, window, &attributes)) return std::nullopt;
    XImage* image =
        XGetImage(x, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

bool AwaitFirstFrame(Display* x, Window window, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        if (CentrePixel(x, window).value_or(0) != 0) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

// The processor time all threads of `pid` have used, in milliseconds.
double ProcessorMilliseconds(pid_t pid) {
    double total = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        unsigned long long nanoseconds = 0;
        if (std::ifstream(task.path() / "schedstat") >> nanoseconds) total += nanoseconds / 1e6;
    }
    return total;
}

void StopAndReap(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

struct Timing {
    double wall = 0;      // milliseconds from the start to the first frame
    double processor = 0; // milliseconds of processor time used by then
};

// One run, or nothing when no window showed a frame in time.
std::optional<Timing> TimeOneStart(Display* x, const std::vector<char*>& command) {
    XSync(x, True); // forget the events of earlier runs
    const Clock::time_point start = Clock::now();
    const std::optional<pid_t> pid = Start(command);
    if (!pid) return std::nullopt;
    const Clock::time_point deadline = start + kGiveUp;
    std::optional<Timing> result;
    if (const std::optional<Window> window = AwaitMappedWindow(x, deadline);
        window && AwaitFirstFrame(x, *window, deadline))
        result = Timing{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                        ProcessorMilliseconds(*pid)};
    StopAndReap(*pid);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc >= 3 ? std::atoi(argv[1]) : 0;
    if (runs < 1) {
        std::fprintf(stderr, "usage: window_start RUNS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const std::vector<char*> command(argv + 2, argv + argc + 1); // with argv's closing null
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        std::fprintf(stderr, "window_start: no X display (DISPLAY)\n");
        return 2;
    }
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    std::vector<double> times;
    std::vector<double> processor;
    for (int run = 0; run < runs; ++run) {
        const std::optional<Timing> time = TimeOneStart(x, command);
        if (!time) {
            std::fprintf(stderr, "window_start: run %d: no window with a frame within %lld s\n",
                         run + 1, static_cast<long long>(kGiveUp.count()));
            return 1;
        }
        times.push_back(time->wall);
        processor.push_back(time->processor);
    }
    std::string each;
    for (double time : times)
        each += " " + std::to_string(std::lround(time));
    std::sort(times.begin(), times.end());
    std::sort(processor.begin(), processor.end());
    std::printf("  each (ms):%s\n  median %.1f ms, fastest %.1f ms, slowest %.1f ms, %d runs;"
                " processor time by the first frame: median %.1f ms\n",
                each.c_str(), times[times.size() / 2], times.front(), times.back(), runs,
                processor[processor.size() / 2]);
    XCloseDisplay(x);
    return 0;
}
