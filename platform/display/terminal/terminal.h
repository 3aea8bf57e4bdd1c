// The terminal front-end: the program in character cells, used with the keyboard and, where the
// terminal reports it, the mouse.
#pragma once

#include <functional>

namespace zk::terminal {

// The exit code of a run ended with Ctrl+C (or SIGINT), as shells report an interrupted command.
inline constexpr int kExitInterrupted = 130;
// The exit code when the terminal cannot be used (an unknown terminal type).
inline constexpr int kExitNoTerminal = 2;

// Whether standard input and standard output are both a terminal.
bool StandardStreamsAreTerminal();

// Runs the program (`runProgram` calls its WinMain) in the terminal and gives the exit code for
// main. The terminal is taken over when the program first waits for input (a start that only
// hands over to a running instance never touches it) and is always given back. SIGTERM and
// SIGHUP end the program cleanly and are then raised again.
int RunInTerminal(const std::function<int()>& runProgram);

} // namespace zk::terminal
