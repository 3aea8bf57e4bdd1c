/*
 * Turns the active window's controls into a cell-based screen and maps mouse clicks back onto it.
 * ReadScreen builds widgets from the device's controls, joining up-down controls to their lists.
 * It then lays them out, centres them and moves them below the title line, then scrolls fields and
 * list views using offsets kept in ViewState. It reads the soft keys and pop-up last.
 * SoftKeyCells, PopupCells and the widgets' cells are the geometry HitTest checks, so clicks land
 * where things were drawn.
 */
#include "display/terminal/screen.h"

#include <algorithm>
#include <optional>

#include "device/device.h"

namespace zk::terminal {

namespace {

using device::ControlKind;
using device::ControlState;

// The frame around the pop-up's items: a border and a blank on either side.
constexpr int kPopupFrame = 4;

// GetWindowLongW returns a signed LONG; the cast lets the result be tested against the unsigned
// style bits.
DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// Edits and statics share the alignment bits: 1 centred, 2 right.
Align AlignmentOf(DWORD style) {
    // Right is tested first, so a style with both alignment bits set counts as right-aligned.
    if (style & SS_RIGHT) return Align::Right;
    if (style & SS_CENTER) return Align::Centre;
    return Align::Left;
}

// The smallest rectangle covering both; for example, {0,0,10,10} and {8,2,20,12} give {0,0,20,12}.
RECT Union(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Only the device state is copied here; align, arrows, scroll and cells are filled in by the later
// steps.
Widget FromControl(const ControlState& control, WidgetKind kind) {
    Widget widget;
    widget.kind = kind;
    widget.hwnd = control.hwnd;
    widget.id = control.id;
    widget.pixels = control.screenRect;
    widget.text = control.text;
    widget.entries = control.entries;
    widget.selection = control.selection;
    widget.enabled = control.enabled;
    widget.focused = control.focused;
    widget.readOnly = control.readOnly;
    widget.selStart = control.selStart;
    widget.selEnd = control.selEnd;
    return widget;
}

// The widget a control shows as; nothing for one with nothing to show. Up-down controls are
// joined to their lists afterwards.
std::optional<Widget> WidgetOf(const ControlState& control) {
    const DWORD style = StyleOf(control.hwnd);
    switch (control.kind) {
    case ControlKind::Edit: {
        // A read-only edit without a border is a label that the program rewrites.
        const bool label = control.readOnly && !(style & WS_BORDER);
        Widget widget = FromControl(control, label ? WidgetKind::Label : WidgetKind::Field);
        if (label) widget.align = AlignmentOf(style);
        // An empty label is dropped, but an empty field is kept because the user types into it.
        if (label && widget.text.empty()) return std::nullopt;
        return widget;
    }
    case ControlKind::Static: {
        if (control.text.empty()) return std::nullopt;
        Widget widget = FromControl(control, WidgetKind::Label);
        widget.align = AlignmentOf(style);
        return widget;
    }
    case ControlKind::List: return FromControl(control, WidgetKind::Spin);
    case ControlKind::ListView: return FromControl(control, WidgetKind::Rows);
    case ControlKind::Button: return FromControl(control, WidgetKind::Button);
    // Up-down controls give no widget here; JoinArrows attaches them or adds them as Arrows
    // widgets.
    case ControlKind::UpDown:
    case ControlKind::Other: return std::nullopt;
    }
    // Reached only for a kind value outside the cases listed.
    return std::nullopt;
}

// Joins each up-down control to the list it steps; one with no list shows on its own.
void JoinArrows(const std::vector<ControlState>& controls, std::vector<Widget>& widgets) {
    for (const ControlState& control : controls) {
        if (control.kind != ControlKind::UpDown || !control.visible) continue;
        const auto buddy = reinterpret_cast<HWND>(SendMessageW(control.hwnd, UDM_GETBUDDY, 0, 0));
        auto list = std::find_if(widgets.begin(), widgets.end(), [&](const Widget& widget) {
            // The !arrows test gives each list at most one up-down; a second one stepping the same
            // list falls through and shows as its own Arrows widget.
            return widget.kind == WidgetKind::Spin && widget.hwnd == buddy && !widget.arrows;
        });
        if (list == widgets.end()) {
            widgets.push_back(FromControl(control, WidgetKind::Arrows));
            continue;
        }
        list->arrows = control.hwnd;
        // The list's pixel rectangle grows to cover its arrows, so the combined widget spans both.
        list->pixels = Union(list->pixels, control.screenRect);
        // The joined widget is enabled only when both the list and its arrows are.
        list->enabled = list->enabled && control.enabled;
        list->arrowsFocused = control.focused;
        list->focused = list->focused || control.focused;
    }
}

// Moves the laid-out form to the middle of the room it has, across and down, where it takes less:
// a form in a large terminal stands where the eye looks, not in a corner.
void Centre(std::vector<Widget>& widgets, int formColumns, int columns, int lines) {
    int bottom = 0;
    for (const Widget& widget : widgets)
        bottom = std::max(bottom, widget.cells.Bottom());
    // For example, 100 columns with a 72-column form shift right by 14; 30 form lines with a
    // bottom at 20 shift down by 5. The max(0) keeps a form that overruns at the edge.
    const int across = std::max(0, (columns - formColumns) / 2);
    const int down = std::max(0, (lines - bottom) / 2);
    for (Widget& widget : widgets) {
        widget.cells.column += across;
        widget.cells.line += down;
    }
}

// Keeps the caret of a field inside it, and the selected row of a list view.
int FieldScroll(const Widget& field, int scroll) {
    // The two bracket cells are not text cells; at least one cell stays visible.
    const int inside = std::max(1, field.cells.width - 2);
    const int length = static_cast<int>(field.text.size());
    const int caret = std::clamp(field.selEnd, 0, length);
    // The length + 1 leaves room for the caret after the last character. Example: width 12, 20
    // characters, caret 15, scroll 0 gives inside 10; since 15 >= 10, scroll becomes 6.
    scroll = std::clamp(scroll, 0, std::max(0, length + 1 - inside));
    if (caret < scroll) scroll = caret;
    if (caret >= scroll + inside) scroll = caret - inside + 1;
    return scroll;
}

int RowScroll(const Widget& rows, int scroll) {
    const int shown = std::max(1, rows.cells.height);
    const int count = static_cast<int>(rows.entries.size());
    // A selection below zero means none, so the scroll is only clamped. Example: 10 entries, 4
    // shown, selection 7 and scroll 0 gives scroll 4.
    scroll = std::clamp(scroll, 0, std::max(0, count - shown));
    if (rows.selection >= 0) {
        if (rows.selection < scroll) scroll = rows.selection;
        if (rows.selection >= scroll + shown) scroll = rows.selection - shown + 1;
    }
    return scroll;
}

void ScrollIntoView(ViewState& view, std::vector<Widget>& widgets) {
    for (Widget& widget : widgets) {
        // operator[] starts an unseen window at 0; the result is stored back so the next screen
        // starts from it.
        if (widget.kind == WidgetKind::Field)
            widget.scroll = view.fieldScroll[widget.hwnd] =
                FieldScroll(widget, view.fieldScroll[widget.hwnd]);
        else if (widget.kind == WidgetKind::Rows)
            widget.scroll = view.rowScroll[widget.hwnd] =
                RowScroll(widget, view.rowScroll[widget.hwnd]);
    }
}

void ReadMenuBar(ViewState& view, Screen& screen) {
    // Appended to a Screen that ReadScreen has just created, so the keys are not repeated.
    for (const device::SoftKeyInfo& key : device::SoftKeys())
        screen.softKeys.push_back({key.text, key.enabled, key.opensPopup});
    screen.popup = device::PopupItems();
    if (screen.popup.empty()) {
        view.popupOpen = false;
        return;
    }
    // A newly opened pop-up highlights its first item; one already open keeps its highlight,
    // clamped to the item count (for example, 3 items and index 5 give 2).
    if (!view.popupOpen) view.popupIndex = 0;
    view.popupOpen = true;
    view.popupIndex = std::clamp(view.popupIndex, 0, static_cast<int>(screen.popup.size()) - 1);
    screen.popupIndex = view.popupIndex;
}

// The soft key that opens the pop-up: its side of the screen is where the pop-up opens.
int PopupOpener(const Screen& screen) {
    // Searches from the last key, so the rightmost opener wins; with no opener it returns 1 and
    // the pop-up opens on the right.
    for (int index = static_cast<int>(screen.softKeys.size()); index-- > 0;)
        if (screen.softKeys[static_cast<std::size_t>(index)].opensPopup) return index;
    return 1;
}

// The character position of a click inside a field's brackets.
int FieldPosition(const Widget& field, int column) {
    // The 1 skips the opening bracket. Example: a field at column 10 with scroll 3, clicked at
    // column 14, gives position 6. The clamp maps clicks on a bracket or past the text to the
    // ends.
    const int position = field.scroll + column - field.cells.column - 1;
    return std::clamp(position, 0, static_cast<int>(field.text.size()));
}

Hit WidgetHit(const Widget& widget, std::size_t index, int line, int column) {
    Hit hit{Hit::Kind::Widget, index, 0};
    switch (widget.kind) {
    case WidgetKind::Field: hit.index = FieldPosition(widget, column); break;
    case WidgetKind::Spin:
        // The arrows take the spin's first column and the column before Right(); other clicks stay
        // plain Widget hits with index 0.
        if (widget.arrows && column == widget.cells.column) hit.kind = Hit::Kind::SpinPrevious;
        if (widget.arrows && column == widget.cells.Right() - 1) hit.kind = Hit::Kind::SpinNext;
        break;
    case WidgetKind::Rows: {
        const int row = widget.scroll + line - widget.cells.line;
        // A click below the last entry stays a plain Widget hit.
        if (row < static_cast<int>(widget.entries.size())) hit = {Hit::Kind::ListRow, index, row};
        break;
    }
    default: break;
    }
    return hit;
}

} // namespace

const Widget* Screen::Focused() const {
    // Returns the first focused widget, or nullptr; a spin counts as focused when its joined
    // arrows hold the focus.
    for (const Widget& widget : widgets)
        if (widget.focused) return &widget;
    return nullptr;
}

std::vector<Widget> WidgetsOf(HWND window) {
    const std::vector<ControlState> controls = device::Controls(window);
    std::vector<Widget> widgets;
    for (const ControlState& control : controls)
        if (control.visible)
            if (std::optional<Widget> widget = WidgetOf(control)) widgets.push_back(*widget);
    // Gets every control, because up-down controls produce no widget in the loop above and
    // JoinArrows checks visibility itself.
    JoinArrows(controls, widgets);
    return widgets;
}

Screen ReadScreen(ViewState& view, int columns, int lines) {
    Screen screen;
    screen.columns = columns;
    screen.lines = lines;
    // A too-small screen has no widgets, and HitTest answers Nothing for it.
    if (columns < kMinimalColumns || lines < kMinimalLines) {
        screen.tooSmall = true;
        return screen;
    }
    HWND window = device::ActiveWindow();
    // Scroll offsets are keyed by the old window's handles, and its pop-up state belongs to it
    // too, so a new window starts from a fresh ViewState.
    if (window != view.window) {
        view = ViewState{};
        view.window = window;
    }
    screen.title = device::WindowTitle(window);
    screen.widgets = WidgetsOf(window);
    // Starts as the area between the navigation bar and the menu bar; GetWindowRect then
    // overwrites it with the window's own rectangle when it succeeds.
    RECT form{0, device::kNavigationBarHeight, device::kScreenWidth,
              device::kScreenHeight - device::kMenuBarHeight};
    GetWindowRect(window, &form);
    const int formColumns = std::min(columns, kReadableColumns);
    screen.fits = LayOut(screen.widgets, form, formColumns, screen.FormLines());
    Centre(screen.widgets, formColumns, columns, screen.FormLines());
    // Centring is done within the form's own lines; this shift past the title line turns them into
    // terminal lines, which HitTest compares against.
    for (Widget& widget : screen.widgets)
        widget.cells.line += screen.FormTop();
    // Runs after layout, because the scroll limits depend on each widget's cell width and height.
    ScrollIntoView(view, screen.widgets);
    ReadMenuBar(view, screen);
    screen.inputPanel = device::InputPanelRaised();
    return screen;
}

std::u16string SoftKeyLabel(const Screen& screen, int index) {
    if (index < 0 || index >= static_cast<int>(screen.softKeys.size())) return {};
    // Index 0 is labelled F1 and index 1 is labelled F2.
    return (index == 0 ? u"F1 " : u"F2 ") + screen.softKeys[static_cast<std::size_t>(index)].text;
}

CellRect SoftKeyCells(const Screen& screen, int index) {
    const std::u16string label = SoftKeyLabel(screen, index);
    if (label.empty()) return {};
    // One blank on each side: "F1 Close" is 8 wide, so the key spans 10 cells and the right key
    // starts at columns - 10.
    const int width = TextWidth(label) + 2;
    return {screen.MenuBarLine(), index == 0 ? 0 : screen.columns - width, width, 1};
}

CellRect PopupCells(const Screen& screen) {
    if (screen.popup.empty()) return {};
    int widest = 0;
    for (const std::u16string& item : screen.popup)
        widest = std::max(widest, TextWidth(item));
    const int width = std::min(widest + kPopupFrame, screen.columns);
    // Two extra lines for the top and bottom borders.
    const int height = static_cast<int>(screen.popup.size()) + 2;
    const int column = PopupOpener(screen) == 0 ? 0 : screen.columns - width;
    return {std::max(0, screen.MenuBarLine() - height), column, width, height};
}

Hit HitTest(const Screen& screen, int line, int column) {
    if (screen.tooSmall) return {};
    // While the pop-up is open nothing else can be hit; a click on its border gives Nothing.
    if (!screen.popup.empty()) {
        const CellRect box = PopupCells(screen);
        const int item = line - box.line - 1;
        if (!box.Contains(line, column)) return {Hit::Kind::OutsidePopup, 0, 0};
        if (item >= 0 && item < static_cast<int>(screen.popup.size()))
            return {Hit::Kind::PopupItem, 0, item};
        return {};
    }
    // Only the first two soft keys have cells on the menu bar.
    for (int key = 0; key < static_cast<int>(screen.softKeys.size()) && key < 2; ++key)
        if (SoftKeyCells(screen, key).Contains(line, column)) return {Hit::Kind::SoftKey, 0, key};
    // Widgets are tested in order, so the first one containing the cell wins.
    for (std::size_t index = 0; index < screen.widgets.size(); ++index) {
        const Widget& widget = screen.widgets[index];
        if (widget.cells.Contains(line, column)) return WidgetHit(widget, index, line, column);
    }
    return {};
}

} // namespace zk::terminal
