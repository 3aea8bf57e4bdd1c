// The script driver end to end: short scripts run through the test program, each checked for its
// exit code and the exact message on standard error. These are the lines a script can get wrong
// or ask the impossible with; the scripts beside this file show each command at work.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where this test's files go: the script, what the run wrote (apart from any other run of the
// tests at the same time).
std::string TestFiles() {
    return testing::TempDir() + "driver_run_" + std::to_string(getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name();
}

// How a run is started besides its script: `shell` runs first in the same shell (a ulimit) and
// `prefix` goes before the program (a timeout); `script` replaces the script file's path, and
// `out` is where standard output goes instead of a file read back.
struct Surroundings {
    std::string shell = "";
    std::string prefix = "";
    std::string script = "";
    std::string out = "";
};

// Runs the test program on a script holding `lines`.
RunResult RunScript(const std::string& lines, const Surroundings& around = {}) {
    const std::string base = TestFiles();
    std::ofstream(base + ".script", std::ios::binary) << lines;
    const std::string script = around.script.empty() ? base + ".script" : around.script;
    const std::string out = around.out.empty() ? base + ".out" : around.out;
    const std::string command = around.shell + around.prefix + ' ' + ZK_DRIVER_APP + " --script '" +
                                script + "' >'" + out + "' 2>'" + base + ".err'";
    int status = std::system(command.c_str());
    RunResult run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(base + ".out");
    run.err = ReadFile(base + ".err");
    for (const char* kind : {".script", ".out", ".err"})
        std::remove((base + kind).c_str());
    return run;
}

struct Case {
    const char* script;
    int exitCode;
    const char* err;
};

void ExpectRuns(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->script);
        RunResult run = RunScript(c->script);
        EXPECT_EQ(run.exitCode, c->exitCode);
        EXPECT_EQ(run.err, c->err);
    }
}

TEST(DriverRuns, MalformedLinesStopWithExitCode2) {
    const Case cases[] = {
        {"type \"abc\nexpect 1144 x\n", 2, "line 1: unterminated quote\n"},
        {"\n# fine\ntype \xc3\x28\n", 2, "line 3: the line is not valid UTF-8\n"},
        {"softkey up\n", 2, "line 1: expected right or left, got \"up\"\n"},
        {"tap\n", 2, "line 1: missing ID; usage: tap ID\n"},
        {"dump 1\n", 2, "line 1: unexpected word \"1\"; usage: dump\n"},
        {"screenshot /nonexistent/out.png\n", 2,
         "line 1: screenshot: cannot create /nonexistent/out.png: No such file or directory\n"},
    };
    ExpectRuns(std::begin(cases), std::end(cases));
}

TEST(DriverRuns, ImpossibleCommandsStopWithExitCode2) {
    const Case cases[] = {
        {"select 3\n", 2, "line 1: row 3 is out of range (0 to 2)\n"},
        {"tap 1234\n", 2, "line 1: the active window has no control 1234\n"},
        {"expect 1234 x\n", 2, "line 1: the active window has no control 1234\n"},
        {"menu Nothing\n", 2,
         "line 1: the menu has no item \"Nothing\" (it has \"Clear\" \"Open Second\" "
         "\"Quit With 3\")\n"},
        {"caret 0\n", 2, "line 1: the focus is on 1001 (listview), not on an edit\n"},
        {"expect-caret 0\n", 2, "line 1: the focus is on 1001 (listview), not on an edit\n"},
        {"tap 1144\ncaret 1\n", 2, "line 2: caret 1 is beyond the text (0 to 0)\n"},
        {"tap 1144\nselection 0 3\n", 2, "line 2: END 3 is beyond the text (0 to 0)\n"},
        {"spin 1144 next\n", 2, "line 1: control 1144 (edit) is not a list\n"},
        {"expect-entries 1148 Push\n", 2, "line 1: control 1148 (button) is not a list\n"},
        {"spin 1001 next\n", 2, "line 1: list 1001 has no spin arrows\n"},
        {"menu \"Open Second\"\nselect 0\n", 2, "line 2: the active window has no list view\n"},
        {"menu \"Open Second\"\nmenu Clear\n", 2, "line 2: the menu bar has no pop-up menu\n"},
        {"menu \"Open Second\"\nexpect 1144 \"\"\n", 2,
         "line 2: the active window has no control 1144\n"},
    };
    ExpectRuns(std::begin(cases), std::end(cases));
}

