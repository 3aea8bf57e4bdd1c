// The desktop display: each time the core waits for input, the window is drawn again if the
// screen changed, and the display blocks in SDL_WaitEvent until the window system or another
// instance of the program has something (an idle window uses no CPU). Events are carried out one
// per round, each against the screen as the ones before it left it, so that a key typed ahead acts
// on what the keys before it made of the form. SDL is loaded only when a window is wanted (see
// sdl_library.h).
//
// Index
//   1. Helpers
//   2. The display: rounds, drawing, the window
//   3. Mouse and keys
//   4. Running the program in a window
#include "display/desktop/desktop.h"

#include <langinfo.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "device/device.h"
#include "device/key_actions.h"
#include "device/signs.h"
#include "display/desktop/answer_deadline.h"
#include "display/desktop/keys.h"
#include "display/desktop/picture.h"
#include "display/desktop/request_waker.h"
#include "display/desktop/sdl_library.h"
#include "gdi/gdi.h"
#include "platform/api.h"
#include "unicode/unicode.h"

namespace zk::desktop {

// 1. Helpers ---------------------------------------------------------------------------------

namespace {

constexpr char kTitle[] = "Zelkor";
constexpr unsigned kIconGroup = 101;
constexpr int kIconSize = 32;
// How long the window system may take to answer the first call: a server across a slow link
// answers within a second or two; one that takes longer is taken as one that never will.
constexpr std::chrono::seconds kAnswerLimit{5};
// What the window system draws around the window (title bar, borders), allowed for when a scale
// is checked against the screen, since SDL knows it only once the window is shown.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 48;
// The bars beside the handheld's screen when the window's shape differs from it.
constexpr Uint8 kBarGrey = 0x30;

// The window that another instance's request brings forward (HandleRequests takes a plain
// function).
SDL_Window* windowToRaise = nullptr;

void BringForward() {
    if (windowToRaise == nullptr) return;
    Sdl().ShowWindow(windowToRaise);
    Sdl().RestoreWindow(windowToRaise);
    Sdl().RaiseWindow(windowToRaise);
}

void ToSystemClipboard(std::u16string_view text) {
    Sdl().SetClipboardText(unicode::Utf16ToUtf8(text).c_str());
}

std::u16string FromSystemClipboard() {
    char* text = Sdl().GetClipboardText(); // "" when it holds no text
    std::u16string converted = unicode::Utf8ToUtf16(text ? text : "").value_or(u"");
    Sdl().free(text);
    return converted;
}

// The window's title (device::ScreenTitle). The window system takes it in the characters of the
// user's locale: where that cannot show a dash, a hyphen stands in for it.
std::string WindowTitle() {
    const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    return device::ScreenTitle(kTitle, utf8 ? "\u2014" : "-");
}

// The largest whole scale at which the handheld's screen fits in `width` x `height` pixels
// (at least the smallest scale).
int FittingScale(int width, int height) {
    return std::clamp(std::min(width / device::kScreenWidth, height / device::kScreenHeight),
                      kMinScale, kMaxScale);
}

// The screen's height, in the handheld's pixels, for a window of `width` x `height` pixels: a
// window taller in proportion than the handheld's screen gets a screen as tall as its shape at
// the width it has, as a taller handheld of the same width has (the shell's bars follow its
// bottom); any other keeps the 240 x 320 screen, between bars.
int RowsForWindow(int width, int height) {
    const long long rows = static_cast<long long>(height) * device::kScreenWidth / width;
    return static_cast<int>(
        std::clamp<long long>(rows, device::kScreenHeight, device::kMaxScreenHeight));
}

// The scale to open the window at: the one asked for, or the largest that fits on the screen
// with the window's decorations, with a note saying so.
int ScaleForScreen(int asked) {
    SDL_Rect usable{};
    if (Sdl().GetDisplayUsableBounds(0, &usable) != 0) return asked;
    const int fits = FittingScale(usable.w - kDecorationWidth, usable.h - kDecorationHeight);
    if (asked <= fits) return asked;
    std::fprintf(stderr,
                 "zelkor: --scale %d does not fit on this screen (%d x %d); the window opens at "
                 "scale %d\n",
                 asked, usable.w, usable.h, fits);
    return fits;
}

// The program's icon (icon group 101, its 32 x 32 image) as the window's.
void SetWindowIcon(SDL_Window* window) {
    const HICON handle = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconGroup));
    const gdi::Icon* icon = gdi::IconOf(handle);
    const gdi::IconImage* image = icon ? icon->ImageFor(kIconSize) : nullptr;
    if (image == nullptr) return;
    std::vector<std::uint32_t> pixels = IconArgb(*image);
    const int width = image->colour.width;
    SDL_Surface* surface = Sdl().CreateRGBSurfaceWithFormatFrom(
        pixels.data(), width, image->colour.height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    Sdl().SetWindowIcon(window, surface);
    Sdl().FreeSurface(surface);
}

// 2. The display: rounds, drawing, the window ------------------------------------------------

class DesktopDisplay final : public device::Display {
  public:
    explicit DesktopDisplay(int scale) : scale_(scale), pixelsPerPoint_(scale) {}
    ~DesktopDisplay() override;
    DesktopDisplay(const DesktopDisplay&) = delete;
    DesktopDisplay& operator=(const DesktopDisplay&) = delete;

