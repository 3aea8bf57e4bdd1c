// What both entry points do once they know how the program is to run: the native main (main.cpp)
// and the page's (web_main.cpp).
#pragma once

#include "display/script/script_source.h"

namespace zk::runtime {

// Calls the program's WinMain, as the handheld's runtime does, and gives its exit code.
int RunProgram();

// Runs the program under the script driver, reading `script`, printing to `out` and reporting to
// `err`; gives the driver's exit code. A script run is private: it neither finds nor is found by
// another running instance.
int RunScript(zk::script::ScriptLines& script, int out, int err, bool keepGoing);

} // namespace zk::runtime
