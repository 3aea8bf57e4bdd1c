// Signals while the terminal is taken over, so that it is always given back. Every signal whose
// default action ends the program is caught:
// - Those that end it without a core dump (SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM, SIGPIPE, the
//   real-time signals, ...) ask the program to stop. While the display waits for the terminal
//   (SetWaiting), it sees the request there (the wake-up descriptor becomes readable), ends the
//   program cleanly and restores the terminal; each but SIGINT is then raised again with its
//   former action. Anywhere else the program may be held in a call that never returns (a write to
//   a terminal nobody reads, a library file that never opens), and none of them restarts such a
//   call: the handler restores the terminal as a crash handler does and ends the program at once
//   by the signal.
// - SIGWINCH wakes the display to lay the screen out again.
// - A crash or a signal that dumps core (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT,
//   SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ) puts the terminal back from the signal handler itself,
//   with async-signal-safe calls only (tcsetattr, and write when the terminal takes the bytes at
//   once), then raises the signal again with its former action.
#pragma once

#include <termios.h>

#include <string_view>

namespace zk::terminal {

class SignalGuard {
  public:
    SignalGuard();  // installs the handlers
    ~SignalGuard(); // puts the former actions back
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;
};

// Whether the display is waiting for the terminal, the wake-up descriptor among what it waits
// for: a stop signal is then left to it.
void SetWaiting(bool on);

// Readable while a signal waits to be seen; Acknowledge empties it.
int WakeDescriptor();
void AcknowledgeWake();

// The first stop signal that has arrived (0: none); `RecordStop` records one as if it had (a
// terminal that has hung up without the signal).
int StopSignal();
void RecordStop(int signal);
// Whether the terminal's size changed since the last call.
bool TakeResize();

// What a handler that ends the program writes to standard output and the terminal modes it sets
// on standard input to give the terminal back. Forget clears it once the terminal is restored.
void SetCrashRestore(std::string_view bytes, const termios& modes);
void ForgetCrashRestore();

// After the guard has gone: raises a stop signal again with its now restored action (every one
// but SIGINT, which ends with an exit code instead).
void RaiseAgain(int signal);

} // namespace zk::terminal
