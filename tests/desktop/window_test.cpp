// The program in a real window on a private X server (Xvfb), used as a person would: real X
// mouse clicks and key presses from xdotool. What the window shows after each input is compared,
// pixel for pixel, with what the same input makes the program draw in this process; so the
// window's mouse and key handling, its scale and its redrawing are all checked at once.
//
// Skipped where no X server can be started or xdotool is missing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "controls/controls.h"
#include "core/core.h"
#include "device/device.h"
#include "display/desktop/picture.h"
#include "display/script/script_text.h"
#include "gdi/gdi.h"
#include "platform/api.h"
#include "screen/screen.h"
#include "screen_points.h"
#include "shell/shell.h"
#include "x_session.h"

#include <X11/Xutil.h> // after gtest: Xlib defines None

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using device::Key;

constexpr int kScale = 2;
constexpr char kTitle[] = "Zelkor";

// --- A scenario: inputs given in-process and in the real window ------------------------------

// One input as the real window gets it.
struct Click {
    POINT at;
    int button = 1; // 4 and 5: the wheel up and down
    int count = 1;
};
struct Keys {
    std::string names; // xdotool key names, e.g. "ctrl+c Up Up"
};
struct Text {
    std::string text;
};
using XInput = std::variant<Click, Keys, Text>;

// One act of the scenario: the rounds that give the input in-process (what the window does with
// the X input, one round per event) and the X input itself, worked out from the screen as it is.
struct Act {
    std::string what;
    std::function<std::pair<std::vector<std::function<void()>>, XInput>()> plan;
};

using Rounds = std::vector<std::function<void()>>;

Act TapAt(std::string what, std::function<POINT()> where) {
    return {std::move(what), [where] {
                const POINT p = where();
                return std::pair{Rounds{[p] { device::TapScreen(p); }}, XInput{Click{p}}};
            }};
}

Act DoubleTapAt(std::string what, std::function<POINT()> where) {
    return {std::move(what), [where] {
                const POINT p = where();
                return std::pair{
                    Rounds{[p] { device::TapScreen(p); }, [p] { device::SecondTapScreen(p); }},
                    XInput{Click{p, 1, 2}}};
            }};
}

void PressAndRelease(Key key) {
    device::PressKey(key);
    device::ReleaseKey(key);
}

Act PressKeys(std::string names, std::vector<Key> keys) {
    return {"key " + names, [names, keys] {
                Rounds rounds;
                for (Key key : keys)
                    rounds.push_back([key] { PressAndRelease(key); });
                return std::pair{rounds, XInput{Keys{names}}};
            }};
}

Act PressSoftKey(std::string name, int index) {
    return {
        "key " + name, [name, index] {
            return std::pair{Rounds{[index] { device::TapSoftKey(index); }}, XInput{Keys{name}}};
        }};
}

// Typed text: a character a round, "." as the menu's "Decimal Point" (two rounds).
Act TypeText(std::string text) {
    return {"type " + text, [text] {
                Rounds rounds;
                for (char c : text) {
                    if (c == '.') {
                        rounds.push_back([] { device::TapSoftKey(1); });
                        rounds.push_back([] { device::TapPopupItem(u"Decimal Point"); });
                    } else {
                        rounds.push_back([c] { device::InputChar(static_cast<char16_t>(c)); });
                    }
                }
                return std::pair{rounds, XInput{Text{text}}};
            }};
}

// Records, in-process, what the screen shows at the start and after each act. Not the tests'
// StepDisplay: an act is planned only when its turn comes (its rounds and the X input it stands
// for), and a snapshot is taken between acts, not between their rounds.
class Recorder final : public device::Display {
  public:
    Recorder(const std::vector<Act>& acts, int scale) : acts_(acts), scale_(scale) {}

    void WaitForInput() override {
        if (!rounds_.empty()) {
            auto round = std::move(rounds_.front());
            rounds_.erase(rounds_.begin());
            round();
            return;
        }
        frames_.push_back(Snapshot());
        if (next_ == acts_.size()) {
            device::RequestStop(0);
            return;
        }
        auto [rounds, input] = acts_[next_++].plan();
        inputs_.push_back(input);
        rounds_ = std::move(rounds);
        rounds_.front()();
        rounds_.erase(rounds_.begin());
    }

