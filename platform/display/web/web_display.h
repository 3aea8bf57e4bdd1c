// The page's display: the program shown in the page's canvas, with the page's pointer and keys.
#pragma once

#include <functional>

namespace zk::web {

// Runs the program (runProgram) with the page as its display, and again each time it ends: the
// page never shows a program that has ended.
[[noreturn]] void RunInPage(const std::function<int()>& runProgram);

} // namespace zk::web
