/*
 * Provides the helpers the window tests use against a real X server. Child processes are started
 * with posix_spawnp and an adjusted environment, then reaped by polling waitpid. Process caches
 * the exit code once reaped, so later Wait calls and the destructor do not wait again. XServer
 * starts Xvfb and learns its display number through a pipe passed with -displayfd. It then opens
 * one Xlib connection, which FindWindow, Capture, NumbersOf and RequestClose all share. A
 * process-wide error handler turns X errors into failure results instead of ending the program.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

// Declared here so Environment can copy the current process's variables.
extern char** environ;

namespace zk::test {

namespace {

using namespace std::chrono_literals;

// This process's environment with `extra` applied ("NAME=value" sets, "NAME=" removes).
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry)
        result.emplace_back(*entry);
    for (const std::string& change : extra) {
        // The name keeps its '=', so "DISPLAY=:3" gives "DISPLAY=" and cannot match a longer name
        // such as "DISPLAY2".
        const std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(result, [&](const std::string& e) { return e.starts_with(name); });
        // An entry like "FOO=" has nothing after its name, so it only removes FOO.
        if (change.size() > name.size()) result.push_back(change);
    }
    return result;
}

// The pointers point into `strings`, so they stay valid only while it lives unchanged. The
// trailing null ends the list, as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

int ExitCodeOf(int status) {
    // A child killed by SIGKILL (9) reports 137, as shells do.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

bool WritePng(const Image& image, const std::string& path) {
    // Each 0x00RRGGBB pixel becomes three bytes in row order; for example, 0x00123456 becomes
    // 0x12, 0x34, 0x56, and the cast keeps only the low byte of each shift.
    std::vector<png_byte> rgb;
    for (std::uint32_t p : image.pixels)
        rgb.insert(rgb.end(), {static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8),
                               static_cast<png_byte>(p)});
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // A row stride of 0 lets libpng derive it from the width and RGB format; the call returns
    // nonzero on success.
    return png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// --- Processes -------------------------------------------------------------------------------

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                 const std::string& log) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = Environment(extraEnv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!log.empty()) {
        // The log is opened as the child's stdout in append mode, and stderr is then duplicated
        // onto it, so both streams share one file.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // Stdin comes from /dev/null, so a child never waits on the test's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // The temporary pointer vectors live until the end of this full expression, so they outlast
    // the call. On failure pid_ stays -1, and Started reports false.
    if (posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, Pointers(args).data(),
                     Pointers(env).data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

Process::~Process() {
    // Once exitCode_ is set the child has been reaped, and its pid may belong to another process,
    // so it is not killed.
    if (!Started() || exitCode_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::optional<int> Process::Wait(std::chrono::milliseconds guard) {
    // A cached code is returned again without waiting; a process that never started gives nothing.
    if (exitCode_ || !Started()) return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + guard;
    for (;;) {
        int status = 0;
        // WNOHANG makes each check return at once, so the loop polls every 10 ms until the
        // deadline.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitCode_ = ExitCodeOf(status);
            return exitCode_;
        }
        // On timeout the child is left running, for a later Wait or the destructor to deal with.
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(10ms);
    }
}

bool Process::Running() {
    // With a 0 ms guard, Wait checks once; if the child has ended, this also reaps it and caches
    // its code.
    return Started() && !Wait(0ms);
}

std::optional<int> RunToEnd(const std::vector<std::string>& argv,
                            const std::vector<std::string>& extraEnv) {
    Process process(argv, extraEnv);
    if (!process.Started()) return std::nullopt;
    // A hang gives nothing, and the Process destructor then kills the child.
    return process.Wait();
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::string_view dir = rest.substr(0, rest.find(':'));
        // The min handles the last segment, which has no ':' after it. For "/usr/bin:/bin", this
        // removes 9 characters and then the remaining 4.
        rest.remove_prefix(std::min(rest.size(), dir.size() + 1));
        if (access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// --- The X server ----------------------------------------------------------------------------

namespace {

// Reads the display number Xvfb writes to the descriptor given with -displayfd.
std::optional<int> ReadDisplayNumber(int fd) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    // Polls in 100 ms slices, stopping at EOF, a read error, a newline, or kHangGuard.
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[16];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.find('\n') != std::string::npos) break;
    }
    int number = -1;
    // Parses the leading digits; empty or non-numeric text leaves `end` at the start and gives
    // nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return number;
}

// Windows come and go while the tests look at them: an error about one that has gone is an answer
// (no title, no picture), not a reason to end the test program, as Xlib's default handler would.
int IgnoreErrors(::Display*, XErrorEvent*) {
    return 0;
}

// The window's title: its UTF-8 _NET_WM_NAME where it has one, else its WM_NAME.
std::string TitleOf(::Display* connection, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // Requests up to 1024 longs of a UTF8_STRING-typed _NET_WM_NAME. Only 8-bit data is taken as
    // text, with `count` bytes.
    if (XGetWindowProperty(connection, window, XInternAtom(connection, "_NET_WM_NAME", False), 0,
                           1024, False, XInternAtom(connection, "UTF8_STRING", False), &type,
                           &format, &count, &left, &data) == Success &&
        data != nullptr && format == 8) {
        std::string title(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return title;
    }
    // Frees data returned by a call that did not give a usable title.
    if (data != nullptr) XFree(data);
    char* name = nullptr;
    // A window with neither property gets an empty title.
    if (XFetchName(connection, window, &name) == 0 || name == nullptr) return "";
    std::string title = name;
    XFree(name);
    return title;
}

} // namespace

XServer::XServer() {
    if (!OnPath("Xvfb")) {
        failure_ = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        failure_ = "no pipe";
        return;
    }
    // The read end is close-on-exec, so Xvfb inherits only the write end.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // The write end is inherited: Xvfb writes its display number there.
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                             "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                    std::vector<std::string>{}, "/dev/null");
    // With the parent's copy closed, Xvfb holds the only write end, so if it dies without writing,
    // the read sees EOF instead of waiting out the guard.
    close(fds[1]);
    const std::optional<int> number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    // Even on failure, server_ keeps the process, so its destructor still kills any Xvfb that did
    // start.
    if (!server_->Started() || !number) {
        failure_ = "Xvfb did not start";
        return;
    }
    name_ = ":" + std::to_string(*number);
    // The handler is process-wide, and it is installed before any request can fail.
    XSetErrorHandler(IgnoreErrors);
    connection_ = XOpenDisplay(name_.c_str());
    if (connection_ == nullptr) failure_ = "cannot connect to Xvfb on " + name_;
}

XServer::~XServer() {
    if (connection_ != nullptr) XCloseDisplay(connection_);
    if (server_ && server_->Started()) {
        // SIGTERM first; if Xvfb outlives the guard in Wait, ~Process in server_ sends SIGKILL.
        kill(server_->Pid(), SIGTERM);
        server_->Wait();
    }
}

std::optional<Window> XServer::FindWindow(const std::string& title) {
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (std::chrono::steady_clock::now() < deadline) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // Only direct children of the root are searched, and the first viewable match in the order
        // XQueryTree lists them wins.
        XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count);
        std::optional<Window> found;
        for (unsigned i = 0; i < count && !found; ++i)
            if (TitleOf(connection_, children[i]) == title && Viewable(children[i]))
                found = children[i];
        if (children != nullptr) XFree(children);
        if (found) return found;
        // Windows may appear late, so the search repeats every 20 ms until kHangGuard.
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

std::optional<Image> XServer::Capture(Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection_, window, &attributes) == 0) return std::nullopt;
    // The whole window is read at its current size, from the attributes just fetched.
    XImage* shot = XGetImage(connection_, window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (shot == nullptr) return std::nullopt;
    Image image{attributes.width, attributes.height, {}};
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(shot, x, y)) & 0xFFFFFF);
    XDestroyImage(shot);
    return image;
}

bool XServer::Viewable(Window window) {
    XWindowAttributes attributes{};
    // IsViewable needs the window and every ancestor to be mapped.
    return XGetWindowAttributes(connection_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::vector<unsigned long> XServer::NumbersOf(Window window, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(connection_, property, False);
    std::vector<unsigned long> numbers;
    // Takes any property type, up to 1<<20 32-bit units, but only data in format 32 is used.
    if (XGetWindowProperty(connection_, window, name, 0, 1 << 20, False, AnyPropertyType, &type,
                           &format, &count, &left, &data) == Success &&
        data != nullptr && format == 32) {
        // Each number comes in a long, sign-extended from its 32 bits.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            numbers.push_back(values[i] & 0xFFFFFFFFul);
    }
    if (data != nullptr) XFree(data);
    return numbers;
}

void XServer::RequestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, X delivers the event to the client that created the window. The
    // flush sends it now rather than at the next request.
    XSendEvent(connection_, window, False, NoEventMask, &event);
    XFlush(connection_);
}

} // namespace zk::test
