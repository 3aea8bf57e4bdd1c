// The active form in words for the page's tree, and the tree's actions carried back as taps.
#include "display/web/accessible_form.h"

#include "core/core.h"
#include "device/accessibility.h"
#include "device/device.h"
#include "unicode/unicode.h"

namespace zk::web {

namespace {

using device::Accessible;
using device::Role;

void AppendString(std::string& out, std::u16string_view text) {
    out += '"';
    for (char c : unicode::Utf16ToUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendStrings(std::string& out, const std::vector<std::u16string>& texts) {
    out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ',';
        AppendString(out, texts[i]);
    }
    out += ']';
}

// AppendField, AppendFlag and AppendNumber each begin with a comma. Each relies on a first member
// already written in the object, such as "id", "title" or "text".
void AppendField(std::string& out, const char* key, std::u16string_view text) {
    out += std::string(",\"") + key + "\":";
    AppendString(out, text);
}

void AppendFlag(std::string& out, const char* key, bool value) {
    out += std::string(",\"") + key + "\":" + (value ? "true" : "false");
}

void AppendNumber(std::string& out, const char* key, int value) {
    out += std::string(",\"") + key + "\":" + std::to_string(value);
}

// The members depend on the role. A text box adds selStart and selEnd, and a spin button or list
// box adds selection and entries. The unit appears only when it is not empty.
void AppendControl(std::string& out, const Accessible& a) {
    const device::ControlState& c = a.control;
    out += "{\"id\":" + std::to_string(c.id) + ",\"role\":\"" + device::RoleName(a.role) + '"';
    AppendField(out, "name", a.name);
    AppendField(out, "text", c.text);
    if (!a.unit.empty()) AppendField(out, "unit", a.unit);
    AppendFlag(out, "focused", c.focused);
    AppendFlag(out, "enabled", c.enabled);
    if (a.role == Role::TextBox) {
        AppendNumber(out, "selStart", c.selStart);
        AppendNumber(out, "selEnd", c.selEnd);
    }
    if (a.role == Role::SpinButton || a.role == Role::ListBox) {
        AppendNumber(out, "selection", c.selection);
        out += ",\"entries\":";
        AppendStrings(out, c.entries);
    }
    out += '}';
}

// A comma goes only between key objects, so with no soft keys this writes "softKeys":[].
void AppendSoftKeys(std::string& out) {
    out += ",\"softKeys\":[";
    bool first = true;
    for (const device::SoftKeyInfo& key : device::SoftKeys()) {
        out += first ? "{" : ",{";
        first = false;
        out += "\"text\":";
        AppendString(out, key.text);
        AppendFlag(out, "enabled", key.enabled);
        AppendFlag(out, "opensPopup", key.opensPopup);
        out += '}';
    }
    out += ']';
}

} // namespace

// Gives {"title":…,"controls":[…],"softKeys":[…],"menu":[…]}. With no active window the title is
// "", and that null handle still goes to DescribeWindow.
std::string DescribeActiveForm() {
    const HWND active = device::ActiveWindow();
    std::string json = "{\"title\":";
    AppendString(json, active ? core::WindowText(active) : u"");
    json += ",\"controls\":[";
    bool first = true;
    for (const Accessible& a : device::DescribeWindow(active)) {
        if (!first) json += ',';
        first = false;
        AppendControl(json, a);
    }
    json += ']';
    AppendSoftKeys(json);
    json += ",\"menu\":";
    AppendStrings(json, device::PopupItems());
    return json + '}';
}

// Relies on the action values running contiguously from TapControl (20) to MenuItem (24); a new
// action must keep the range unbroken or move these bounds.
bool IsTreeAction(int kind) {
    return kind >= static_cast<int>(TreeAction::TapControl) &&
           kind <= static_cast<int>(TreeAction::MenuItem);
}

// Each case looks its target up in the form active at the time of the call, so a control closed
// since the page described it gives false rather than input.
bool CarryTreeAction(TreeAction action, int a, int b, const std::string& text) {
    const HWND active = device::ActiveWindow();
    switch (action) {
    case TreeAction::TapControl: {
        const HWND control = GetDlgItem(active, a);
        if (control) device::TapWindow(control);
        return control != nullptr;
    }
    case TreeAction::Spin: {
        const HWND list = GetDlgItem(active, a);
        // The arrows are looked up only when the identifier names a control in the active form.
        const HWND arrows = list ? device::SpinArrowsOf(active, list) : nullptr;
        if (arrows) device::TapSpinArrow(arrows, b != 0);
        return arrows != nullptr;
    }
    case TreeAction::ChooseRow: {
        // The row goes to the form's first list view; `a` is the row, not a control identifier.
        const HWND list = device::FirstControlOf(active, device::ControlKind::ListView);
        if (list) device::TapListRow(list, a);
        return list != nullptr;
    }
    // Always reports input, whatever TapSoftKey finds.
    case TreeAction::SoftKey: device::TapSoftKey(a); return true;
    case TreeAction::MenuItem:
        // Text that does not convert from UTF-8 is passed as an empty item name.
        return device::TapPopupItem(unicode::Utf8ToUtf16(text).value_or(u""));
    }
    // Reached only for a value outside the enumerators.
    return false;
}

} // namespace zk::web
