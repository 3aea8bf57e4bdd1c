// The device interface: a display's input goes into the message queue as a handheld's input
// system puts it there, and is carried out by whichever loop runs (a modal dialog's or the main
// loop).
//
// Input is queued as typed data (core/core.h, core::input); the input router below decides what
// each becomes when it is taken from the queue, by these rules:
// - Keys and characters go to the window that has the focus then, else to the window the user
//   works in. Key presses update the key state (GetKeyState) as they are taken (the core does).
// - A tap goes to its window only while that window and its ancestors are enabled and visible
//   (a modal dialog's owner is disabled, so its controls get nothing).
// - While a menu pop-up is open, any input other than a tap on it closes the pop-up and is used
//   up by that (for the Back key: its press and its release).
// - The Back key becomes what the shell's menu bar makes of it (WM_HOTKEY when overridden with
//   notification; otherwise nothing).
//
// Index
//   1. The input router
//   2. Queueing input
//   3. Input calls
#include "device/device.h"

#include <utility>
#include <variant>

#include "controls/controls.h"
#include "core/core.h"
#include "core/dialog.h"
#include "core/run_state.h"
#include "device/keys.h"
#include "instance/instance.h"
#include "platform/classes.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace zk::device {

// 1. The input router -----------------------------------------------------------------------

