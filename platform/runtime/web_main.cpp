// The page's runtime: main() runs on the page's worker thread (web/zelkor-worker.js), which says
// how to run through Module.zk: a script (Module.zk.script, the bytes of a script fetched from
// the same origin) runs as `zelkor --script` runs it, with the script driver, printing to the
// page's standard output and error, and its exit code goes to the page; else the program runs
// interactively in the page (the web display), and starts again whenever it ends. Like the
// native runtime, it sits above the displays and picks one.
#include <emscripten.h>

#include <unistd.h>

#include <string>

#include "display/script/script_source.h"
#include "display/web/web_display.h"
#include "runtime/run.h"

// The run has ended with this exit code.
EM_JS(void, zk_finished, (int code), { Module.zk.finished(code); });

// The page's choice: the script to run, if any (its bytes as fetched, in a Uint8Array), and
// whether to keep going after a failed check. The bytes are handed over with their length, so
// that the script reader sees every one of them, as it does reading a file: a NUL, bytes that are
// not UTF-8 and a byte-order mark reach it as they are.
EM_JS(int, zk_script_size, (), {
    const bytes = Module.zk.script;
    return bytes == null ? -1 : bytes.length;
});
EM_JS(void, zk_script_copy, (char* into), { HEAPU8.set(Module.zk.script, into); });
EM_JS(int, zk_keep_going, (), { return Module.zk.keepGoing ? 1 : 0; });

int main() {
    int code = 0;
    if (const int size = zk_script_size(); size >= 0) {
        std::string script(static_cast<std::size_t>(size), '\0');
        zk_script_copy(script.data());
        zk::script::ScriptText lines(script);
        code = zk::runtime::RunScript(lines, STDOUT_FILENO, STDERR_FILENO, zk_keep_going() != 0);
    } else {
        zk::web::RunInPage(zk::runtime::RunProgram); // never ends: starts again at each end
    }
    zk_finished(code);
    return code;
}
