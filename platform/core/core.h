// The window system's internals shared by the core, the controls, the shell subset and the
// device interface: the window record behind HWND, window classes, the message queue's input
// items, and small helpers with one-line contracts.
//
// Index
//   1. Window classes and the window record
//   2. Looking windows up, keeping them alive during a call
//   3. Messages: the queue's input items, notifications to a parent
//   4. Focus, activation and modal dialogs
//   5. Text and geometry helpers
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/api.h"

namespace zk::core {

// What the core waits on for input: a display (headless script driver, desktop window, terminal).
class Display {
  public:
    virtual ~Display() = default;
    // Called by the core when its message queue is empty and it must wait. The display delivers
    // input (device/device.h) and returns; if it delivers nothing, the core calls again. To stop
    // the program, a display calls RequestStop.
    virtual void WaitForInput() = 0;
    // Something on the screen changed: a display that shows the screen composes it again
    // (zk::screen::Compose) before it next shows it. Headless runs ignore it.
    virtual void Invalidate() {}
    // A control refused a typed character (a number-only field given a letter), where the
    // handheld beeps: a display gives a short sign, so the dropped key does not go unnoticed.
    virtual void InputRefused(HWND /*control*/) {}
    // Whether the display shows the painted screen. The core paints windows while it waits only
    // for one that does; for one that does not (a script run, the terminal's character cells),
    // windows are painted when a frame is composed (zk::screen::Compose, as for a screenshot), so
    // that a run that takes no picture draws nothing.
    virtual bool ShowsPaintedScreen() const { return true; }
};

// 1. Window classes and the window record ------------------------------------------------------

struct WindowClass {
    std::u16string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
    HINSTANCE instance = nullptr;
    // The platform's own windows (dialogs, menu bars, pop-ups) are never published to the
    // instance registry and never count as the program's top-level windows.
    bool internal = false;
    // Menu bars and pop-ups never become the active window.
    bool takesActivation = true;
};

// State a window procedure keeps beyond the common fields: a control's record, a dialog's.
struct WindowData {
    virtual ~WindowData() = default;
};

} // namespace zk::core

// What HWND points to.
struct ZkWindow {
    const zk::core::WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    HWND parent = nullptr; // children only
    HWND owner = nullptr;  // top-level windows only
    std::vector<HWND> children;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::u16string text;
    int id = 0;
    RECT rect{}; // in the parent's client coordinates for a child, screen coordinates otherwise
    HINSTANCE instance = nullptr;
    std::uint64_t serial = 0; // creation order among all windows
    bool invalid = false;     // needs painting
    bool eraseOnPaint = false;
    // Whether its pixels may differ from what it last painted (it never painted, or something
    // besides its own drawing changed them): its next paint must then be whole.
    bool paintWhole = true;
    bool destroying = false;
    bool published = false; // announced to the instance registry
    bool sipUp = false;     // the input panel this window asked for
    bool fullScreen = false;
    int pins = 0;                    // calls in progress that hold the record
    std::uint64_t paintedInPass = 0; // the painting pass that last painted it (NextWindowToPaint)
    // The marking era in which it and every descendant were last marked for painting whole (see
    // MarksCleared): while that era lasts, marking them again changes nothing and is skipped.
    std::uint64_t treeMarkedIn = 0;
    std::unique_ptr<zk::core::WindowData> data;
};

namespace zk::core {

// Registers one of the platform's predefined classes (idempotent by name).
void RegisterSystemClass(WindowClass cls);
// Hands the core a function that registers predefined classes of a layer above it (the controls,
// the shell's bars) with RegisterSystemClass; it runs before the next window is made. Handing
// the same function again does nothing.
void AddSystemClasses(void (*registerClasses)());
bool SameClassName(std::u16string_view a, std::u16string_view b); // ASCII case-insensitive
bool IsClass(HWND hwnd, std::u16string_view name);

// Creates a window whose procedure keeps `data` from the start (before WM_CREATE), as the
// dialog manager and the shell need; otherwise exactly CreateWindowExW.
HWND CreateWindowWithData(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                          int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                          LPVOID param, std::unique_ptr<WindowData> data);

// 2. Looking windows up ---------------------------------------------------------------------

namespace detail {
// Live is asked hundreds of times a keystroke, and the registry's lookup (a hash map's division
// and a walk along a bucket) was a quarter of a keystroke's time: windows found live are
// remembered in a small table, by their address, and forgotten when they leave the registry.
// Each address has a pair of places (the one found last first), so that two windows in use whose
// addresses fall on the same place do not push each other out at every look-up. Every handle in
// the table is live.
using KnownLivePair = std::array<HWND, 2>;
inline constinit std::array<KnownLivePair, 256> knownLive{};
inline KnownLivePair& KnownLivePlaces(HWND hwnd) {
    const auto bits = reinterpret_cast<std::uintptr_t>(hwnd) * 0x9E3779B97F4A7C15u;
    return knownLive[bits >> 56];
}
inline bool IsKnownLive(HWND hwnd) {
    const KnownLivePair& places = KnownLivePlaces(hwnd);
    return places[0] == hwnd || places[1] == hwnd;
}
ZkWindow* LiveInRegistry(HWND hwnd); // also enters a live window in the table
} // namespace detail

// The record of a live window, or nullptr for a null, stale or never-valid handle.
inline ZkWindow* Live(HWND hwnd) {
    if (!hwnd) return nullptr;
    return detail::IsKnownLive(hwnd) ? hwnd : detail::LiveInRegistry(hwnd);
}

// The window's data when it is a T. T is final, so the data's own type tells: comparing it is a
// fraction of a dynamic_cast, and a control's procedure asks at every message.
template <typename T> T* DataOf(HWND hwnd) {
    static_assert(std::is_final_v<T>, "window data types are told apart by their exact type");
    ZkWindow* w = Live(hwnd);
    WindowData* data = w ? w->data.get() : nullptr;
    return data && typeid(*data) == typeid(T) ? static_cast<T*>(data) : nullptr;
}

// Keeps a window's record in memory while a call into it runs, even if the call destroys the
// window; the handle itself stops being valid at once.
class Pin {
  public:
    explicit Pin(ZkWindow* w);
    ~Pin();
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

