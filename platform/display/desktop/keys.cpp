#include "display/desktop/keys.h"

#include <utility>

namespace zk::desktop {

namespace {

using device::ControlKind;
using device::Key;
using Kind = KeyAction::Kind;

KeyAction Press(Key key) {
    return {Kind::Key, key, 0};
}

KeyAction SoftKey(int index) {
    return {Kind::SoftKey, Key::Enter, index};
}

KeyAction Make(Kind kind) {
    return {kind, Key::Enter, 0};
}

// Keys held with Ctrl: the clipboard and the program's accelerators.
KeyAction WithCtrl(SDL_Keycode key) {
    switch (key) {
    case SDLK_c:
    case SDLK_INSERT: return Make(Kind::Copy);
    case SDLK_v: return Make(Kind::Paste);
    case SDLK_a: return Make(Kind::SelectAll);
    case SDLK_q: return Press(Key::CtrlQ);
    default: return {};
    }
}

// Up and Down step a spin selector or move a list's selection; in a field, where they have
// nothing to move, they go to the previous and next control as Shift+Tab and Tab do.
KeyAction Vertical(bool down, const KeyContext& context) {
    if (context.focus == ControlKind::Edit) return Press(down ? Key::Tab : Key::ShiftTab);
    return Press(down ? Key::Down : Key::Up);
}

// Enter takes the catalogue's choice (its right soft key) from its list, and otherwise goes to
// the form, which pushes the focused button.
KeyAction Enter(const KeyContext& context) {
    if (context.focus == ControlKind::ListView && context.rightKeyIsCommand) return SoftKey(1);
    return Press(Key::Enter);
}

} // namespace

KeyAction MapKey(SDL_Keycode key, Uint16 modifiers, const KeyContext& context) {
    if (modifiers & (KMOD_ALT | KMOD_GUI)) return {}; // the desktop's own shortcuts
    if (modifiers & KMOD_CTRL) return WithCtrl(key);
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (key) {
    case SDLK_BACKSPACE: return Press(Key::Backspace);
    case SDLK_DELETE: return Press(Key::Delete);
    case SDLK_LEFT: return Press(shift ? Key::ShiftLeft : Key::Left);
    case SDLK_RIGHT: return Press(shift ? Key::ShiftRight : Key::Right);
    case SDLK_UP: return Vertical(false, context);
    case SDLK_DOWN: return Vertical(true, context);
    case SDLK_HOME: return Press(shift ? Key::ShiftHome : Key::Home);
    case SDLK_END: return Press(shift ? Key::ShiftEnd : Key::End);
    case SDLK_TAB: return Press(shift ? Key::ShiftTab : Key::Tab);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Enter(context);
    case SDLK_ESCAPE: return context.popupOpen ? Make(Kind::ClosePopup) : Press(Key::Back);
    case SDLK_F1: return SoftKey(0);
    case SDLK_F2: return SoftKey(1);
    case SDLK_INSERT: return shift ? Make(Kind::Paste) : KeyAction{};
    default: return {};
    }
}

namespace {

// The up-down control that steps the list `list`: the one whose buddy it is.
HWND SpinArrowsOf(HWND list) {
    for (const device::ControlState& control : device::Controls(device::ActiveWindow()))
        if (control.kind == ControlKind::UpDown &&
            reinterpret_cast<HWND>(SendMessageW(control.hwnd, UDM_GETBUDDY, 0, 0)) == list)
            return control.hwnd;
    return nullptr;
}

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

KeyContext CurrentKeyContext() {
    KeyContext context;
    if (const auto focus = FocusedControl()) context.focus = focus->kind;
    const auto keys = device::SoftKeys();
    context.rightKeyIsCommand = keys.size() > 1 && keys[1].enabled && !keys[1].opensPopup;
    context.popupOpen = !device::PopupItems().empty();
    return context;
}

std::optional<device::ControlState> FocusedControl() {
    for (device::ControlState& control : device::Controls(device::ActiveWindow()))
        if (control.focused) return std::move(control);
    return std::nullopt;
}

std::optional<int> PopupSoftKey() {
    const auto keys = device::SoftKeys();
    for (std::size_t index = 0; index < keys.size(); ++index)
        if (keys[index].opensPopup) return static_cast<int>(index);
    return std::nullopt;
}

void PressAndRelease(Key key) {
    device::PressKey(key);
    device::ReleaseKey(key);
}

bool WheelAt(POINT at, bool next) {
    for (const device::ControlState& control : device::Controls(device::ActiveWindow())) {
        if (!control.visible || !control.enabled || !Contains(control.screenRect, at)) continue;
        if (control.kind == ControlKind::List) {
            if (HWND arrows = SpinArrowsOf(control.hwnd)) {
                device::TapSpinArrow(arrows, next);
                return true;
            }
        } else if (control.kind == ControlKind::ListView && control.focused) {
            PressAndRelease(next ? Key::Down : Key::Up);
            return true;
        }
    }
    return false;
}

void SelectAllInFocus() {
    const auto focus = FocusedControl();
    if (focus && focus->kind == ControlKind::Edit)
        device::SelectInFocusedEdit(0, -1);
    else
        PressAndRelease(Key::CtrlA);
}

} // namespace zk::desktop
