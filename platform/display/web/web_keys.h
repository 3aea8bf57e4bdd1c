// The page's keys in the names of the program's key table (device/keys.h): the page uses the
// window's keys, so that the keyboard works in the page as in the desktop window.
#pragma once

#include <string_view>

#include "device/keys.h"

namespace zk::web {

// The key press of a DOM key name (KeyboardEvent.key: "Enter", "ArrowLeft", "F1", "c", ...) with
// the page's modifier bits (1 Shift, 2 Ctrl, 4 Alt, 8 Meta). A key the table does not name is
// KeyName::Other; a letter counts whatever its case (Ctrl+Shift+V).
device::KeyPress KeyPressOf(std::string_view domKey, int pageModifiers);

} // namespace zk::web