    const std::vector<Image>& Frames() const { return frames_; }
    const std::vector<XInput>& Inputs() const { return inputs_; }

  private:
    // The screen as the window shows it.
    Image Snapshot() const {
        const desktop::PixelView picture = desktop::ScreenPicture();
        const int factor = device::kScreenWidth * scale_ / picture.width;
        Image image{picture.width * factor, picture.height * factor, {}};
        image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
        desktop::BlowUp(picture, factor, image.pixels.data(), image.width);
        return image;
    }

    const std::vector<Act>& acts_;
    int scale_;
    std::size_t next_ = 0;
    Rounds rounds_;
    std::vector<Image> frames_;
    std::vector<XInput> inputs_;
};

// Runs the program in-process through the acts, drawn at `scale` on a screen `rows` tall; gives
// the frames (the first before any act) and the X inputs.
std::pair<std::vector<Image>, std::vector<XInput>>
Record(const std::vector<Act>& acts, int scale = kScale, int rows = device::kScreenHeight) {
    device::Reset();
    screen::SetScale(scale);
    screen::SetScreenHeight(rows);
    Recorder recorder(acts, scale);
    device::SetDisplay(&recorder);
    std::u16string commandLine;
    WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
    device::SetDisplay(nullptr);
    device::Reset();
    screen::SetScale(1);
    screen::SetScreenHeight(device::kScreenHeight);
    return {recorder.Frames(), recorder.Inputs()};
}

// --- The real window ---------------------------------------------------------------------------

class DesktopWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        x_.emplace();
        if (!x_->Failure().empty()) GTEST_SKIP() << "no X server: " << x_->Failure();
        char pattern[] = "/tmp/zelkor-window-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch_ = pattern;
        fs::create_directory(scratch_ / "runtime");
        fs::permissions(scratch_ / "runtime", fs::perms::owner_all);
    }
    void TearDown() override {
        program_.reset();
        if (!scratch_.empty() && !HasFailure()) fs::remove_all(scratch_);
    }

    // The environment of the program: this server, and a registry of its own, so that no other
    // running copy of the program is found and none finds this one.
    std::vector<std::string> ProgramEnvironment() const {
        return {x_->DisplayVariable(),
                "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + (scratch_ / "runtime").string(),
                "SDL_VIDEODRIVER=", "LC_ALL=C.UTF-8"};
    }

    // Starts zelkor with these options and waits for its window.
    std::unique_ptr<Process> Start(const std::vector<std::string>& options, Window* window) {
        std::vector<std::string> argv{ZK_ZELKOR};
        argv.insert(argv.end(), options.begin(), options.end());
        auto process = std::make_unique<Process>(argv, ProgramEnvironment(),
                                                 (scratch_ / "zelkor.log").string());
        EXPECT_TRUE(process->Started());
        const auto found = x_->FindWindow(kTitle);
        EXPECT_TRUE(found) << "no window \"" << kTitle << "\" appeared; " << Log();
        if (found) *window = *found;
        return process;
    }

    std::string Log() const {
        std::ifstream in(scratch_ / "zelkor.log");
        std::stringstream text;
        text << in.rdbuf();
        return "the program said: \"" + text.str() + "\"";
    }

    bool Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return RunToEnd(args, {x_->DisplayVariable()}) == 0;
    }

    void Give(Window window, const XInput& input) {
        const std::string id = std::to_string(window);
        if (const auto* click = std::get_if<Click>(&input)) {
            // The middle of the block of window pixels that shows the screen point.
            const int x = click->at.x * kScale + kScale / 2;
            const int y = click->at.y * kScale + kScale / 2;
            ASSERT_TRUE(Xdotool({"mousemove", "--window", id, std::to_string(x), std::to_string(y),
                                 "click", "--repeat", std::to_string(click->count), "--delay", "60",
                                 std::to_string(click->button)}));
        } else if (const auto* keys = std::get_if<Keys>(&input)) {
            std::vector<std::string> args{"key", "--delay", "60"};
            std::istringstream names(keys->names);
            for (std::string name; names >> name;)
                args.push_back(name);
            ASSERT_TRUE(Xdotool(args));
        } else {
            ASSERT_TRUE(Xdotool({"type", "--delay", "60", std::get<Text>(input).text}));
        }
    }

    // Waits until the window shows `expected`; on failure leaves both pictures in the scratch
    // folder.
    void ExpectShows(Window window, const Image& expected, const std::string& what) {
        std::optional<Image> shown;
        const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
        while (std::chrono::steady_clock::now() < deadline) {
            shown = x_->Capture(window);
            if (shown && *shown == expected) return;
            std::this_thread::sleep_for(20ms);
        }
        const std::string stem = (scratch_ / ("step-" + std::to_string(step_))).string();
        WritePng(expected, stem + "-expected.png");
        if (shown) WritePng(*shown, stem + "-shown.png");
        ADD_FAILURE() << "after \"" << what << "\" the window does not show what the program "
                      << "draws; see " << stem << "-*.png; " << Log();
    }

    std::optional<XServer> x_;
    fs::path scratch_;
    std::unique_ptr<Process> program_;
    int step_ = 0;
};

