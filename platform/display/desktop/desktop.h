// The desktop front-end: the handheld's screen in a window of its own (SDL2), at a whole-number
// scale, with the mouse as the stylus and the keyboard as a person at a desktop expects.
#pragma once

#include <functional>

namespace zk::desktop {

inline constexpr int kDefaultScale = 2;
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 8;
// The exit code when no window can be opened.
inline constexpr int kExitNoWindow = 2;

// Whether a window can be opened here: a display is named (DISPLAY or WAYLAND_DISPLAY), SDL2 can
// be loaded, and the window system answers. SDL's video, once started here, is kept for the
// window that RunInWindow opens next.
bool WindowSystemAvailable();

// Runs the program (`runProgram` calls its WinMain) in a window at `scale` and gives the exit
// code for main. The window opens when the program first waits for input, so that a start that
// only hands over to a running instance shows none. Closing the window ends the program with 0.
int RunInWindow(const std::function<int()>& runProgram, int scale);

} // namespace zk::desktop