TEST(DriverRuns, OnlyHowTheProgramEndedCanBeCheckedAfterItsEnd) {
    const Case cases[] = {
        {"menu \"Quit With 3\"\nexpect-ended 3\n", 0, ""},
        {"menu \"Quit With 3\"\nexpect-ended 0\n", 1,
         "line 2: expected the program to have ended with code 0, it ended with 3\n"},
        {"menu \"Quit With 3\"\nprint 1144\n", 2, "line 2: the program has ended\n"},
        {"menu \"Quit With 3\"\nsettext 1144 1\n", 2, "line 2: the program has ended\n"},
        {"menu \"Quit With 3\"\nexpect-caption x\n", 2, "line 2: the program has ended\n"},
        {"softkey left\ntype 12\n", 2, "line 2: the program has ended\n"},
        // The program ends at the fourth character, with three still to type.
        {"tap 1152\ntype quitter\n", 2, "line 2: the program has ended\n"},
        {"tap 1152\ntype quit\nexpect-ended 4\n", 0, ""},
        {"softkey left\nbogus\n", 2, "line 2: unknown command \"bogus\"\n"},
        {"expect-ended 0\n", 1,
         "line 1: expected the program to have ended with code 0, but it is still running\n"},
    };
    ExpectRuns(std::begin(cases), std::end(cases));
}

