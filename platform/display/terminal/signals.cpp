#include "display/terminal/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace zk::terminal {

namespace {

// The signals whose default action ends the program without a core dump; the real-time signals
// (SIGRTMIN to SIGRTMAX, known only at run time) are stop signals too.
constexpr std::array kStopSignals{SIGINT,  SIGTERM,   SIGHUP,  SIGUSR1, SIGUSR2,   SIGALRM,
                                  SIGPIPE, SIGVTALRM, SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};
// Those that end it with a core dump, the state of the crash kept for it.
constexpr std::array kCrashSignals{SIGSEGV, SIGBUS,  SIGFPE, SIGILL,  SIGABRT,
                                   SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};
constexpr std::size_t kCrashRestoreSize = 256;

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t waiting = 0; // the display is waiting, where it sees a stop
int wakePipe[2] = {-1, -1};

// The crash handler's copy of what restores the terminal; `crashRestoreReady` is set last and
// cleared first, so the handler never sees half of it.
char crashBytes[kCrashRestoreSize];
std::size_t crashLength = 0;
termios crashModes{};
volatile std::sig_atomic_t crashRestoreReady = 0;

struct sigaction formerActions[NSIG];

void Wake() {
    const int saved = errno;
    if (wakePipe[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

void OnResize(int) {
    resized = 1;
    Wake();
}

// Puts the terminal back as far as that is safe from a signal handler: its modes (which never
// wait), and the bytes that leave the program's screen only when the terminal takes them at once,
// for a terminal that nobody reads would hold the write, and the end with it, for ever.
void RestoreFromHandler() {
    if (!crashRestoreReady) return;
    crashRestoreReady = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &crashModes);
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    if (poll(&output, 1, 0) == 1 && (output.revents & POLLOUT) != 0) {
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, crashBytes, crashLength);
    }
}

// Ends the program by `signal` with its former action, the terminal put back first.
void EndBySignal(int signal) {
    RestoreFromHandler();
    // Delivered again once this handler returns (or, for a fault, when the instruction runs
    // again), now with the former action.
    sigaction(signal, &formerActions[signal], nullptr);
    raise(signal);
}

// A stop while the display waits is seen there, and the program ends cleanly. Anywhere else the
// program may be held in a call that does not return (a write to a terminal that nobody reads, a
// library file that never opens), so the stop cannot wait for it: the program ends at once.
void OnStop(int signal) {
    if (stopSignal == 0) stopSignal = signal;
    if (!waiting) EndBySignal(signal);
    Wake();
}

void OnCrash(int signal) {
    EndBySignal(signal);
}

// Installs a handler, keeping the former action; a signal the program was started ignoring
// (nohup, a background job) stays ignored.
void Install(int signal, void (*handler)(int), int flags) {
    sigaction(signal, nullptr, &formerActions[signal]);
    if (formerActions[signal].sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void Uninstall(int signal) {
    sigaction(signal, &formerActions[signal], nullptr);
}

// Calls `each` with every stop signal.
template <typename Each> void ForEachStopSignal(Each each) {
    for (int signal : kStopSignals)
        each(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        each(signal);
}

} // namespace

SignalGuard::SignalGuard() {
    stopSignal = 0;
    resized = 0;
    if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
    waiting = 0;
    ForEachStopSignal([](int signal) { Install(signal, OnStop, 0); });
    Install(SIGWINCH, OnResize, SA_RESTART);
    for (int signal : kCrashSignals)
        Install(signal, OnCrash, SA_RESTART);
}

SignalGuard::~SignalGuard() {
    ForgetCrashRestore();
    ForEachStopSignal(Uninstall);
    Uninstall(SIGWINCH);
    for (int signal : kCrashSignals)
        Uninstall(signal);
    for (int& fd : wakePipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int WakeDescriptor() {
    return wakePipe[0];
}

void AcknowledgeWake() {
    char buffer[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

void SetWaiting(bool on) {
    waiting = on ? 1 : 0;
}

int StopSignal() {
    return stopSignal;
}

void RecordStop(int signal) {
    if (stopSignal == 0) stopSignal = signal;
}

bool TakeResize() {
    const bool was = resized != 0;
    resized = 0;
    return was;
}

void SetCrashRestore(std::string_view bytes, const termios& modes) {
    crashRestoreReady = 0;
    crashLength = std::min(bytes.size(), kCrashRestoreSize);
    std::memcpy(crashBytes, bytes.data(), crashLength);
    crashModes = modes;
    crashRestoreReady = 1;
}

void ForgetCrashRestore() {
    crashRestoreReady = 0;
}

void RaiseAgain(int signal) {
    if (signal != 0 && signal != SIGINT) raise(signal);
}

} // namespace zk::terminal
