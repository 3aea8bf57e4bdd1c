// The terminal's keys: the program's key table (device/keys.h) on the screen the terminal shows.
#pragma once

#include "device/keys.h"
#include "display/terminal/screen.h"

namespace zk::terminal {

// What the screen shows, as the keys' meaning depends on it.
device::KeyContext KeyContextOf(const Screen& screen);

// What a key press does in the terminal on the screen shown.
device::KeyAction MapKey(const Screen& screen, const device::KeyPress& press);

} // namespace zk::terminal
