// The page's keys in the desktop window's terms: a DOM key name (KeyboardEvent.key) becomes the
// SDL key code that the desktop's key table (display/desktop/keys.h) maps, so that the keyboard
// works in the page exactly as in the desktop window.
#pragma once

#include <SDL_keycode.h>

#include <optional>
#include <string_view>

namespace zk::web {

// The SDL key code of a DOM key name ("Enter", "ArrowLeft", "F1", "c", ...), if the desktop's key
// table knows the key.
std::optional<SDL_Keycode> SdlKeyOf(std::string_view domKey);

// The page's modifier bits (1 Shift, 2 Ctrl, 4 Alt, 8 Meta) as SDL's modifier state.
Uint16 SdlModifiersOf(int pageModifiers);

} // namespace zk::web