    void WaitForInput() override;
    void Invalidate() override { dirty_ = true; }
    void InputRefused(HWND control) override;

    // Why the window could not be opened or served ("" when it could).
    const std::string& Failure() const { return failure_; }

  private:
    bool Open();
    void Fail(const char* what);
    void Stop(int exitCode);
    void Present();
    bool WaitEvent(SDL_Event& event);
    bool FollowSize();
    std::optional<POINT> ScreenPoint(int x, int y) const;
    void WatchRequests();
    bool Carry(const SDL_Event& event);
    bool Click(const SDL_MouseButtonEvent& button);
    bool Wheel(const SDL_MouseWheelEvent& wheel);

    int scale_;
    int pixelsPerPoint_; // window pixels to a pixel of the handheld's screen, as last drawn
    SDL_Point origin_{}; // where the screen's top-left corner is in the window, as last drawn
    std::string title_;
    device::RefusedSign refused_; // on the field that refused a key, for a moment
    SDL_Window* window_ = nullptr;
    SDL_Surface* canvas_ = nullptr; // the screen blown up, in a format the window takes
    Uint32 requestEvent_ = 0;
    std::unique_ptr<RequestWaker> waker_;
    // Keys, typed text and the clipboard's actions, through the desktop's clipboard.
    device::KeyCarrier keys_{{ToSystemClipboard, FromSystemClipboard}};
    bool dirty_ = true;
    bool stopping_ = false;
    std::string failure_;
};

DesktopDisplay::~DesktopDisplay() {
    waker_.reset();
    windowToRaise = nullptr;
    if (canvas_ != nullptr) Sdl().FreeSurface(canvas_);
    if (window_ != nullptr) Sdl().DestroyWindow(window_);
}

void DesktopDisplay::WaitForInput() {
    if (window_ == nullptr && !stopping_) {
        // A scale changed to fit the screen has the program paint anew before anything shows.
        const int asked = gdi::Scale();
        if (!Open() || gdi::Scale() != asked) return;
    }
    for (;;) {
        if (stopping_) return;
        if (keys_.FollowUp() || keys_.TypeNext()) return;
        WatchRequests();
        if (dirty_) Present();
        SDL_Event event{};
        if (!WaitEvent(event)) continue;
        if (Carry(event)) return;
    }
}

// Waits for the next event; gives false when there is none because the sign of a refused key
// has had its time (it is then taken off) or because waiting failed.
bool DesktopDisplay::WaitEvent(SDL_Event& event) {
    if (refused_.Field()) {
        const auto left = static_cast<int>(refused_.Left(Sdl().GetTicks()));
        if (left > 0 && Sdl().WaitEventTimeout(&event, left) != 0) return true;
        refused_.End();
        dirty_ = true;
        return false;
    }
    if (Sdl().WaitEvent(&event) != 0) return true;
    Fail("waiting for events");
    return false;
}

bool DesktopDisplay::Open() {
    scale_ = ScaleForScreen(scale_);
    device::SetScale(scale_);
    window_ = Sdl().CreateWindow(kTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 device::kScreenWidth * scale_, device::kScreenHeight * scale_,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        Fail("opening the window");
        return false;
    }
    Sdl().SetWindowMinimumSize(window_, device::kScreenWidth, device::kScreenHeight);
    SetWindowIcon(window_);
    if (Sdl().GetWindowSurface(window_) == nullptr) { // what the screen is drawn into
        Fail("drawing into the window");
        return false;
    }
    requestEvent_ = Sdl().RegisterEvents(1);
    // Nothing is done with these; ignoring them spares a round each.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP, SDL_KEYUP})
        Sdl().EventState(type, SDL_IGNORE);
    Sdl().ShowWindow(window_);
    windowToRaise = window_;
    return true;
}

void DesktopDisplay::Fail(const char* what) {
    failure_ = std::string(what) + ": " + SdlError();
    Stop(kExitNoWindow);
}

// Ends the program: every modal loop and the main loop end, and no more input is taken.
void DesktopDisplay::Stop(int exitCode) {
    stopping_ = true;
    device::RequestStop(exitCode);
}

void DesktopDisplay::Present() {
    dirty_ = false;
    if (std::string title = WindowTitle(); title != title_) {
        Sdl().SetWindowTitle(window_, title.c_str());
        title_ = std::move(title);
    }
    SDL_Surface* target = Sdl().GetWindowSurface(window_);
    const PixelView frame = ScreenPicture();
    if (target == nullptr || frame.width <= 0 || frame.height <= 0) return;
    // The screen is drawn at the scale that fits the window; a window larger than the largest
    // scale blows it up further by whole pixels. It keeps its shape, centred between bars.
    const int factor = std::max(1, std::min(target->w / frame.width, target->h / frame.height));
    pixelsPerPoint_ = frame.width * factor / device::kScreenWidth;
    const int width = frame.width * factor;
    const int height = frame.height * factor;
    origin_ = {std::max(0, (target->w - width) / 2), std::max(0, (target->h - height) / 2)};
    if (canvas_ == nullptr || canvas_->w != width || canvas_->h != height) {
        if (canvas_ != nullptr) Sdl().FreeSurface(canvas_);
        canvas_ = Sdl().CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        if (canvas_ == nullptr) return;
    }
    BlowUp(frame, factor, static_cast<std::uint32_t*>(canvas_->pixels), canvas_->pitch / 4);
    if (const std::optional<RECT> field = refused_.Field()) {
        const int p = pixelsPerPoint_;
        device::InvertPixels(
            static_cast<std::uint32_t*>(canvas_->pixels), canvas_->w, canvas_->h,
            canvas_->pitch / 4,
            {field->left * p, field->top * p, field->right * p, field->bottom * p});
    }
    Sdl().FillRect(target, nullptr, Sdl().MapRGB(target->format, kBarGrey, kBarGrey, kBarGrey));
    SDL_Rect at{origin_.x, origin_.y, width, height};
    Sdl().UpperBlit(canvas_, nullptr, target, &at);
    Sdl().UpdateWindowSurface(window_);
}

// After the window's size changed: the screen is drawn again at the scale that fits it, text
// rasterised at that size so that it stays crisp, and as tall as the window's shape asks
// (RowsForWindow). Gives whether the screen changed (the program then paints anew before the
// window shows it).
bool DesktopDisplay::FollowSize() {
    dirty_ = true;
    SDL_Surface* target = Sdl().GetWindowSurface(window_);
    if (target == nullptr || target->w <= 0) return false;
    bool changed = false;
    if (const int fits = FittingScale(target->w, target->h); fits != gdi::Scale()) {
        device::SetScale(fits);
        changed = true;
    }
    if (const int rows = RowsForWindow(target->w, target->h); rows != gdi::ScreenHeight()) {
        device::SetScreenHeight(rows);
        changed = true;
    }
    return changed;
}

// The point of the handheld's screen under a point of the window, if the screen is there.
std::optional<POINT> DesktopDisplay::ScreenPoint(int x, int y) const {
    const int px = x - origin_.x;
    const int py = y - origin_.y;
    if (px < 0 || py < 0) return std::nullopt;
    const POINT at{px / pixelsPerPoint_, py / pixelsPerPoint_};
    if (at.x >= device::kScreenWidth || at.y >= gdi::ScreenHeight()) return std::nullopt;
    return at;
}

void DesktopDisplay::InputRefused(HWND control) {
    refused_.Start(control, window_ != nullptr ? Sdl().GetTicks() : 0);
    dirty_ = true;
}

// Keeps a waker on the registry's descriptor as it is now (it appears once the program's main
// window is published, and goes when it is withdrawn).
void DesktopDisplay::WatchRequests() {
    const int descriptor = device::InstanceRequestDescriptor();
    if (waker_ && waker_->Watches(descriptor)) return;
    waker_.reset();
    if (descriptor >= 0) waker_ = std::make_unique<RequestWaker>(descriptor, requestEvent_);
}

// Carries out one event; gives whether it gave the core input.
bool DesktopDisplay::Carry(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: Stop(0); return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Stop(0); return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: dirty_ = true; return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return FollowSize();
        default: return false;
        }
    case SDL_MOUSEBUTTONDOWN: return Click(event.button);
    case SDL_MOUSEWHEEL: return Wheel(event.wheel);
    case SDL_KEYDOWN:
        return keys_.Do(
            MapKey(event.key.keysym.sym, event.key.keysym.mod, device::WindowKeyContext()));
    case SDL_TEXTINPUT:
        keys_.Type(unicode::Utf8ToUtf16(event.text.text).value_or(u""));
        return false;
    default:
        if (event.type == requestEvent_) {
            device::HandleInstanceRequests(BringForward);
            if (waker_) waker_->Rearm();
        }
        return false;
    }
}