namespace {

constexpr LPARAM kKeyDownFlags = 1;
constexpr LPARAM kKeyUpFlags = static_cast<LPARAM>(0xC0000001u);

// A Back key press used up closing the pop-up: its release is used up too, so that one press
// and release never both close the menu and edit the form behind it.
bool backReleaseUsedUp = false;

void ResetBackKey() {
    backReleaseUsedUp = false;
}

[[maybe_unused]] const bool backKeyResetRegistered = core::AddRunStateReset(ResetBackKey);

// Whether input aimed at `target` may go on; closes an open pop-up that it does not aim at (the
// pop-up's own taps go on), and the input is used up by that.
bool InputMayProceed(HWND target) {
    HWND popup = shell::OpenPopup();
    if (popup && target != popup) {
        shell::ClosePopup();
        return false;
    }
    return true;
}

HWND KeyboardTarget() {
    HWND focus = GetFocus();
    return focus ? focus : core::UserActiveWindow();
}

std::optional<MSG> ToFocus(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND target = KeyboardTarget();
    if (!target || !InputMayProceed(target)) return std::nullopt;
    return MSG{target, msg, wParam, lParam, 0, {}};
}

// A tap on a window that has gone since is dropped, and so is one on a window hidden or disabled
// since (with its ancestors): a modal dialog's owner gets nothing.
std::optional<MSG> Route(const core::input::Tap& tap) {
    HWND hwnd = tap.window;
    if (!IsWindow(hwnd) || !InputMayProceed(hwnd)) return std::nullopt;
    if (!IsWindowVisible(hwnd) || !core::AcceptsInput(hwnd)) return std::nullopt;
    const LPARAM at = MAKELPARAM(static_cast<WORD>(tap.point.x), static_cast<WORD>(tap.point.y));
    return MSG{hwnd, tap.message, 0, at, 0, {}};
}

std::optional<MSG> Route(const core::input::TapOnNothing&) {
    InputMayProceed(nullptr);
    return std::nullopt;
}

std::optional<MSG> Route(const core::input::Key& key) {
    return ToFocus(key.down ? WM_KEYDOWN : WM_KEYUP, key.virtualKey,
                   key.down ? kKeyDownFlags : kKeyUpFlags);
}

std::optional<MSG> Route(const core::input::Character& typed) {
    return ToFocus(WM_CHAR, typed.character, kKeyDownFlags);
}

std::optional<MSG> Route(const core::input::BackKey& back) {
    HWND active = core::UserActiveWindow();
    const bool usedUp = !back.down && std::exchange(backReleaseUsedUp, false);
    if (!active || usedUp) return std::nullopt;
    if (!InputMayProceed(nullptr)) {
        backReleaseUsedUp = back.down;
        return std::nullopt;
    }
    return shell::BackKeyMessage(active, !back.down);
}

std::optional<MSG> Route(const core::input::EditSelection& selection) {
    HWND focus = GetFocus();
    if (!core::IsClass(focus, classes::kEdit) || !InputMayProceed(focus)) return std::nullopt;
    return MSG{focus, EM_SETSEL, static_cast<WPARAM>(selection.start), selection.end, 0, {}};
}

std::optional<MSG> Route(const core::input::InputPanelButton&) {
    if (InputMayProceed(nullptr)) screen::ToggleInputPanel();
    return std::nullopt;
}

std::optional<MSG> Route(const core::input::DecimalPointKey&) {
    if (!InputMayProceed(nullptr)) return std::nullopt;
    return shell::PopupItemCommand(core::UserActiveWindow(), kDecimalPointItem);
}

// A finger's own inputs: dropped, not closing it, while the pop-up is open.
std::optional<MSG> Route(const core::input::SpinTextStep& step) {
    if (shell::OpenPopup() || !IsWindow(step.list) || !core::AcceptsInput(step.list) ||
        !IsWindow(step.arrows) || !IsWindowEnabled(step.arrows))
        return std::nullopt;
    return MSG{step.list, controls::kListStep, 1, 1, 0, {}};
}

std::optional<MSG> Route(const core::input::InputPanelRaise&) {
    HWND active = core::UserActiveWindow();
    if (active && !shell::OpenPopup() && !InputPanelRaised()) SHSipPreference(active, SIP_UP);
    return std::nullopt;
}

std::optional<MSG> Route(const core::input::ListDrag& drag) {
    if (!IsWindow(drag.list) || !core::AcceptsInput(drag.list)) return std::nullopt;
    return MSG{drag.list, controls::kListViewFollow, drag.begins ? 1u : 0u, drag.moved, 0, {}};
}

std::optional<MSG> RouteInput(const core::Input& input) {
    return std::visit([](const auto& item) { return Route(item); }, input);
}

// 2. Queueing input --------------------------------------------------------------------------

void PostTap(HWND hwnd, POINT p, bool twice) {
    core::PostInput(core::input::Tap{hwnd, WM_LBUTTONDOWN, p});
    core::PostInput(core::input::Tap{hwnd, WM_LBUTTONUP, p});
    if (!twice) return;
    core::PostInput(core::input::Tap{hwnd, WM_LBUTTONDBLCLK, p});
    core::PostInput(core::input::Tap{hwnd, WM_LBUTTONUP, p});
}

// Where a tap without a point lands: the middle of the window; for an edit, beyond any text, so
// that the caret goes after the last character.
POINT DefaultTapPoint(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT p{core::Width(client) / 2, core::Height(client) / 2};
    if (core::IsClass(hwnd, classes::kEdit)) p.x = 0x7FFF;
    return p;
}

// The key presses (virtual keys, in order) that make up a key of the device.
std::vector<UINT> KeyStrokes(Key key) {
    switch (key) {
    case Key::Back: return {};
    case Key::Backspace: return {VK_BACK};
    case Key::Delete: return {VK_DELETE};
    case Key::Left: return {VK_LEFT};
    case Key::Right: return {VK_RIGHT};
    case Key::Up: return {VK_UP};
    case Key::Down: return {VK_DOWN};
    case Key::Home: return {VK_HOME};
    case Key::End: return {VK_END};
    case Key::PageUp: return {VK_PRIOR};
    case Key::PageDown: return {VK_NEXT};
    case Key::Tab: return {VK_TAB};
    case Key::ShiftTab: return {VK_SHIFT, VK_TAB};
    case Key::Enter: return {VK_RETURN};
    case Key::CtrlA: return {VK_CONTROL, 'A'};
    case Key::CtrlQ: return {VK_CONTROL, 'Q'};
    case Key::CtrlC: return {VK_CONTROL, 'C'};
    case Key::CtrlV: return {VK_CONTROL, 'V'};
    case Key::ShiftLeft: return {VK_SHIFT, VK_LEFT};
    case Key::ShiftRight: return {VK_SHIFT, VK_RIGHT};
    case Key::ShiftHome: return {VK_SHIFT, VK_HOME};
    case Key::ShiftEnd: return {VK_SHIFT, VK_END};
    }
    return {};
}

// The screen's windows a tap at a screen point can reach, topmost first: the open pop-up, the
// menu bar of the window the user works in, that window's controls (the last made on top), and
// the window itself.
std::vector<HWND> HitCandidates() {
    std::vector<HWND> candidates;
    if (HWND popup = shell::OpenPopup()) candidates.push_back(popup);
    HWND active = core::UserActiveWindow();
    if (!active) return candidates;
    if (HWND bar = shell::MenuBarOf(active)) candidates.push_back(bar);
    if (ZkWindow* w = core::Live(active))
        candidates.insert(candidates.end(), w->children.rbegin(), w->children.rend());
    candidates.push_back(active);
    return candidates;
}

// The display the core waits on: the core's own waiting interface, handed on to the display.
class DisplayForCore final : public core::Display {
  public:
    void Show(device::Display* display) { display_ = display; }
    void WaitForInput() override { display_->WaitForInput(); }
    void Invalidate() override { display_->Invalidate(); }
    void InputRefused(HWND control) override { display_->InputRefused(control); }
    bool ShowsPaintedScreen() const override { return display_->ShowsPaintedScreen(); }

