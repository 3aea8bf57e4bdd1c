// The program's real entry point: reads the command line, picks a display, and calls the
// program's WinMain as a handheld's runtime would.
//
//   zelkor --script FILE [--keep-going]   run FILE (- for standard input) with no window
//   zelkor --gui [--scale N]              the desktop window
//   zelkor --tui                          the terminal front-end
//   zelkor                                the window where one can be opened, else the terminal
//                                         front-end when run in a terminal
//   zelkor -h | --help | --version
#include <unistd.h>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "device/device.h"
#include "device/keys.h"
#include "display/desktop/desktop.h"
#include "display/script/script_source.h"
#include "display/script/write_error.h"
#include "display/terminal/terminal.h"
#include "runtime/run.h"

#ifndef ZELKOR_VERSION
#define ZELKOR_VERSION "(unversioned build)"
#endif

namespace {

using zk::runtime::RunProgram;
using zk::runtime::RunScript;
// What the command line holds reaches standard error as visible text only, as a script's lines do.
using zk::script::VisibleText;

constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: zelkor --script FILE [--keep-going]\n"
    "       zelkor [--gui [--scale N] | --tui]\n"
    "       zelkor -h | --help | --version\n"
    "\n"
    "Zelkor, a pocket reference tool for electricians: twenty small calculators.\n"
    "\n"
    "Options:\n"
    "  --script FILE   run the program with no window, driven by the commands in FILE\n"
    "                  (- reads standard input); the exit code is 0 when every check held,\n"
    "                  1 when a check failed, 2 when the script is malformed or cannot be\n"
    "                  read, or its output cannot be written\n"
    "  --keep-going    with --script: report a failed check and go on\n"
    "  --gui           the desktop window; also what a start with no option opens where a\n"
    "                  window can be opened (DISPLAY or WAYLAND_DISPLAY)\n"
    "  --tui           the terminal front-end; what a start with no option opens elsewhere when\n"
    "                  standard input and output are a terminal\n"
    "  --scale N       the desktop window's scale, 1 to 8 (default 2): each pixel of the\n"
    "                  handheld's 240 x 320 screen is N x N pixels; implies --gui. A scale\n"
    "                  too large for the screen is lowered to fit; a resized window redraws\n"
    "                  the screen at the scale that fits it\n"
    "  -h, --help      show this text\n"
    "  --version       show the program's version\n"
    "\n"
    "One window at a time: a window start (--gui, or no option) on a display where your Zelkor\n"
    "window is already open brings that window to the front, says so on standard error and\n"
    "ends. A start on another display opens a window of its own. Every --tui start runs its own\n"
    "copy in its terminal, and hands nothing over; nor does a --script run.\n";

struct Options {
    std::optional<std::string> script;
    bool keepGoing = false;
    bool terminal = false; // the terminal front-end
    bool window = false;   // the desktop window
    std::optional<int> scale;
};

// What the command line asks for: a run (options), or an answer already given (the exit code).
struct Parsed {
    std::optional<Options> options;
    int exitCode = 0;
};

// Says `text` on standard error (as `std::cerr` would, with no stream and its locale set up).
void Complain(const std::string& text) {
    zk::script::WriteAll(STDERR_FILENO, text);
}

Parsed Refuse(const std::string& message) {
    Complain("zelkor: " + message + "\nTry 'zelkor --help'.\n");
    return {std::nullopt, kExitUsage};
}

// Answers --help or --version on standard output; a write error makes it a failure.
Parsed Answer(std::string_view text) {
    return {std::nullopt,
            zk::script::WriteOrReport(STDOUT_FILENO, text, STDERR_FILENO) ? 0 : kExitUsage};
}

// A start with no option: the desktop window where one can be opened, else the terminal
// front-end when it runs in one.
Parsed NoOption(Options options) {
    if (zk::desktop::WindowSystemAvailable()) {
        options.window = true;
        return {options, 0};
    }
    constexpr std::string_view kNoWindow =
        "no window can be opened (--gui needs SDL2, DISPLAY or WAYLAND_DISPLAY, and a window "
        "system that answers)";
    if (zk::terminal::StandardStreamsAreTerminal()) {
        options.terminal = true;
        return {options, 0};
    }
    constexpr std::string_view kNoTerminal = "standard input and output are not a terminal (--tui)";
    Complain("zelkor: no display is available: " + std::string(kNoWindow) + ", and " +
             std::string(kNoTerminal) +
             ".\nRun it on a desktop or in a terminal, or run a script with --script FILE "
             "(see 'zelkor --help').\n");
    return {std::nullopt, kExitUsage};
}

std::optional<int> ScaleOf(std::string_view text) {
    int scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (error != std::errc() || end != text.data() + text.size() ||
        scale < zk::desktop::kMinScale || scale > zk::desktop::kMaxScale)
        return std::nullopt;
    return scale;
}

// A table's text without its code marks.
std::string Plain(std::string_view text) {
    std::string plain;
    for (char c : text)
        if (c != '`') plain += c;
    return plain;
}

// A key table as --help shows it: the keys in a column, what they do beside them, wrapped.
void PrintKeys(std::string& out, std::string_view title, zk::device::KeyDisplay display) {
    constexpr std::size_t kColumn = 18, kWidth = 90;
    out += '\n';
    out += title;
    out += '\n';
    for (const auto& row : zk::device::KeyHelpOf(display)) {
        std::string line = "  " + Plain(row.keys);
        line += line.size() + 2 <= kColumn ? std::string(kColumn - line.size(), ' ') : "   ";
        const std::string does = Plain(row.does);
        for (std::size_t start = 0; start < does.size();) {
            std::size_t end = does.size();
            if (line.size() + (end - start) > kWidth) {
                end = does.rfind(' ', start + (kWidth - line.size()));
                if (end == std::string_view::npos || end <= start) end = does.size();
            }
            out += line + does.substr(start, end - start) + '\n';
            start = end < does.size() ? end + 1 : end;
            line = std::string(kColumn, ' ');
        }
    }
}

// What --help prints: the options, then the keys of the window and of the terminal.
std::string HelpText() {
    std::string text(kUsage);
    PrintKeys(text, "Keys in the window:", zk::device::KeyDisplay::Window);
    PrintKeys(text, "Keys in the terminal:", zk::device::KeyDisplay::Terminal);
    return text;
}

Parsed ParseCommandLine(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return Answer(HelpText());
        if (arg == "--version") return Answer("zelkor " ZELKOR_VERSION "\n");
        if (arg == "--script") {
            if (i + 1 == argc) return Refuse("--script needs a FILE (- for standard input)");
            options.script = argv[++i];
        } else if (arg == "--keep-going") {
            options.keepGoing = true;
        } else if (arg == "--gui") {
            options.window = true;
        } else if (arg == "--tui") {
            options.terminal = true;
        } else if (arg == "--scale") {
            options.scale = i + 1 < argc ? ScaleOf(argv[++i]) : std::nullopt;
            if (!options.scale) return Refuse("--scale needs a whole number from 1 to 8");
            options.window = true;
        } else {
            return Refuse("unknown option \"" + VisibleText(arg) + "\"");
        }
    }
    if (options.keepGoing && !options.script)
        return Refuse("--keep-going applies to --script only");
    if (options.script && options.terminal) return Refuse("--script and --tui exclude each other");
    if (options.script && options.window)
        return Refuse("--script and --gui (or --scale) exclude each other");
    if (options.terminal && options.window)
        return Refuse("--tui and --gui (or --scale) exclude each other");
    if (!options.script && !options.terminal && !options.window) return NoOption(options);
    return {options, 0};
}

