// The program's real entry point: reads the command line, picks a display, and calls the
// program's WinMain as a handheld's runtime would.
//
//   zelkor --script FILE [--keep-going]   run FILE (- for standard input) with no window
//   zelkor --gui [--scale N]              the desktop window
//   zelkor --tui                          the terminal front-end
//   zelkor                                the window where one can be opened, else the terminal
//                                         front-end when run in a terminal
//   zelkor --help | --version
//
// A build without the desktop window (ZELKOR_DESKTOP undefined) or the terminal front-end
// (ZELKOR_TERMINAL undefined) answers --gui and --scale, or --tui, with a message and exit code 2.
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "display/headless/script_driver.h"
#ifdef ZELKOR_DESKTOP
#include "display/desktop/desktop.h"
#endif
#ifdef ZELKOR_TERMINAL
#include "display/terminal/terminal.h"
#endif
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

[[maybe_unused]] Parsed NotAvailable(std::string_view option, std::string_view display) {
    std::cerr << "zelkor: " << option << ": " << display
              << " is not available yet; run a script with --script FILE\n";
    return {std::nullopt, kExitUsage};
}

// A start with no option: the desktop window where one can be opened, else the terminal
// front-end when it runs in one.
Parsed NoOption([[maybe_unused]] Options options) {
#ifdef ZELKOR_DESKTOP
    if (zk::desktop::WindowSystemAvailable()) {
        options.window = true;
        return {options, 0};
    }
    constexpr std::string_view kNoWindow =
        "no window can be opened (--gui needs SDL2, DISPLAY or WAYLAND_DISPLAY, and a window "
        "system that answers)";
#else
    constexpr std::string_view kNoWindow = "the desktop window (--gui) is not available yet";
#endif
#ifdef ZELKOR_TERMINAL
    if (zk::terminal::StandardStreamsAreTerminal()) {
        options.terminal = true;
        return {options, 0};
    }
    constexpr std::string_view kNoTerminal = "standard input and output are not a terminal (--tui)";
#else
    constexpr std::string_view kNoTerminal = "the terminal front-end (--tui) is not available yet";
#endif
    std::cerr << "zelkor: no display is available: " << kNoWindow << ", and " << kNoTerminal
              << ".\nRun it on a desktop or in a terminal, or run a script with --script FILE "
                 "(see 'zelkor --help').\n";
    return {std::nullopt, kExitUsage};
}

#ifdef ZELKOR_DESKTOP
std::optional<int> ScaleOf(std::string_view text) {
    int scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (error != std::errc() || end != text.data() + text.size() ||
        scale < zk::desktop::kMinScale || scale > zk::desktop::kMaxScale)
        return std::nullopt;
    return scale;
}
#endif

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
#ifdef ZELKOR_DESKTOP
            options.window = true;
#else
            return NotAvailable(arg, "the desktop window");
#endif
        } else if (arg == "--tui") {
#ifdef ZELKOR_TERMINAL
            options.terminal = true;
#else
            return NotAvailable(arg, "the terminal front-end");
#endif
        } else if (arg == "--scale") {
#ifdef ZELKOR_DESKTOP
            options.scale = i + 1 < argc ? ScaleOf(argv[++i]) : std::nullopt;
            if (!options.scale) return Refuse("--scale needs a whole number from 1 to 8");
            options.window = true;
#else
            return NotAvailable(arg, "the desktop window");
#endif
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

#ifdef ZELKOR_TERMINAL
int RunTerminal() {
    if (!zk::terminal::StandardStreamsAreTerminal()) {
        std::cerr << "zelkor: --tui: standard input and output must be a terminal\n";
        return kExitUsage;
    }
    return zk::terminal::RunInTerminal(RunProgram);
}
#endif

} // namespace

int main(int argc, char** argv) {
    Parsed parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
#ifdef ZELKOR_DESKTOP
    if (parsed.options->window)
        return zk::desktop::RunInWindow(RunProgram,
                                        parsed.options->scale.value_or(zk::desktop::kDefaultScale));
#endif
#ifdef ZELKOR_TERMINAL
    if (parsed.options->terminal) return RunTerminal();
#endif
    return RunScript(*parsed.options);
}
