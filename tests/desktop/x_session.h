// What the window tests need of a real X server: a private Xvfb, processes started on it,
// windows found and captured, and xdotool to give real X input.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zk::test {

// Only a guard against a test hanging; no test depends on how fast anything is.
inline constexpr std::chrono::seconds kHangGuard{15};

// A picture of 0x00RRGGBB pixels in top-down rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    friend bool operator==(const Image&, const Image&) = default;
};

// Writes an image as a PNG (to look at when a comparison fails).
bool WritePng(const Image& image, const std::string& path);

// A started process; it is killed and reaped when this goes, unless it has ended.
class Process {
  public:
    // Starts argv[0] (looked up on PATH) with the environment of this process plus `extraEnv`
    // ("NAME=value"; an entry "NAME=" removes NAME). Standard output and error go to `log` (or
    // are kept when empty).
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
            const std::string& log = "");
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Waits for the end, at most `guard`; gives the exit code (128 + signal for a signal), or
    // nothing when it has not ended by then.
    std::optional<int> Wait(std::chrono::milliseconds guard = kHangGuard);
    bool Running();

  private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs a command to its end; gives its exit code (nothing when it could not run or hung).
std::optional<int> RunToEnd(const std::vector<std::string>& argv,
                            const std::vector<std::string>& extraEnv = {});

// Whether a program can be found on PATH.
bool OnPath(const std::string& program);

// A private X server (Xvfb) on a free display number, with a connection to it.
class XServer {
  public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Why there is no server ("" when there is one).
    const std::string& Failure() const { return failure_; }
    const std::string& Name() const { return name_; } // ":N"
    ::Display* Connection() const { return connection_; }

    // The environment a client of this server needs.
    std::string DisplayVariable() const { return "DISPLAY=" + name_; }

    // The top-level window with this title, waiting for it up to the guard.
    std::optional<Window> FindWindow(const std::string& title);
    std::optional<Image> Capture(Window window);
    bool Viewable(Window window);
    // A window's property of 32-bit numbers (X gives them as longs); empty when it has none.
    std::vector<unsigned long> NumbersOf(Window window, const char* property);
    // Asks the window to close, as a window manager's close button does.
    void RequestClose(Window window);

  private:
    std::optional<Process> server_;
    ::Display* connection_ = nullptr;
    std::string name_;
    std::string failure_;
};

} // namespace zk::test