TEST_F(DesktopWindow, ShowsWhatTheProgramDrawsAndTakesTheMouseAndTheKeyboard) {
    const std::vector<Act> acts = {
        DoubleTapAt("double tap on row 2 of the catalogue", [] { return CataloguePoint(2); }),
        {"wheel down over the catalogue",
         [] {
             return std::pair{Rounds{[] { PressAndRelease(Key::Down); }},
                              XInput{Click{CataloguePoint(4), 5}}};
         }},
        PressKeys("Up Up Up", {Key::Up, Key::Up, Key::Up}),
        TapAt("tap on \"Select\"", [] { return SoftKeyPoint(1); }),
        TapAt("tap on the first field", [] { return Center(ControlRect(kFirstField)); }),
        TypeText("12.5"),
        TapAt("tap on the second field", [] { return Center(ControlRect(kSecondField)); }),
        TypeText("3"),
        TapAt("tap on the next arrow of the result's unit",
              [] { return SpinArrowPoint(kResultUnitArrows, true); }),
        PressKeys("Escape", {Key::Back}),
        PressSoftKey("F2", 1),
        {"key Escape with the menu open",
         [] {
             return std::pair{Rounds{[] { device::ClosePopup(); }}, XInput{Keys{"Escape"}}};
         }},
        TapAt("tap on the first field", [] { return Center(ControlRect(kFirstField)); }),
        {"key ctrl+c (no selection: the whole field)",
         [] {
             return std::pair{Rounds{[] { device::SetClipboardText(u"12.5"); }},
                              XInput{Keys{"ctrl+c"}}};
         }},
        TapAt("tap on the second field", [] { return Center(ControlRect(kSecondField)); }),
        {"key ctrl+v",
         [] {
             return std::pair{Rounds{[] {
                                  device::SetClipboardText(u"12.5");
                                  PressAndRelease(Key::CtrlV);
                              }},
                              XInput{Keys{"ctrl+v"}}};
         }},
        PressKeys("shift+Home", {Key::ShiftHome}),
        TypeText("2"),
        PressKeys("Tab Right", {Key::Tab, Key::Right}),
        {"wheel down over the mode list",
         [] {
             const POINT p = Center(ControlRect(kModeList));
             return std::pair{Rounds{[] {
                                  device::TapSpinArrow(
                                      GetDlgItem(device::ActiveWindow(), kModeArrows), true);
                              }},
                              XInput{Click{p, 5}}};
         }},
        PressSoftKey("F1", 0),
    };
    const auto [frames, inputs] = Record(acts);
    ASSERT_EQ(frames.size(), acts.size() + 1);

    Window window = 0;
    program_ = Start({"--gui", "--scale", std::to_string(kScale)}, &window);
    ASSERT_NE(window, 0u);
    ExpectShows(window, frames[0], "start");
    ASSERT_TRUE(Xdotool({"windowfocus", "--sync", std::to_string(window)}));
    for (std::size_t i = 0; i < acts.size() && !HasFailure(); ++i) {
        step_ = static_cast<int>(i) + 1;
        Give(window, inputs[i]);
        ExpectShows(window, frames[i + 1], acts[i].what);
    }
    // "Close" in the catalogue ends the program.
    ASSERT_TRUE(Xdotool({"key", "F1"}));
    EXPECT_EQ(program_->Wait(), 0) << Log();
}

