/*
 * Turns the screen the terminal shows into the context the program's shared key table needs, then
 * maps a key press with it. KeyContextOf reads the focused widget, the soft keys and the popup
 * state; MapKey hands that context, with the terminal as the display, to device::MapKey.
 */
#include "display/terminal/keys.h"

#include <algorithm>
#include <optional>

namespace zk::terminal {

namespace {

using device::ControlKind;

// Each widget kind maps to the control kind it stands for; std::nullopt is reached only for a
// value outside the enum.
std::optional<ControlKind> ControlKindOf(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::Field: return ControlKind::Edit;
    case WidgetKind::Spin: return ControlKind::List;
    case WidgetKind::Rows: return ControlKind::ListView;
    case WidgetKind::Button: return ControlKind::Button;
    case WidgetKind::Arrows: return ControlKind::UpDown;
    case WidgetKind::Label: return ControlKind::Static;
    }
    return std::nullopt;
}

bool IsRows(const Widget& widget) {
    return widget.kind == WidgetKind::Rows;
}

} // namespace

device::KeyContext KeyContextOf(const Screen& screen) {
    device::KeyContext context;
    const Widget* focus = screen.Focused();
    if (focus) {
        context.focus = ControlKindOf(focus->kind);
        context.onSpinArrows = focus->kind == WidgetKind::Spin && focus->arrowsFocused;
    }
    // Enter acts on the catalogue's list when it has the focus, or when nothing has.
    context.onList =
        focus ? IsRows(*focus) : std::any_of(screen.widgets.begin(), screen.widgets.end(), IsRows);
    context.softKeys = static_cast<int>(screen.softKeys.size());
    // The second soft key counts as a command only when it exists and opens no popup; with fewer
    // than two keys this is false.
    context.rightKeyIsCommand = screen.softKeys.size() > 1 && !screen.softKeys[1].opensPopup;
    context.hasPopupKey = std::any_of(screen.softKeys.begin(), screen.softKeys.end(),
                                      [](const SoftKey& key) { return key.opensPopup; });
    context.popup = screen.popup;
    context.popupIndex = screen.popupIndex;
    return context;
}

device::KeyAction MapKey(const Screen& screen, const device::KeyPress& press) {
    return device::MapKey(device::KeyDisplay::Terminal, press, KeyContextOf(screen));
}

} // namespace zk::terminal
