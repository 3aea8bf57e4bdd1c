/*
 * Starts WinMain with the program module and an empty command line, and for script runs installs a
 * driver as the display around it.
 */
#include "runtime/run.h"

#include <string>

#include "device/device.h"
#include "display/script/script_driver.h"
#include "platform/api.h"

namespace zk::runtime {

int RunProgram() {
    std::u16string commandLine; // the program reads none
    return WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
}

int RunScript(zk::script::ScriptLines& script, int out, int err, bool keepGoing) {
    zk::script::ScriptDriver driver(script, out, err, keepGoing);
    zk::device::TakePartInInstanceRegistry(false);
    zk::device::SetDisplay(&driver);
    const int code = driver.Finish(RunProgram());
    // Cleared before the local driver is destroyed.
    zk::device::SetDisplay(nullptr);
    return code;
}

} // namespace zk::runtime