// Runs the program under the script driver; gives the driver's exit code, or 2 when the script
// cannot be opened or read to its end.
int RunScriptFile(const Options& options) {
    zk::script::ScriptSource source(*options.script);
    if (const auto error = source.OpenError()) {
        Complain("zelkor: cannot open the script \"" + VisibleText(*options.script) +
                 "\": " + *error + '\n');
        return kExitUsage;
    }
    const int code = RunScript(source, STDOUT_FILENO, STDERR_FILENO, options.keepGoing);
    if (const auto error = source.ReadError()) {
        Complain("zelkor: cannot read the script \"" + VisibleText(*options.script) +
                 "\": " + *error + '\n');
        return kExitUsage;
    }
    return code;
}

// A window start that found the user's window already open brought it forward instead of
// opening another; it says so, in one line, since that window may be out of sight.
void ReportHandover() {
    const std::optional<zk::device::Handover> handover = zk::device::HandedOver();
    if (!handover) return;
    const std::string where = handover->place.empty() ? "" : " on " + handover->place;
    Complain("zelkor: Zelkor is already open in a window" + where + " (process " +
             std::to_string(handover->process) +
             "): brought it to the front instead of opening another; 'zelkor --tui' runs a "
             "separate copy in a terminal\n");
}

int RunWindow(const Options& options) {
    const int code =
        zk::desktop::RunInWindow(RunProgram, options.scale.value_or(zk::desktop::kDefaultScale));
    ReportHandover();
    return code;
}

int RunTerminal() {
    if (!zk::terminal::StandardStreamsAreTerminal()) {
        Complain("zelkor: --tui: standard input and output must be a terminal\n");
        return kExitUsage;
    }
    return zk::terminal::RunInTerminal(RunProgram);
}

} // namespace

int main(int argc, char** argv) {
    zk::device::Start();
    Parsed parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    if (parsed.options->window) return RunWindow(*parsed.options);
    if (parsed.options->terminal) return RunTerminal();
    return RunScriptFile(*parsed.options);
}
