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

bool FullScreen(HWND hwnd) {
    ZkWindow* w = core::Live(hwnd);
    return w && w->fullScreen;
}

namespace {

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

void ReadList(HWND hwnd, ControlState& state) {
    const auto count = SendMessageW(hwnd, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = SendMessageW(hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::u16string entry(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
        SendMessageW(hwnd, LB_GETTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        state.entries.push_back(std::move(entry));
    }
    state.selection = static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0));
}

void ReadListView(HWND hwnd, ControlState& state) {
    const auto count = SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        WCHAR buffer[260] = {};
        LVITEMW item{};
        item.pszText = buffer;
        item.cchTextMax = 260;
        const auto length = SendMessageW(hwnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                                         reinterpret_cast<LPARAM>(&item));
        state.entries.emplace_back(buffer, static_cast<std::size_t>(length));
    }
    state.selection = static_cast<int>(
        SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

ControlState ReadControl(HWND hwnd) {
    ControlState state;
    state.hwnd = hwnd;
    state.id = GetDlgCtrlID(hwnd);
    state.kind = KindOf(hwnd);
    state.enabled = IsWindowEnabled(hwnd) != FALSE;
    state.visible = IsWindowVisible(hwnd) != FALSE;
    state.focused = GetFocus() == hwnd;
    state.screenRect = core::ScreenRect(hwnd);
    switch (state.kind) {
    case ControlKind::List:
    case ControlKind::ListView:
        if (state.kind == ControlKind::List)
            ReadList(hwnd, state);
        else
            ReadListView(hwnd, state);
        if (state.selection >= 0 && state.selection < static_cast<int>(state.entries.size()))
            state.text = state.entries[static_cast<std::size_t>(state.selection)];
        break;
    case ControlKind::Edit: {
        state.text = core::WindowText(hwnd);
        state.readOnly = (GetWindowLongW(hwnd, GWL_STYLE) & ES_READONLY) != 0;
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

std::vector<ControlState> Controls(HWND window) {
    std::vector<ControlState> controls;
    ZkWindow* w = core::Live(window);
    if (!w) return controls;
    for (HWND child : std::vector<HWND>(w->children))
        if (IsWindow(child)) controls.push_back(ReadControl(child));
    return controls;
}

std::optional<ControlState> Control(HWND window, int id) {
    HWND item = GetDlgItem(window, id);
    if (!item) return std::nullopt;
    return ReadControl(item);
}

std::optional<ControlState> FocusedControl(HWND window) {
    ZkWindow* w = core::Live(window);
    HWND focus = GetFocus();
    if (!w || !focus ||
        std::find(w->children.begin(), w->children.end(), focus) == w->children.end())
        return std::nullopt;
    return ReadControl(focus);
}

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
    return "other";
}

} // namespace zk::device
