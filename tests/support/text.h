// Text helpers of the tests: a window's whole text, and text made printable in a message.
#pragma once

#include <string>
#include <string_view>

#include "platform/api.h"

namespace zk::test {

// The window's whole text, as GetWindowTextW gives it; empty for no window.
std::u16string WindowTextOf(HWND hwnd);

// ASCII stays, anything else becomes '?': enough to name a control in a failure message.
std::string Narrow(std::u16string_view text);

} // namespace zk::test
