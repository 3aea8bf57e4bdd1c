// The list box, as the one-line spin selector the program uses: it shows its selected entry, and
// the up-down control beside it (or the arrow keys) steps the selection.
//
// Notifications: LBN_SELCHANGE (when the list has LBS_NOTIFY) for a change the user makes, that
// is a step, and only when the selection really moved. A change the program makes
// (LB_SETCURSEL, LB_RESETCONTENT, LB_ADDSTRING) never notifies. Entries keep the order in which
// they were added.
#include <algorithm>

#include "controls/controls.h"
#include "core/core.h"
#include "gdi/gdi.h"
#include "gdi/look.h"

namespace zk::controls {

namespace {

struct ListState final : core::WindowData {
    std::vector<std::u16string> entries;
    int selection = -1;
    HWND spin = nullptr; // the up-down control that steps this list, if any

    int Count() const { return static_cast<int>(entries.size()); }
    bool Has(WPARAM index) const { return index < entries.size(); }
};

ListState* StateOf(HWND hwnd) {
    return core::DataOf<ListState>(hwnd);
}

// The index a step leads to from `selection`, or nothing when the step goes nowhere: past either
// end without wrapping, or in an empty list. No selection counts as just before the first entry.
std::optional<int> SteppedIndex(int selection, int count, bool next, bool wrap) {
    if (count <= 0) return std::nullopt;
    int to = selection;
    if (next)
        to = selection + 1 < count ? selection + 1 : (wrap ? 0 : selection);
    else if (selection > 0)
        to = selection - 1;
    else
        to = wrap ? count - 1 : selection;
    if (to == selection || to < 0) return std::nullopt;
    return to;
}

// Steps as the user does and tells the parent. Gives whether the selection moved.
bool Step(HWND hwnd, ListState& list, bool next, bool wrap) {
    const auto to = SteppedIndex(list.selection, list.Count(), next, wrap);
    if (!to) return false;
    list.selection = *to;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (GetWindowLongW(hwnd, GWL_STYLE) & LBS_NOTIFY) core::NotifyParent(hwnd, LBN_SELCHANGE);
    return true;
}

// Arrow keys step the list: through its up-down control when it has one, else on their own.
void OnKeyDown(HWND hwnd, ListState& list, WPARAM vk) {
    bool next = false;
    switch (vk) {
    case VK_UP:
    case VK_LEFT: next = false; break;
    case VK_DOWN:
    case VK_RIGHT: next = true; break;
    default: return;
    }
    if (IsWindow(list.spin))
        SendMessageW(list.spin, kSpinStep, next ? 1 : 0, 0);
    else
        Step(hwnd, list, next, false);
}

// The selected entry on one line; highlighted, with the focus mark, while the list has the focus.
void Paint(HWND hwnd, const ListState& list) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    RECT r = PaintFrame(hwnd, dc, enabled ? look::kWindow : look::kInactiveField);
    if (list.Has(static_cast<WPARAM>(list.selection))) {
        COLORREF colour = TextColour(enabled);
        if (GetFocus() == hwnd) {
            const RECT highlight{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
            gdi::FillSolid(dc, highlight, look::kHighlight);
            DrawFocusMark(dc, highlight, look::kHighlightText);
            colour = look::kHighlightText;
        }
        r.left += 3;
        DrawLine(dc, list.entries[static_cast<std::size_t>(list.selection)], r, DT_LEFT, colour);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        core::Live(hwnd)->data = std::make_unique<ListState>();
        return 0;
    }
    ListState* list = StateOf(hwnd);
    if (!list) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case LB_ADDSTRING:
        list->entries.push_back(core::TextFrom(reinterpret_cast<LPCWSTR>(lParam)));
        return list->Count() - 1;
    case LB_RESETCONTENT:
        list->entries.clear();
        list->selection = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_SETCURSEL:
        // -1 removes the selection (and answers LB_ERR, as it always has); an index past the end
        // is refused and leaves the selection as it was.
        if (static_cast<int>(wParam) == -1) {
            list->selection = -1;
            InvalidateRect(hwnd, nullptr, TRUE);
            return LB_ERR;
        }
        if (!list->Has(wParam)) return LB_ERR;
        list->selection = static_cast<int>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return list->selection;
    case LB_GETCURSEL: return list->selection;
    case LB_GETCOUNT: return list->Count();
    case LB_GETTEXTLEN:
        return list->Has(wParam) ? static_cast<LRESULT>(list->entries[wParam].size()) : LB_ERR;
    case LB_GETTEXT: {
        // The caller's buffer must hold the entry and its terminator (LB_GETTEXTLEN + 1).
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!list->Has(wParam) || !buffer) return LB_ERR;
        const auto& text = list->entries[wParam];
        std::copy(text.begin(), text.end(), buffer);
        buffer[text.size()] = 0;
        return static_cast<LRESULT>(text.size());
    }
    case kListStep: return Step(hwnd, *list, wParam != 0, lParam != 0) ? TRUE : FALSE;
    case kListSetSpin: list->spin = reinterpret_cast<HWND>(lParam); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, *list, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: SetFocus(hwnd); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0; // the highlight too
    case WM_PAINT: Paint(hwnd, *list); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace zk::controls
