#include "device/key_actions.h"

#include <utility>

#include "core/core.h"
#include "unicode/unicode.h"

namespace zk::device {

namespace {

// A character past U+FFFF goes in as its two surrogates, one after the other.
void TypeCharacter(char32_t ch) {
    std::u16string units;
    unicode::AppendUtf16(units, ch);
    for (char16_t unit : units)
        InputChar(unit);
}

// Ctrl+A: the whole text of the focused field; elsewhere the program's own Ctrl+A.
void SelectAllInFocus() {
    const auto focus = FocusedControl(ActiveWindow());
    if (focus && focus->kind == ControlKind::Edit)
        SelectInFocusedEdit(0, -1);
    else
        PressAndRelease(Key::CtrlA);
}

} // namespace

KeyContext WindowKeyContext() {
    KeyContext context;
    if (const auto focus = FocusedControl(ActiveWindow())) context.focus = focus->kind;
    context.onList = context.focus == ControlKind::ListView;
    const auto keys = SoftKeys();
    context.softKeys = static_cast<int>(keys.size());
    context.rightKeyIsCommand = keys.size() > 1 && keys[1].enabled && !keys[1].opensPopup;
    context.hasPopupKey = PopupSoftKey().has_value();
    context.popup = PopupItems();
    return context;
}

std::optional<int> PopupSoftKey() {
    const auto keys = SoftKeys();
    for (std::size_t index = 0; index < keys.size(); ++index)
        if (keys[index].opensPopup) return static_cast<int>(index);
    return std::nullopt;
}

void PressAndRelease(Key key) {
    PressKey(key);
    ReleaseKey(key);
}

bool WheelAt(POINT at, bool next) {
    for (const ControlState& control : Controls(ActiveWindow())) {
        if (!control.visible || !control.enabled || !core::Contains(control.screenRect, at))
            continue;
        if (control.kind == ControlKind::List) {
            if (HWND arrows = SpinArrowsOf(ActiveWindow(), control.hwnd)) {
                TapSpinArrow(arrows, next);
                return true;
            }
        } else if (control.kind == ControlKind::ListView && control.focused) {
            PressAndRelease(next ? Key::Down : Key::Up);
            return true;
        }
    }
    return false;
}

bool KeyCarrier::Do(const KeyAction& action) {
    using Kind = KeyAction::Kind;
    switch (action.kind) {
    case Kind::Character: TypeCharacter(action.ch); return true;
    case Kind::Key: PressAndRelease(action.key); return true;
    case Kind::SoftKey: TapSoftKey(action.index); return true;
    case Kind::DecimalPoint: TypeDecimalPoint(); return true;
    case Kind::PopupClose: ClosePopup(); return false;
    case Kind::Copy: return Copy();
    case Kind::Paste:
        if (!clipboard_.take) return false;
        PasteText(clipboard_.take());
        return true;
    case Kind::SelectAll: SelectAllInFocus(); return true;
    default: return false;
    }
}

bool KeyCarrier::FollowUp() {
    return followUp_ && std::exchange(followUp_, nullptr)();
}

void KeyCarrier::Type(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unicode::CodePoint point = unicode::CodePointAt(text, i);
        typed_.push_back(point.value);
        i += point.units;
    }
}

bool KeyCarrier::TypeNext() {
    if (typed_.empty()) return false;
    const char32_t ch = typed_.front();
    typed_.pop_front();
    Do(MapKey(KeyDisplay::Window, {KeyName::Character, 0, ch}, WindowKeyContext()));
    return true;
}

void KeyCarrier::PasteText(std::u16string text) {
    SetClipboardText(std::move(text));
    PressAndRelease(Key::CtrlV);
}

// Copies the focused field's selection through the program (its own copy), then hands the
// program's clipboard to the desktop's. With nothing selected it copies the whole text, which is
// what one wants of a result.
bool KeyCarrier::Copy() {
    const auto focus = FocusedControl(ActiveWindow());
    if (!focus || focus->kind != ControlKind::Edit) return false;
    const auto toDesktop = [put = clipboard_.put](std::u16string_view text) {
        if (put) put(text);
    };
    if (focus->selStart == focus->selEnd) {
        if (focus->text.empty()) return false;
        SetClipboardText(focus->text);
        toDesktop(focus->text);
        return false;
    }
    PressAndRelease(Key::CtrlC);
    followUp_ = [toDesktop] {
        toDesktop(ClipboardText());
        return false;
    };
    return true;
}

// "." is the menu's "Decimal Point": the pop-up opens in this round and the item is taken in the
// next, once the pop-up is there. A menu without that item is closed again and the character
// typed; with no pop-up at all the character is typed at once.
void KeyCarrier::TypeDecimalPoint() {
    const std::optional<int> key = PopupSoftKey();
    if (!key) return InputChar(u'.');
    TapSoftKey(*key);
    followUp_ = [] {
        if (TapPopupItem(kDecimalPointItem)) return true;
        ClosePopup();
        InputChar(u'.');
        return true;
    };
}

} // namespace zk::device