// 3. Mouse and keys --------------------------------------------------------------------------

// A click is a tap of the stylus where it falls on the screen; the second click of a double
// click is the second tap of a double tap.
bool DesktopDisplay::Click(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT) return false;
    const std::optional<POINT> at = ScreenPoint(button.x, button.y);
    if (!at) return false;
    if (button.clicks % 2 == 0)
        device::SecondTapScreen(*at);
    else
        device::TapScreen(*at);
    return true;
}

// The wheel steps the spin selector under the pointer by its arrows, and moves the selection of
// a focused list (the catalogue's) under the pointer, one entry a notch.
bool DesktopDisplay::Wheel(const SDL_MouseWheelEvent& wheel) {
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    if (notches == 0) return false;
    const bool next = notches < 0; // rolled towards the user: down the list
    int x = 0, y = 0;
    Sdl().GetMouseState(&x, &y);
    const std::optional<POINT> at = ScreenPoint(x, y);
    if (!at) return false;
    return device::WheelAt(*at, next);
}

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The window systems to try: those the environment names. Left to SDL alone, it would fall back
// to drivers that show nothing (offscreen, dummy) and the program would run unseen. A driver
// chosen in SDL_VIDEODRIVER is taken as it is.
std::string WindowSystems() {
    if (Named("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
    std::string systems;
    if (Named("DISPLAY")) systems = "x11";
    if (Named("WAYLAND_DISPLAY")) systems += systems.empty() ? "wayland" : ",wayland";
    return systems;
}

// What the environment names as the display, for messages: "DISPLAY=:0", "WAYLAND_DISPLAY=...".
std::string NamedDisplays() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (Named(variable))
            named +=
                (named.empty() ? "" : ", ") + std::string(variable) + '=' + std::getenv(variable);
    return named;
}

bool videoStarted = false;

// Starts SDL's video for this program: signals keep their usual effect (SDL would turn them into
// a quiet close), the screen saver may run, and the desktop keeps its compositor. The window's
// pixels go to the window system as they are: a graphics-card renderer behind the window surface
// would recreate the window once it is shown, and is no help for a picture this small. SDL itself
// is loaded only once a display is named. Gives "" when a window system answers, else why not.
// Video once started stays started until StopVideo: the check of a start with no option and the
// window that follows share one start (SDL's start reads the keyboard's tables, some 20 ms).
std::string StartVideo() {
    if (videoStarted) return {};
    const std::string systems = WindowSystems();
    if (systems.empty()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    // Loading SDL is bounded too: a library path that blocks (a file that never gives its bytes)
    // holds the start as a mute window system does.
    const std::string named = NamedDisplays();
    const AnswerDeadline deadline(kAnswerLimit,
                                  "zelkor: cannot open a window: the window system" +
                                      (named.empty() ? "" : " (" + named + ")") +
                                      " did not answer within " +
                                      std::to_string(kAnswerLimit.count()) + " seconds\n",
                                  kExitNoWindow);
    if (const std::string& failure = LoadSdl(); !failure.empty()) return failure;
    // The window's title goes to the window system in the user's characters.
    std::setlocale(LC_CTYPE, "");
    const SdlFunctions& sdl = Sdl();
    sdl.SetHint(SDL_HINT_VIDEODRIVER, systems.c_str());
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl.SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (sdl.Init(SDL_INIT_VIDEO) != 0) return SdlError();
    videoStarted = true;
    return {};
}

void StopVideo() {
    if (!std::exchange(videoStarted, false)) return;
    Sdl().Quit();
}

} // namespace

// 4. Running the program in a window ---------------------------------------------------------

bool WindowSystemAvailable() {
    return StartVideo().empty();
}

int RunInWindow(const std::function<int()>& runProgram, int scale) {
    if (const std::string failure = StartVideo(); !failure.empty()) {
        std::fprintf(stderr, "zelkor: cannot open a window: %s\n", failure.c_str());
        return kExitNoWindow;
    }
    int exitCode = 0;
    std::string failure;
    {
        scale = std::clamp(scale, kMinScale, kMaxScale);
        device::SetScale(scale);
        DesktopDisplay display(scale);
        // One window per user on each display: a start on another display opens its own.
        device::TakePartInInstanceRegistry(true, NamedDisplays());
        device::SetDisplay(&display);
        exitCode = runProgram();
        device::SetDisplay(nullptr);
        device::TakePartInInstanceRegistry(false); // withdraws this instance from the registry
        failure = display.Failure();
    }
    StopVideo();
    if (!failure.empty()) {
        std::fprintf(stderr, "zelkor: the window failed: %s\n", failure.c_str());
        return kExitNoWindow;
    }
    return exitCode;
}

} // namespace zk::desktop
