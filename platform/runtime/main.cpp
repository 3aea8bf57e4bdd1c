// The program's real entry point: reads the command line, picks a display, and calls the
// program's WinMain as a handheld's runtime would.
//
//   zelkor --script FILE [--keep-going]   run FILE (- for standard input) with no window
//   zelkor --gui [--scale N]              the desktop window
//   zelkor --tui                          the terminal front-end
//   zelkor                                the window where one can be opened, else the terminal
//                                         front-end when run in a terminal
//   zelkor --help | --version
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "display/headless/script_driver.h"
#include "display/desktop/desktop.h"
#include "display/terminal/terminal.h"
#include "instance/instance.h"
#include "platform/api.h"
#include "device/device.h"

#ifndef ZELKOR_VERSION
#define ZELKOR_VERSION "(unversioned build)"
#endif

namespace {

constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: zelkor --script FILE [--keep-going]\n"
    "       zelkor [--gui [--scale N] | --tui]\n"
    "       zelkor --help | --version\n"
    "\n"
    "Zelkor, a pocket reference tool for electricians: twenty small calculators.\n"
    "\n"
    "Options:\n"
    "  --script FILE   run the program with no window, driven by the commands in FILE\n"
    "                  (- reads standard input); the exit code is 0 when every check held,\n"
    "                  1 when a check failed, 2 when the script is malformed\n"
    "  --keep-going    with --script: report a failed check and go on\n"
    "  --gui           the desktop window; also what a start with no option opens where a\n"
    "                  window can be opened (DISPLAY or WAYLAND_DISPLAY)\n"
    "  --tui           the terminal front-end; what a start with no option opens elsewhere when\n"
    "                  standard input and output are a terminal\n"
    "  --scale N       the desktop window's scale, 1 to 8 (default 2): each pixel of the\n"
    "                  handheld's 240 x 320 screen is N x N pixels; implies --gui\n"
    "  --help          show this text\n"
    "  --version       show the program's version\n"
    "\n"
    "Keys in the window:\n"
    "  mouse           the stylus: a click is a tap, a double click a double tap; the wheel\n"
    "                  steps the spin selector under it and moves through the catalogue\n"
    "  F1, F2          the left and right soft keys (\"Close\"; \"Select\" or \"Menu\")\n"
    "  Enter           \"Select\" in the catalogue; pushes the focused button\n"
    "  Tab, Shift+Tab  the next / previous field\n"
    "  Up, Down        choose a calculator; step the focused spin selector; in a field, the\n"
    "                  previous / next field\n"
    "  Left, Right     step the focused spin selector; move the caret in a field\n"
    "  .               \"Decimal Point\" of the menu\n"
    "  Esc             the Back key: deletes the character before the caret; closes the menu\n"
    "  Backspace, Delete, Home, End   edit the focused field; with Shift: select\n"
    "  Ctrl+A          select the whole field\n"
    "  Ctrl+C, Ctrl+V  copy (the selection, or the whole field) and paste, with the desktop\n"
    "\n"
    "Keys in the terminal:\n"
    "  F1, Ctrl+L      the left soft key (\"Close\")\n"
    "  F2, Ctrl+R      the right soft key (\"Select\" in the catalogue, \"Menu\" in a "
    "calculator);\n"
    "                  in the menu: Up and Down choose, Enter takes, Esc closes\n"
    "  Enter           \"Select\" in the catalogue; pushes the focused button\n"
    "  Up, Down        choose a calculator; step the focused spin selector; elsewhere move\n"
    "                  to the previous / next field, as do Tab and Shift+Tab\n"
    "  Left, Right     step the focused spin selector; move the caret in a field\n"
    "  .               \"Decimal Point\" of the menu\n"
    "  Esc             the Back key: deletes the character before the caret\n"
    "  Backspace, Delete, Home, End   edit the focused field\n"
    "  Ctrl+C          end the program at once (exit code 130)\n"
    "  Ctrl+Z          stop the program, as a shell does (fg continues it)\n"
    "  mouse           a click is a tap: fields, buttons, spin arrows, rows, soft keys\n";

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

Parsed Refuse(const std::string& message) {
    std::cerr << "zelkor: " << message << "\nTry 'zelkor --help'.\n";
    return {std::nullopt, kExitUsage};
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
    std::cerr << "zelkor: no display is available: " << kNoWindow << ", and " << kNoTerminal
              << ".\nRun it on a desktop or in a terminal, or run a script with --script FILE "
                 "(see 'zelkor --help').\n";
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

Parsed ParseCommandLine(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return {std::nullopt, 0};
        }
        if (arg == "--version") {
            std::cout << "zelkor " << ZELKOR_VERSION << '\n';
            return {std::nullopt, 0};
        }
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
            return Refuse("unknown option \"" + std::string(arg) + "\"");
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

// Calls the program's WinMain, as the handheld's runtime does, and gives its exit code.
int RunProgram() {
    std::u16string commandLine; // the program reads none
    return WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
}

// Runs the program under the script driver; gives the driver's exit code.
int RunScript(const Options& options) {
    std::ifstream file;
    bool fromStandardInput = *options.script == "-";
    if (!fromStandardInput) {
        file.open(*options.script, std::ios::binary);
        if (!file) {
            std::cerr << "zelkor: cannot open the script \"" << *options.script << "\"\n";
            return kExitUsage;
        }
    }
    zk::script::ScriptDriver driver(fromStandardInput ? std::cin : file, std::cout, std::cerr,
                                    options.keepGoing);
    zk::instance::SetEnabled(false); // a script run is private
    zk::device::SetDisplay(&driver);
    int code = driver.Finish(RunProgram());
    zk::device::SetDisplay(nullptr);
    return code;
}

int RunTerminal() {
    if (!zk::terminal::StandardStreamsAreTerminal()) {
        std::cerr << "zelkor: --tui: standard input and output must be a terminal\n";
        return kExitUsage;
    }
    return zk::terminal::RunInTerminal(RunProgram);
}

} // namespace

int main(int argc, char** argv) {
    zk::device::Start();
    Parsed parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    if (parsed.options->window)
        return zk::desktop::RunInWindow(RunProgram,
                                        parsed.options->scale.value_or(zk::desktop::kDefaultScale));
    if (parsed.options->terminal) return RunTerminal();
    return RunScript(*parsed.options);
}