// What a script line holds reaches standard error as visible text: a NUL, or an escape that
// would steer the terminal, is shown as \xHH.
TEST(DriverRuns, ControlCharactersInALineAreShownEscaped) {
    using namespace std::string_literals;
    const struct {
        std::string script;
        int exitCode;
        std::string err;
    } cases[] = {
        {"bo\0gus\n"s, 2, "line 1: unknown command \"bo\\x00gus\"\n"},
        {"expect 1144 \"\x1b[2J\"\n", 1, "line 1: expected 1144 \"\\x1B[2J\", got \"\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        RunResult run = RunScript(c.script);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
    }
}

// A script that cannot be read, or output that cannot be written, is an error with exit code 2,
// never an empty script that held or a print that went nowhere.
TEST(DriverRuns, AScriptThatCannotBeReadOrOutputThatCannotBeWrittenFails) {
    const std::string folder = TestFiles() + ".folder";
    mkdir(folder.c_str(), 0700);
    const struct {
        const char* lines;
        Surroundings around;
        std::string err;
    } cases[] = {
        {"",
         {.script = folder},
         "zelkor: cannot read the script \"" + folder + "\": Is a directory\n"},
        {"",
         {.script = "/proc/self/mem"},
         "zelkor: cannot read the script \"/proc/self/mem\": Input/output error\n"},
        {"",
         {.script = folder + "/missing"},
         "zelkor: cannot open the script \"" + folder + "/missing\": No such file or directory\n"},
        {"print 1144\n", {.out = "/dev/full"}, "zelkor: write error: No space left on device\n"},
        {"dump\nexpect 1144 never\n",
         {.out = "/dev/full"},
         "zelkor: write error: No space left on device\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        RunResult run = RunScript(c.lines, c.around);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.err);
    }
    rmdir(folder.c_str());
}

// The longest line a script may hold, in bytes (docs/scripting.md).
constexpr std::size_t kMaxLineBytes = 1'048'576;

// A long input is carried out as it goes: memory does not grow with a spin's COUNT or a typed
// word's length. Under a limit the queued inputs would pass at once (2^31 taps, 16 lines that
// each type the longest word a line holds), each run is still going after three seconds, when it
// is stopped.
TEST(DriverRuns, LongInputsRunInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit a virtual memory limit";
#endif
    const Surroundings bounded{.shell = "ulimit -v 163840; ", .prefix = "timeout 3"};
    constexpr int kStoppedByTimeout = 124;
    std::string typing;
    for (int line = 0; line < 16; ++line)
        typing += "type " + std::string(kMaxLineBytes - 5, 'x') + '\n';
    for (const std::string& script : {std::string("spin 1146 next 2147483647\n"), typing}) {
        SCOPED_TRACE(script.substr(0, 20));
        RunResult run = RunScript(script, bounded);
        EXPECT_EQ(run.exitCode, kStoppedByTimeout);
        EXPECT_EQ(run.err, "");
    }
}

// Every check fails on a value that is almost the right one: a prefix, a longer or a shorter
// value, a wrong one. The field 1144 holds "12345" (typed and pasted; its echo 1145 the same),
// the clipboard "45", the caret stands at the end; the unit list 1146 holds Ohm, KOhm, MOhm with
// Ohm selected.
TEST(DriverRuns, EveryCheckFailsOnANearMiss) {
    const std::string filled = "tap 1144\ntype 123\npaste 45\n";
    const struct {
        const char* check;
        const char* err;
    } cases[] = {
        {"expect 1144 1234", "expected 1144 \"1234\", got \"12345\""},
        {"expect 1144 123456", "expected 1144 \"123456\", got \"12345\""},
        {"expect 1144 2345", "expected 1144 \"2345\", got \"12345\""},
        {"expect 1144 12354", "expected 1144 \"12354\", got \"12345\""},
        {"expect 1144 \"\"", "expected 1144 \"\", got \"12345\""},
        {"expect 1146 Oh", "expected 1146 \"Oh\", got \"Ohm\""},
        {"expect-entries 1146 Ohm KOhm",
         "expected 1146 entries \"Ohm\" \"KOhm\", got \"Ohm\" \"KOhm\" \"MOhm\""},
        {"expect-entries 1146 Ohm KOhm MOhm GOhm",
         "expected 1146 entries \"Ohm\" \"KOhm\" \"MOhm\" \"GOhm\", got \"Ohm\" \"KOhm\" "
         "\"MOhm\""},
        {"expect-entries 1146 Ohm MOhm KOhm",
         "expected 1146 entries \"Ohm\" \"MOhm\" \"KOhm\", got \"Ohm\" \"KOhm\" \"MOhm\""},
        {"expect-entries 1146 Ohm KOhm MOh",
         "expected 1146 entries \"Ohm\" \"KOhm\" \"MOh\", got \"Ohm\" \"KOhm\" \"MOhm\""},
        {"expect-enabled 1148 no", "expected 1148 disabled, got enabled"},
        {"expect-enabled 1151 yes", "expected 1151 enabled, got disabled"},
        {"expect-focus 1145", "expected the focus on 1145, got it on 1144 (edit)"},
        {"expect-caret 4", "expected the caret at 4 in 1144, got the caret at 5"},
        {"expect-caret 6", "expected the caret at 6 in 1144, got the caret at 5"},
        {"selection 1 3\nexpect-caret 1",
         "expected the caret at 1 in 1144, got the selection 1 to 3"},
        {"selection 1 3\nexpect-selection 0 3",
         "expected the selection 0 to 3 in 1144, got the selection 1 to 3"},
        {"selection 1 3\nexpect-selection 1 2",
         "expected the selection 1 to 2 in 1144, got the selection 1 to 3"},
        {"selection 1 3\nexpect-selection 1 4",
         "expected the selection 1 to 4 in 1144, got the selection 1 to 3"},
        {"expect-caption Driver", "expected the caption \"Driver\", got \"Driver Test\""},
        {"expect-caption \"Driver Tests\"",
         "expected the caption \"Driver Tests\", got \"Driver Test\""},
        {"expect-caption \"Driver Tent\"",
         "expected the caption \"Driver Tent\", got \"Driver Test\""},
        {"expect-clipboard 4", "expected the clipboard \"4\", got \"45\""},
        {"expect-clipboard 456", "expected the clipboard \"456\", got \"45\""},
        {"expect-clipboard 54", "expected the clipboard \"54\", got \"45\""},
        {"expect-clipboard \"\"", "expected the clipboard \"\", got \"45\""},
        {"menu \"Quit With 3\"\nexpect-ended 33",
         "expected the program to have ended with code 33, it ended with 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        const std::string script = filled + c.check + "\n";
        const auto lines = std::count(script.begin(), script.end(), '\n');
        RunResult run = RunScript(script);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "line " + std::to_string(lines) + ": " + c.err + "\n");
    }
}

// A line longer than the bound is refused with exit code 2, without reading on: a script of
// endless zeros (one endless line) ends at once, and a long line of words takes no memory beyond
// the bound's.
TEST(DriverRuns, ALineOverTheBoundIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
    const Surroundings bounded{.prefix = "timeout 60"};
#else
    const Surroundings bounded{.shell = "ulimit -v 163840; ", .prefix = "timeout 60"};
#endif
    const std::string refused = "line 1: the line is longer than " + std::to_string(kMaxLineBytes) +
                                " bytes, the longest a script line may be\n";
    std::string words = "expect-entries 1146";
    while (words.size() <= 4'000'000)
        words += " \"\"";
    for (const auto& [lines, script] :
         {std::pair<std::string, std::string>{"", "/dev/zero"}, {words + "\n", ""}}) {
        Surroundings around = bounded;
        around.script = script;
        SCOPED_TRACE(script.empty() ? "words" : script);
        RunResult run = RunScript(lines, around);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, refused);
    }
}

// What a run started with ARGS wrote on standard error, and its exit code. `feed` is called with
// the program's standard input and output, pipes, before the input is closed; with
// `nonBlockingInput`, the program's end of its input is non-blocking.
struct Started {
    int exitCode = -1;
    std::string err;
};
Started StartWith(const std::vector<std::string>& args,
                  const std::function<void(int in, int out)>& feed = nullptr,
                  bool nonBlockingInput = false) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    if (nonBlockingInput) fcntl(in[0], F_SETFL, fcntl(in[0], F_GETFL) | O_NONBLOCK);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        std::vector<char*> argv{const_cast<char*>(ZK_DRIVER_APP)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    for (int fd : {in[0], out[1], err[1]})
        close(fd);
    if (feed) feed(in[1], out[0]);
    close(in[1]);
    Started started;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
        started.err.append(buffer, static_cast<std::size_t>(n));
    close(err[0]);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    started.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return started;
}

// The command line reaches standard error as a script's lines do: an escape, a control
// character or a byte that is not UTF-8 is shown as \xHH, and never steers the terminal.
TEST(DriverRuns, CommandLineWordsAreShownEscaped) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--bogus\x1b]0;X\x07"},
         "zelkor: unknown option \"--bogus\\x1B]0;X\\x07\"\nTry 'zelkor --help'.\n"},
        {{"--b\xC2\x9B"
          "2J\xFF\xC3"},
         "zelkor: unknown option \"--b\\xC2\\x9B2J\\xFF\\xC3\"\nTry 'zelkor --help'.\n"},
        {{"--script", "no\x1b[2J\xC3\xA9"},
         "zelkor: cannot open the script \"no\\x1B[2J\xC3\xA9\": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const Started run = StartWith(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.err);
    }
}

// A standard input that another program left non-blocking, with no data yet, is waited for:
// the second line is written only once the first has been carried out (its print has arrived),
// when the driver is already reading again.
TEST(DriverRuns, ANonBlockingStandardInputIsWaitedFor) {
    const auto feed = [](int in, int out) {
        const std::string first = "print 1149\n", second = "expect 1144 x\n";
        ASSERT_EQ(write(in, first.data(), first.size()), static_cast<ssize_t>(first.size()));
        for (char c = 0; c != '\n' && read(out, &c, 1) == 1;) {
        }
        ASSERT_EQ(write(in, second.data(), second.size()), static_cast<ssize_t>(second.size()));
    };
    const Started run = StartWith({"--script", "-"}, feed, /*nonBlockingInput=*/true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "line 2: expected 1144 \"x\", got \"\"\n");
}

TEST(DriverRuns, AnEmptyScriptStopsTheProgramAtOnce) {
    RunResult run = RunScript("");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

} // namespace
