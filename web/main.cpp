// The page's runtime: main() is called by the page's script (web/zelkor-page.js), which says how
// to run through Module.zk: a script (Module.zk.script, the text of a script fetched from the same
// origin) runs as `zelkor --script` runs it, with the headless display, printing to the page's
// standard output and error; else the program runs interactively in the page (the web display).
// Either way the exit code goes to the page. Like the native runtime, it sits above the displays
// and picks one.
#include <emscripten.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "device/device.h"
#include "display/headless/script_driver.h"
#include "display/headless/script_source.h"
#include "display/web/web_display.h"
#include "platform/api.h"

// The run has ended with this exit code.
EM_JS(void, zk_finished, (int code), { Module.zk.finished(code); });

// The page's choice: the text of a script to run, if any, and whether to keep going after a
// failed check.
EM_JS(char*, zk_script_text, (), {
    const text = Module.zk.script;
    if (text == null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
EM_JS(int, zk_keep_going, (), { return Module.zk.keepGoing ? 1 : 0; });

namespace {

int RunProgram() {
    std::u16string commandLine;
    return WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
}

int RunScript(const std::string& text, bool keepGoing) {
    zk::script::ScriptText script(text);
    zk::script::ScriptDriver driver(script, STDOUT_FILENO, STDERR_FILENO, keepGoing);
    zk::device::SetDisplay(&driver);
    const int code = driver.Finish(RunProgram());
    zk::device::SetDisplay(nullptr);
    return code;
}

} // namespace

int main() {
    int code = 0;
    if (char* text = zk_script_text()) {
        const std::string script(text);
        std::free(text);
        code = RunScript(script, zk_keep_going() != 0);
    } else {
        code = zk::web::RunInPage(RunProgram);
    }
    zk_finished(code);
    return code;
}
