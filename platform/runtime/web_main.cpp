// The page's runtime: main() is called by the page's script (web/zelkor-page.js), which says how
// to run through Module.zk: a script (Module.zk.script, the text of a script fetched from the same
// origin) runs as `zelkor --script` runs it, with the script driver, printing to the page's
// standard output and error, and its exit code goes to the page; else the program runs
// interactively in the page (the web display), and starts again whenever it ends. Like the
// native runtime, it sits above the displays and picks one.
#include <emscripten.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "display/script/script_source.h"
#include "display/web/web_display.h"
#include "runtime/run.h"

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

int main() {
    int code = 0;
    if (char* text = zk_script_text()) {
        const std::string script(text);
        std::free(text);
        zk::script::ScriptText lines(script);
        code = zk::runtime::RunScript(lines, STDOUT_FILENO, STDERR_FILENO, zk_keep_going() != 0);
    } else {
        zk::web::RunInPage(zk::runtime::RunProgram); // never ends: starts again at each end
    }
    zk_finished(code);
    return code;
}
