#include "display/terminal/keys.h"

#include <algorithm>
#include <optional>

namespace zk::terminal {

namespace {

using device::Key;
using Kind = Action::Kind;

Action PressOf(Key key) {
    Action action;
    action.kind = Kind::Key;
    action.key = key;
    return action;
}

Action SoftKeyAction(const Screen& screen, int index) {
    if (index >= static_cast<int>(screen.softKeys.size())) return {};
    Action action;
    action.kind = Kind::SoftKey;
    action.index = index;
    return action;
}

Action Make(Kind kind, int index = 0) {
    Action action;
    action.kind = kind;
    action.index = index;
    return action;
}

bool IsArrow(TermKey key) {
    return key == TermKey::Left || key == TermKey::Right || key == TermKey::Up ||
           key == TermKey::Down;
}

bool IsForward(TermKey key) {
    return key == TermKey::Right || key == TermKey::Down;
}

Key DeviceArrow(TermKey key) {
    switch (key) {
    case TermKey::Left: return Key::Left;
    case TermKey::Right: return Key::Right;
    case TermKey::Up: return Key::Up;
    default: return Key::Down;
    }
}

// Arrows on the focused control: a spin selector steps (through its list's keys, or its arrows
// when they have the focus), a list view moves its selection, a field moves its caret left and
// right; up and down, and any arrow elsewhere, move through the form.
Action ArrowAction(const Screen& screen, TermKey key) {
    const Widget* focus = screen.Focused();
    const WidgetKind kind = focus ? focus->kind : WidgetKind::Label;
    if (kind == WidgetKind::Spin && focus->arrowsFocused) {
        Action action;
        action.kind = Kind::SpinStep;
        action.next = IsForward(key);
        return action;
    }
    const bool across = key == TermKey::Left || key == TermKey::Right;
    if (kind == WidgetKind::Spin || kind == WidgetKind::Rows ||
        (kind == WidgetKind::Field && across))
        return PressOf(DeviceArrow(key));
    return PressOf(IsForward(key) ? Key::Tab : Key::ShiftTab);
}

// Enter on a list view takes the menu bar's choice (the catalogue's "Select"); elsewhere it is
// the Enter key, which pushes the focused button.
Action EnterAction(const Screen& screen) {
    const Widget* focus = screen.Focused();
    const bool onRows =
        focus ? focus->kind == WidgetKind::Rows
              : std::any_of(screen.widgets.begin(), screen.widgets.end(),
                            [](const Widget& widget) { return widget.kind == WidgetKind::Rows; });
    if (onRows && screen.softKeys.size() > 1 && !screen.softKeys[1].opensPopup)
        return SoftKeyAction(screen, 1);
    return PressOf(Key::Enter);
}

// While the pop-up is open, arrows choose in it, Enter takes, Esc closes; its own soft key
// closes it again. Nothing for any other key, which then acts as usual (and closes the pop-up).
std::optional<Action> PopupKeyAction(const Screen& screen, KeyPress press) {
    switch (press.key) {
    case TermKey::Up: return Make(Kind::PopupMove, -1);
    case TermKey::Down: return Make(Kind::PopupMove, +1);
    case TermKey::Enter: return Make(Kind::PopupTake, screen.popupIndex);
    case TermKey::Escape: return Make(Kind::PopupClose);
    case TermKey::F2:
    case TermKey::CtrlR: return Make(Kind::PopupClose);
    case TermKey::Character:
        if (press.ch == U'.') {
            auto item = std::find(screen.popup.begin(), screen.popup.end(), kDecimalPointItem);
            if (item != screen.popup.end())
                return Make(Kind::PopupTake, static_cast<int>(item - screen.popup.begin()));
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

bool HasPopupKey(const Screen& screen) {
    return std::any_of(screen.softKeys.begin(), screen.softKeys.end(),
                       [](const SoftKey& key) { return key.opensPopup; });
}

Action CharacterAction(const Screen& screen, char32_t ch) {
    Action action;
    if (ch < 0x20 || ch == 0x7F) return action;
    action.kind = ch == U'.' && HasPopupKey(screen) ? Kind::DecimalPoint : Kind::Character;
    action.ch = ch;
    return action;
}

} // namespace

Action MapKey(const Screen& screen, KeyPress press) {
    if (press.key == TermKey::CtrlC) return Make(Kind::Quit);
    if (press.key == TermKey::CtrlZ) return Make(Kind::Suspend);
    if (!screen.popup.empty())
        if (std::optional<Action> action = PopupKeyAction(screen, press)) return *action;
    if (IsArrow(press.key)) return ArrowAction(screen, press.key);
    switch (press.key) {
    case TermKey::Character: return CharacterAction(screen, press.ch);
    case TermKey::Enter: return EnterAction(screen);
    case TermKey::Escape: return PressOf(Key::Back);
    case TermKey::Backspace: return PressOf(Key::Backspace);
    case TermKey::Delete: return PressOf(Key::Delete);
    case TermKey::Home: return PressOf(Key::Home);
    case TermKey::End: return PressOf(Key::End);
    case TermKey::Tab: return PressOf(Key::Tab);
    case TermKey::BackTab: return PressOf(Key::ShiftTab);
    case TermKey::F1:
    case TermKey::CtrlL: return SoftKeyAction(screen, 0);
    case TermKey::F2:
    case TermKey::CtrlR: return SoftKeyAction(screen, 1);
    case TermKey::CtrlA: return PressOf(Key::CtrlA);
    case TermKey::CtrlQ: return PressOf(Key::CtrlQ);
    case TermKey::CtrlV: return PressOf(Key::CtrlV);
    default: return {};
    }
}

} // namespace zk::terminal