  private:
    ZkWindow* window_;
};

std::vector<HWND> TopLevelWindows(); // creation order
// The same, not copied: for a loop that neither makes nor destroys a window (a loop that may, as
// one that sends messages, takes the copy).
const std::vector<HWND>& TopLevelWindowsInPlace();
bool IsDescendant(HWND ancestor, HWND hwnd); // true also when equal
// The window itself and every ancestor enabled: input may reach it.
bool AcceptsInput(HWND hwnd);
HWND TopLevelOf(HWND hwnd);

// 3. Messages -----------------------------------------------------------------------------------

struct KeyChange {
    int virtualKey = 0;
    bool down = false;
};

// One entry of the message queue. A posted message has its window already; user input is
// resolved when it is taken from the queue (a key goes to the window that has the focus at that
// moment; a tap on a window that has since been disabled is dropped), as a handheld's input
// system assigns input.
struct QueueItem {
    MSG msg{};
    std::function<std::optional<MSG>()> resolve; // empty for a posted message
    std::optional<KeyChange> key;                // applied to the key state when taken
};
void PostItem(QueueItem item);

void SetDisplay(Display* display);
Display* CurrentDisplay();
// A control refused a typed character: the display is told, to give a short sign of it.
void InputRefused(HWND control);
// The sticky end of the program: every wait for input from now on gives WM_QUIT with the code.
void RequestStop(int exitCode);

// Sends WM_COMMAND MAKEWPARAM(id, code) with the control as lParam to its parent.
void NotifyParent(HWND control, WORD code);

// The clipboard's text.
std::u16string& Clipboard();

// Empties the queue and forgets quit, stop, key and paint state (for Reset).
void ResetMessages();

// 4. Focus, activation and modal dialogs ---------------------------------------------------------

void SetActive(HWND hwnd);    // sends WM_ACTIVATE to the old and the new active window
void OnWindowGone(HWND hwnd); // focus and activation forget a window being destroyed
void ResetFocus();
HWND ActiveModalDialog(); // the innermost running modal dialog, or nullptr
// The window the user works in: the innermost running modal dialog, else the most recently
// created visible top-level window of the program.
HWND UserActiveWindow();
void ResetDialogs();

// 5. Text and geometry helpers -----------------------------------------------------------------

// Copies text into a caller's buffer with the Win32 rules: at most maxCount - 1 characters and a
// terminator; nothing at all when the buffer is null or maxCount <= 0. Gives the count copied.
int CopyText(std::u16string_view text, LPWSTR buffer, int maxCount);
// A caller's zero-terminated text (null reads as empty).
std::u16string TextFrom(LPCWSTR text);
// A window's text as GetWindowTextW gives it (a control's through its own procedure).
std::u16string WindowText(HWND hwnd);

// The whole screen (240 wide, gdi::ScreenHeight() tall), and the part of it between the
// navigation bar and the menu bar: where a top-level window goes by default and what a
// full-screen form fills.
RECT ScreenArea();
RECT FormArea();

RECT ScreenRect(HWND hwnd); // the window's rectangle on the screen
RECT ClientRectOnScreen(HWND hwnd);
int Width(const RECT& r);
int Height(const RECT& r);
bool Contains(const RECT& r, POINT p);
// a * b / c rounded to the nearest integer, halves away from zero (c != 0).
int MulDivRound(int a, int b, int c);

// Marks a window and its descendants for painting and tells the display.
void Invalidate(HWND hwnd);
// The same, when only what the window draws inside itself changed: its pixels stay as it last
// painted them, so that it may paint again only the part that differs (see MustPaintWhole).
void InvalidateOwnDrawing(HWND hwnd);
// A window's painting marks were cleared (it painted), or a window joined the tree unmarked (it
// was made): a marking era ends, and no window's tree counts as wholly marked any more.
void MarksCleared();
// Whether the window's next paint must be whole: anything but InvalidateOwnDrawing marked it
// since it last painted, or it never painted.
bool MustPaintWhole(HWND hwnd);
// Forgets the windows painted since the last wait for input.
void StartPaintPass();
// A window that needs painting and has not been painted in this pass (parents before children).
HWND NextWindowToPaint();
// Whether painting waits for a frame to be composed: the display shows no painted screen.
bool PaintingDeferred();
// Paints the window if it needs it, then its visible children that do (UpdateWindow, also while
// painting is deferred).
void PaintNow(HWND hwnd);

} // namespace zk::core