// The program's icon (icon group 101, its 32 x 32 image) as the window manager gets it.
std::vector<unsigned long> ExpectedWindowIcon() {
    const gdi::Icon* icon =
        gdi::IconOf(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101)));
    const gdi::IconImage* image = icon ? icon->ImageFor(32) : nullptr;
    if (image == nullptr || image->colour.width != 32) return {};
    std::vector<unsigned long> numbers{32, 32};
    for (std::uint32_t argb : desktop::IconArgb(*image))
        numbers.push_back(argb);
    return numbers;
}

TEST_F(DesktopWindow, IsTitledWithTheProgramsIconAndClosingItEndsTheProgramWithZero) {
    Window window = 0;
    program_ = Start({"--gui"}, &window);
    ASSERT_NE(window, 0u);
    const std::vector<unsigned long> icon = ExpectedWindowIcon();
    ASSERT_EQ(icon.size(), 2u + 32 * 32) << "no 32 x 32 image in icon group 101";
    EXPECT_EQ(x_->NumbersOf(window, "_NET_WM_ICON"), icon);
    x_->RequestClose(window);
    EXPECT_EQ(program_->Wait(), 0) << Log();
}

// The window follows the form on show in its title, so that task bars tell windows apart.
TEST_F(DesktopWindow, IsTitledAfterTheFormOnShow) {
    const auto [frames, inputs] = Record({TapAt("tap on row 0", [] { return CataloguePoint(0); })});
    Window window = 0;
    program_ = Start({"--gui", "--scale", std::to_string(kScale)}, &window);
    ASSERT_NE(window, 0u);
    ExpectShows(window, frames.at(0), "start");
    ASSERT_TRUE(Xdotool({"windowfocus", "--sync", std::to_string(window)}));
    Give(window, inputs.at(0));
    ASSERT_TRUE(Xdotool({"key", "F2"})); // "Select"
    EXPECT_EQ(x_->FindWindow("Ohm's Law \u2014 Zelkor"), window) << Log();
    ASSERT_TRUE(Xdotool({"key", "F1"})); // "Close": back in the catalogue
    EXPECT_EQ(x_->FindWindow(kTitle), window) << Log();
}

// The screen as a window of `width` x `height` shows it: drawn at `scale`, centred between grey
// bars.
Image Framed(const Image& screen, int width, int height) {
    constexpr std::uint32_t kBar = 0x303030;
    Image framed{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, kBar)};
    const int left = (width - screen.width) / 2;
    const int top = (height - screen.height) / 2;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            framed.pixels[std::size_t(top + y) * width + left + x] = screen.At(x, y);
    return framed;
}

// Resized, the window shows the screen at the largest whole scale that fits, text drawn at that
// size, centred with bars where the window's shape differs from the screen's; taps still land.
TEST_F(DesktopWindow, ResizedItRedrawsTheScreenAtTheScaleThatFits) {
    POINT row{};
    const std::vector<Act> acts = {TapAt("tap on row 3 of the catalogue", [&] {
        row = CataloguePoint(3);
        return row;
    })};
    const auto frames = Record(acts, 3).first;
    Window window = 0;
    program_ = Start({"--gui", "--scale", "1"}, &window);
    ASSERT_NE(window, 0u);
    // No largest size for the window manager: the window may be maximised.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(x_->Connection(), window, &hints, &supplied), 0);
    EXPECT_FALSE(hints.flags & PMaxSize) << "the window has a largest size";
    constexpr int kWidth = 3 * 240 + 60, kHeight = 3 * 320 + 30;
    // All of it on the screen, where it can be captured.
    ASSERT_TRUE(Xdotool({"windowmove", "--sync", std::to_string(window), "0", "0"}));
    ASSERT_TRUE(Xdotool({"windowsize", "--sync", std::to_string(window), std::to_string(kWidth),
                         std::to_string(kHeight)}));
    ExpectShows(window, Framed(frames[0], kWidth, kHeight), "resized to scale 3 and a bit");
    ASSERT_TRUE(Xdotool({"windowfocus", "--sync", std::to_string(window)}));
    // A tap on row 3, in the window's pixels at the new size.
    ASSERT_TRUE(Xdotool({"mousemove", "--window", std::to_string(window),
                         std::to_string(30 + row.x * 3 + 1), std::to_string(15 + row.y * 3 + 1),
                         "click", "1"}));
    ExpectShows(window, Framed(frames[1], kWidth, kHeight), "tap on row 3 at scale 3");
}

