// The desktop window's keys: SDL's key codes and modifier state in the names of the program's key
// table (device/keys.h), which says what each does. Characters come as text, not as keys: a
// letter's key counts only with Ctrl held.
#pragma once

#include <SDL.h>

#include "device/keys.h"

namespace zk::desktop {

// The key press of an SDL key code with SDL's modifier state (Num Lock and Caps Lock do not
// count).
device::KeyPress KeyPressOf(SDL_Keycode key, Uint16 modifiers);

// What a key press does in the window on the screen described.
device::KeyAction MapKey(SDL_Keycode key, Uint16 modifiers, const device::KeyContext& context);

} // namespace zk::desktop