  private:
    device::Display* display_ = nullptr;
};

constinit DisplayForCore displayForCore;

} // namespace

void SetDisplay(Display* display) {
    Start();
    displayForCore.Show(display);
    core::SetDisplay(display ? &displayForCore : nullptr);
}

void RequestStop(int exitCode) {
    core::RequestStop(exitCode);
}

void Start() {
    core::SetInputRouter(RouteInput);
    core::AddSystemClasses(controls::RegisterControlClasses);
    core::AddSystemClasses(shell::RegisterShellClasses);
    instance::SetActivate([](HWND hwnd) { SetForegroundWindow(hwnd); });
}

void Reset() {
    Start();
    shell::ClosePopup();
    for (HWND top : core::TopLevelWindows())
        DestroyWindow(top);
    core::ResetRunStates();
    SetDisplay(nullptr);
}

// 3. Input calls ----------------------------------------------------------------------------------

void TapWindow(HWND hwnd, std::optional<POINT> clientPoint) {
    if (!IsWindow(hwnd)) return;
    PostTap(hwnd, clientPoint.value_or(DefaultTapPoint(hwnd)), false);
}

void DoubleTapWindow(HWND hwnd, std::optional<POINT> clientPoint) {
    if (!IsWindow(hwnd)) return;
    PostTap(hwnd, clientPoint.value_or(DefaultTapPoint(hwnd)), true);
}

void TapListRow(HWND listView, int row) {
    if (!core::IsClass(listView, classes::kListView) || row < 0) return;
    const LRESULT at =
        SendMessageW(listView, controls::kListViewRowPoint, static_cast<WPARAM>(row), 0);
    if (at < 0) return;
    PostTap(listView,
            {LOWORD(static_cast<std::uintptr_t>(at)), HIWORD(static_cast<std::uintptr_t>(at))},
            false);
}

void TapSpinArrow(HWND upDown, bool next) {
    if (!IsWindow(upDown)) return;
    RECT client{};
    GetClientRect(upDown, &client);
    const bool horizontal = (GetWindowLongW(upDown, GWL_STYLE) & UDS_HORZ) != 0;
    POINT p{core::Width(client) / 2, core::Height(client) / 2};
    if (horizontal)
        p.x = core::Width(client) * (next ? 3 : 1) / 4;
    else
        p.y = core::Height(client) * (next ? 3 : 1) / 4;
    PostTap(upDown, p, false);
}