// Made taller than the handheld's screen in proportion, the window shows a taller screen at the
// scale its width takes, the soft keys at its bottom, as a taller handheld has; they still work.
TEST_F(DesktopWindow, ResizedTallerItShowsATallerScreen) {
    constexpr int kWidth = 2 * 240, kHeight = 1000; // 500 rows at scale 2
    constexpr POINT kSelect{200, 490}; // the right soft key, "Select", 10 rows above the bottom
    const auto frames = Record({TapAt("tap on Select", [] { return kSelect; })}, 2, 500).first;
    Window window = 0;
    program_ = Start({"--gui", "--scale", "2"}, &window);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(Xdotool({"windowmove", "--sync", std::to_string(window), "0", "0"}));
    ASSERT_TRUE(Xdotool({"windowsize", "--sync", std::to_string(window), std::to_string(kWidth),
                         std::to_string(kHeight)}));
    ExpectShows(window, frames[0], "resized to 480 x 1000");
    ASSERT_TRUE(
        Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(2 * kSelect.x + 1),
                 std::to_string(2 * kSelect.y + 1), "click", "1"}));
    ExpectShows(window, frames[1], "Select at the bottom of the taller screen");
}

// A scale too large for the screen opens a window that fits on it, and says so in one line.
TEST_F(DesktopWindow, AScaleTooLargeForTheScreenGivesAWindowThatFits) {
    Window window = 0;
    program_ = Start({"--gui", "--scale", "8"}, &window);
    ASSERT_NE(window, 0u);
    XWindowAttributes root{};
    XGetWindowAttributes(x_->Connection(), DefaultRootWindow(x_->Connection()), &root);
    const auto shown = x_->Capture(window);
    ASSERT_TRUE(shown);
    EXPECT_LE(shown->width, root.width);
    EXPECT_LE(shown->height, root.height);
    x_->RequestClose(window);
    EXPECT_EQ(program_->Wait(), 0);
    EXPECT_NE(Log().find("--scale 8 does not fit on this screen"), std::string::npos) << Log();
}

// A key a number-only field refuses shows on the field for a moment: it is drawn inverted, then
// as before.
TEST_F(DesktopWindow, AKeyAFieldRefusesShowsOnTheFieldForAMoment) {
    RECT field{};
    const std::vector<Act> acts = {TapAt("tap on row 0", [] { return CataloguePoint(0); }),
                                   PressSoftKey("F2", 1), TapAt("tap on the first field", [&] {
                                       field = ControlRect(kFirstField);
                                       return Center(field);
                                   })};
    const auto [frames, inputs] = Record(acts);
    Image inverted = frames[3];
    for (int y = field.top * kScale; y < field.bottom * kScale; ++y)
        for (int x = field.left * kScale; x < field.right * kScale; ++x)
            inverted.pixels[std::size_t(y) * inverted.width + x] ^= 0xFFFFFF;
    Window window = 0;
    program_ = Start({"--gui", "--scale", std::to_string(kScale)}, &window);
    ASSERT_NE(window, 0u);
    ExpectShows(window, frames[0], "start");
    ASSERT_TRUE(Xdotool({"windowfocus", "--sync", std::to_string(window)}));
    for (const XInput& input : inputs)
        Give(window, input);
    ExpectShows(window, frames[3], "the field taken");
    // The sign is short and a capture is slow on a busy machine: a few keys give it a few chances
    // to be caught.
    bool signShown = false;
    for (int attempt = 0; attempt < 5 && !signShown; ++attempt) {
        Give(window, Text{"q"});
        const auto until = std::chrono::steady_clock::now() + 1s;
        while (!signShown && std::chrono::steady_clock::now() < until)
            signShown = x_->Capture(window) == inverted;
    }
    EXPECT_TRUE(signShown) << "the field never showed inverted";
    ExpectShows(window, frames[3], "the sign gone, nothing typed");
}

