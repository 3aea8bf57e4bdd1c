// The screen's state read back for displays and tests: the windows' records as the core and the
// controls keep them, in the controls' own terms.
#include "device/inspection.h"

#include <algorithm>

#include "controls/controls.h"
#include "core/core.h"
#include "platform/classes.h"
#include "screen/screen.h"

namespace zk::device {

HWND ActiveWindow() {
    return core::UserActiveWindow();
}

bool InputPanelRaised() {
    return screen::InputPanelRaised();
}

// Gives false for a handle that is not a live window, as well as for one that is not full screen.
bool FullScreen(HWND hwnd) {
    ZkWindow* w = core::Live(hwnd);
    return w && w->fullScreen;
}

namespace {

// Checks the class names in table order and takes the first match. A window of any other class, or
// a handle that names no window, is ControlKind::Other.
ControlKind KindOf(HWND hwnd) {
    const struct {
        const char16_t* name;
        ControlKind kind;
    } kinds[] = {
        {classes::kEdit, ControlKind::Edit},         {classes::kListBox, ControlKind::List},
        {classes::kListView, ControlKind::ListView}, {classes::kUpDown, ControlKind::UpDown},
        {classes::kButton, ControlKind::Button},     {classes::kStatic, ControlKind::Static}};
    for (const auto& k : kinds)
        if (core::IsClass(hwnd, k.name)) return k.kind;
    return ControlKind::Other;
}

// The buffer holds length + 1 characters because LB_GETTEXT also writes the terminator; the resize
// then trims it. A negative length, such as the error result for a row that does not exist, is
// clamped to 0, so the entry comes back empty.
std::u16string ListEntry(HWND hwnd, LRESULT index) {
    const auto length = SendMessageW(hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    std::u16string entry(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
    SendMessageW(hwnd, LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(entry.data()));
    entry.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    return entry;
}

// The text is capped by the 260-character buffer. The length the message returns, the count of
// characters copied, sets the string's size.
std::u16string ListViewEntry(HWND hwnd, LRESULT index) {
    WCHAR buffer[260] = {};
    LVITEMW item{};
    item.pszText = buffer;
    item.cchTextMax = 260;
    const auto length = SendMessageW(hwnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(&item));
    return {buffer, static_cast<std::size_t>(length)};
}

LRESULT CountOf(HWND list, bool listView) {
    return SendMessageW(list, listView ? LVM_GETITEMCOUNT : LB_GETCOUNT, 0, 0);
}

// A list's selection and its text, and with Reading::Whole every entry.
void ReadList(HWND hwnd, ControlState& state, Reading reading) {
    const bool listView = state.kind == ControlKind::ListView;
    // Both readers take (HWND, LRESULT), so one function pointer serves both kinds of list below.
    const auto entry = listView ? ListViewEntry : ListEntry;
    // Both messages give -1 when no row is selected. For a list view, searching from -1 with
    // LVNI_SELECTED gives the first selected row.
    state.selection = static_cast<int>(
        listView ? SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)
                 : SendMessageW(hwnd, LB_GETCURSEL, 0, 0));
    const LRESULT count = CountOf(hwnd, listView);
    if (reading == Reading::Whole)
        for (LRESULT i = 0; i < count; ++i)
            state.entries.push_back(entry(hwnd, i));
    // With no selection, or one beyond the rows, `text` keeps its default.
    if (state.selection >= 0 && state.selection < count) state.text = entry(hwnd, state.selection);
}

// Reading::Shown skips the enabled flag, the screen rectangle, a list's entries and an edit's
// selection, so those fields keep their ControlState defaults.
ControlState ReadControl(HWND hwnd, Reading reading) {
    ControlState state;
    state.hwnd = hwnd;
    state.id = GetDlgCtrlID(hwnd);
    state.kind = KindOf(hwnd);
    state.visible = IsWindowVisible(hwnd) != FALSE;
    state.focused = GetFocus() == hwnd;
    if (reading == Reading::Whole) {
        state.enabled = IsWindowEnabled(hwnd) != FALSE;
        state.screenRect = core::ScreenRect(hwnd);
    }
    switch (state.kind) {
    case ControlKind::List:
    case ControlKind::ListView: ReadList(hwnd, state, reading); break;
    case ControlKind::Edit: {
        state.text = core::WindowText(hwnd);
        const auto style = GetWindowLongW(hwnd, GWL_STYLE);
        state.readOnly = (style & ES_READONLY) != 0;
        state.framed = (style & WS_BORDER) != 0;
        if (reading == Reading::Shown) break;
        // EM_GETSEL writes the selection's start and end through the two pointers passed as wParam
        // and lParam.
        DWORD start = 0, end = 0;
        SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        state.selStart = static_cast<int>(start);
        state.selEnd = static_cast<int>(end);
        break;
    }
    default: state.text = core::WindowText(hwnd); break;
    }
    return state;
}

} // namespace

std::vector<ControlState> Controls(HWND window, Reading reading) {
    std::vector<ControlState> controls;
    ZkWindow* w = core::Live(window);
    if (!w) return controls;
    // Loops over a copy of the child list, so messages sent while reading a control cannot
    // invalidate the loop if they change that list. IsWindow skips a child destroyed meanwhile.
    for (HWND child : std::vector<HWND>(w->children))
        if (IsWindow(child)) controls.push_back(ReadControl(child, reading));
    return controls;
}

// Returns the first match in the order of `children`, or nullptr when none matches or the window
// is not live.
HWND FirstControlOf(HWND window, ControlKind kind) {
    ZkWindow* w = core::Live(window);
    if (!w) return nullptr;
    for (HWND child : w->children)
        if (KindOf(child) == kind) return child;
    return nullptr;
}

int EntryCount(HWND list) {
    // Any handle that is not a list view is counted with LB_GETCOUNT.
    return static_cast<int>(CountOf(list, KindOf(list) == ControlKind::ListView));
}

// Finds the control by its id through GetDlgItem and reads it whole; an id with no control gives
// nullopt.
std::optional<ControlState> Control(HWND window, int id) {
    HWND item = GetDlgItem(window, id);
    if (!item) return std::nullopt;
    return ReadControl(item, Reading::Whole);
}

// Gives a result only when the focus is one of this window's own children; focus anywhere else
// gives nullopt.
std::optional<ControlState> FocusedControl(HWND window) {
    ZkWindow* w = core::Live(window);
    HWND focus = GetFocus();
    if (!w || !focus ||
        std::find(w->children.begin(), w->children.end(), focus) == w->children.end())
        return std::nullopt;
    return ReadControl(focus, Reading::Whole);
}

// Gives the first up-down whose buddy is `list`, or nullptr when there is none.
HWND SpinArrowsOf(HWND window, HWND list) {
    ZkWindow* w = core::Live(window);
    if (!w) return nullptr;
    for (HWND child : std::vector<HWND>(w->children))
        if (IsWindow(child) && KindOf(child) == ControlKind::UpDown &&
            reinterpret_cast<HWND>(SendMessageW(child, UDM_GETBUDDY, 0, 0)) == list)
            return child;
    return nullptr;
}

const char* ControlKindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit: return "edit";
    case ControlKind::List: return "list";
    case ControlKind::ListView: return "listview";
    case ControlKind::UpDown: return "updown";
    case ControlKind::Button: return "button";
    case ControlKind::Static: return "static";
    case ControlKind::Other: return "other";
    }
    // Reached only for a value outside the enumerators, which is reported as "other".
    return "other";
}

} // namespace zk::device
