// The program's real entry point: reads the command line, picks a display, and calls the
// program's WinMain as a handheld's runtime would.
//
//   zelkor --script FILE [--keep-going]   run FILE (- for standard input) with no window
//   zelkor --help | --version
//
// The window (--gui, --scale N) and terminal (--tui) displays are not available yet; they are
// answered with a message and exit code 2, as is a start with no option at all.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "display/headless/script_driver.h"
#include "instance/instance.h"
#include "platform/api.h"
#include "platform/device.h"

#ifndef ZELKOR_VERSION
#define ZELKOR_VERSION "(unversioned build)"
#endif

namespace {

constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: zelkor --script FILE [--keep-going]\n"
    "       zelkor --help | --version\n"
    "\n"
    "Zelkor, a pocket reference tool for electricians: twenty small calculators.\n"
    "\n"
    "Options:\n"
    "  --script FILE   run the program with no window, driven by the commands in FILE\n"
    "                  (- reads standard input); the exit code is 0 when every check held,\n"
    "                  1 when a check failed, 2 when the script is malformed\n"
    "  --keep-going    with --script: report a failed check and go on\n"
    "  --gui           the desktop window (not available yet)\n"
    "  --tui           the terminal front-end (not available yet)\n"
    "  --scale N       the desktop window's scale (not available yet)\n"
    "  --help          show this text\n"
    "  --version       show the program's version\n";

struct Options {
    std::optional<std::string> script;
    bool keepGoing = false;
};

// What the command line asks for: a script run (options), or an answer already given (the exit
// code).
struct Parsed {
    std::optional<Options> options;
    int exitCode = 0;
};

Parsed Refuse(const std::string& message) {
    std::cerr << "zelkor: " << message << "\nTry 'zelkor --help'.\n";
    return {std::nullopt, kExitUsage};
}

Parsed NotAvailable(std::string_view option, std::string_view display) {
    std::cerr << "zelkor: " << option << ": " << display
              << " is not available yet; run a script with --script FILE\n";
    return {std::nullopt, kExitUsage};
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
            return NotAvailable(arg, "the desktop window");
        } else if (arg == "--tui") {
            return NotAvailable(arg, "the terminal front-end");
        } else if (arg == "--scale") {
            return NotAvailable(arg, "the desktop window");
        } else {
            return Refuse("unknown option \"" + std::string(arg) + "\"");
        }
    }
    if (!options.script) {
        if (options.keepGoing) return Refuse("--keep-going applies to --script only");
        std::cerr << "zelkor: no display is available: the desktop window and the terminal "
                     "front-end are not available yet.\n"
                     "Run a script with --script FILE (see 'zelkor --help').\n";
        return {std::nullopt, kExitUsage};
    }
    return {options, 0};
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
    std::u16string commandLine; // the program reads none
    int programExitCode =
        WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
    int code = driver.Finish(programExitCode);
    zk::device::SetDisplay(nullptr);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    Parsed parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return RunScript(*parsed.options);
}