namespace {

// The window a tap at a screen point lands on, with the point in its client area.
std::optional<std::pair<HWND, POINT>> ScreenHit(POINT screenPoint) {
    for (HWND hwnd : HitCandidates()) {
        if (!IsWindowVisible(hwnd)) continue;
        const RECT r = core::ScreenRect(hwnd);
        if (core::Contains(r, screenPoint))
            return std::pair{hwnd, POINT{screenPoint.x - r.left, screenPoint.y - r.top}};
    }
    return std::nullopt;
}

// A tap on nothing still closes an open pop-up.
void PostTapOnNothing() {
    core::PostInput(core::input::TapOnNothing{});
}

// The pop-up lies over everything; below it come the parts of the screen the shell draws itself
// (the input panel and its button), then the windows. Gives whether the shell took the tap.
bool TappedShellPart(POINT screenPoint) {
    HWND popup = shell::OpenPopup();
    if (popup && core::Contains(core::ScreenRect(popup), screenPoint)) return false;
    return screen::TapShellPart(screenPoint);
}

} // namespace

void TapScreen(POINT screenPoint) {
    if (TappedShellPart(screenPoint)) return;
    if (const auto hit = ScreenHit(screenPoint)) return PostTap(hit->first, hit->second, false);
    PostTapOnNothing();
}

void SecondTapScreen(POINT screenPoint) {
    if (TappedShellPart(screenPoint)) return;
    const auto hit = ScreenHit(screenPoint);
    if (!hit) return PostTapOnNothing();
    core::PostInput(core::input::Tap{hit->first, WM_LBUTTONDBLCLK, hit->second});
    core::PostInput(core::input::Tap{hit->first, WM_LBUTTONUP, hit->second});
}

void InputChar(char16_t ch) {
    core::PostInput(core::input::Character{ch});
}

void PressKey(Key key) {
    if (key == Key::Back) return core::PostInput(core::input::BackKey{true});
    for (UINT vk : KeyStrokes(key))
        core::PostInput(core::input::Key{vk, true});
}

void ReleaseKey(Key key) {
    if (key == Key::Back) return core::PostInput(core::input::BackKey{false});
    const auto strokes = KeyStrokes(key);
    for (auto it = strokes.rbegin(); it != strokes.rend(); ++it)
        core::PostInput(core::input::Key{*it, false});
}

std::vector<SoftKeyInfo> SoftKeys() {
    std::vector<SoftKeyInfo> keys;
    for (const auto& key : shell::SoftKeysOf(shell::MenuBarOf(core::UserActiveWindow())))
        keys.push_back({key.text, key.enabled, key.opensPopup});
    return keys;
}

void TapSoftKey(int index) {
    HWND bar = shell::MenuBarOf(core::UserActiveWindow());
    if (const auto point = shell::SoftKeyPoint(bar, index)) PostTap(bar, *point, false);
}

std::vector<std::u16string> PopupItems() {
    return shell::PopupItemTexts(shell::OpenPopup());
}

bool TapPopupItem(std::u16string_view text) {
    HWND popup = shell::OpenPopup();
    const auto point = shell::PopupItemPoint(popup, text);
    if (!point) return false;
    PostTap(popup, *point, false);
    return true;
}

void ClosePopup() {
    shell::ClosePopup();
}

void SelectInFocusedEdit(int start, int end) {
    core::PostInput(core::input::EditSelection{start, end});
}

Frame Compose() {
    const screen::Composed composed = screen::Compose();
    return {composed.frame, composed.changed};
}

void SetScale(int scale) {
    screen::SetScale(scale);
}

void SetScreenHeight(int height) {
    screen::SetScreenHeight(height);
}

std::optional<std::string> SaveScreenshot(const std::string& path) {
    return screen::SaveScreenshot(path);
}

std::u16string WindowTitle(HWND hwnd) {
    return core::WindowText(hwnd);
}

void TakePartInInstanceRegistry(bool takePart, std::string_view place) {
    if (takePart) instance::SetPlace(place);
    instance::SetEnabled(takePart);
}

std::optional<Handover> HandedOver() {
    const auto handover = instance::HandedOver();
    if (!handover) return std::nullopt;
    return Handover{handover->process, handover->place};
}

int InstanceRequestDescriptor() {
    return instance::RequestDescriptor();
}

void HandleInstanceRequests(void (*bringToFront)()) {
    instance::HandleRequests(bringToFront);
}

void SetClipboardText(std::u16string text) {
    core::Clipboard() = std::move(text);
}

std::u16string ClipboardText() {
    return core::Clipboard();
}

} // namespace zk::device