// utime + stime of a process, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command name (which may hold blanks) start after its ')'.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int n = 3; fields >> field; ++n) {
        if (n == 14) utime = std::stol(field);
        if (n == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

TEST_F(DesktopWindow, AnIdleWindowUsesNoCpu) {
    Window window = 0;
    program_ = Start({"--gui", "--scale", "3"}, &window);
    ASSERT_NE(window, 0u);
    // Drawn at the scale asked for: from here on nothing happens.
    ExpectShows(window, Record({}, 3).first.at(0), "start at scale 3");
    const long before = CpuTicks(program_->Pid());
    std::this_thread::sleep_for(2s);
    const long after = CpuTicks(program_->Pid());
    EXPECT_LE(after - before, 2) << "clock ticks used in two idle seconds";
}

TEST_F(DesktopWindow, ASecondStartBringsTheWindowBackSaysSoAndEnds) {
    Window window = 0;
    program_ = Start({"--gui"}, &window);
    ASSERT_NE(window, 0u);
    ExpectShows(window, Record({}).first.at(0), "start");
    // Put out of sight, as minimising would.
    XUnmapWindow(x_->Connection(), window);
    XSync(x_->Connection(), False);
    ASSERT_FALSE(x_->Viewable(window));
    const fs::path secondLog = scratch_ / "second.log";
    Process second({ZK_ZELKOR}, ProgramEnvironment(), secondLog.string());
    EXPECT_EQ(second.Wait(), 0) << Log();
    // It says, in one line, what it handed over to: the window may be out of the user's sight.
    // (Its first line: a sanitizer build's leak report may follow it.)
    std::ifstream said(secondLog);
    std::string line;
    std::getline(said, line);
    EXPECT_EQ(line, "zelkor: Zelkor is already open in a window on " + x_->DisplayVariable() +
                        " (process " + std::to_string(program_->Pid()) +
                        "): brought it to the front instead of opening another; 'zelkor "
                        "--tui' runs a separate copy in a terminal");
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (!x_->Viewable(window) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(x_->Viewable(window)) << "the running window did not come back";
    EXPECT_EQ(x_->FindWindow(kTitle), window) << "a second window opened";
    x_->RequestClose(window);
    EXPECT_EQ(program_->Wait(), 0) << Log();
}

// A window system that answers is no use without a working SDL2: --gui says what SDL lacks, and a
// start with no option goes on as where no window system answers (here, with no terminal either,
// it ends saying no display is available).
TEST_F(DesktopWindow, WithAnSdlThatLacksFunctionsNoWindowOpens) {
    std::vector<std::string> environment = ProgramEnvironment();
    environment.push_back(std::string("LD_LIBRARY_PATH=") + ZK_SDL_LACKING);
    const std::string log = (scratch_ / "zelkor.log").string();

    Process gui({ZK_ZELKOR, "--gui"}, environment, log);
    EXPECT_EQ(gui.Wait(), 2) << Log();
    EXPECT_NE(Log().find("zelkor: cannot open a window: libSDL2-2.0.so.0 lacks SDL_"),
              std::string::npos)
        << Log();

    Process plain({ZK_ZELKOR}, environment, log);
    EXPECT_EQ(plain.Wait(), 2) << Log();
    EXPECT_NE(Log().find("zelkor: no display is available: no window can be opened"),
              std::string::npos)
        << Log();
}

} // namespace
} // namespace zk::test
