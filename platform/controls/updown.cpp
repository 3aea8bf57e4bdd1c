// The up-down control ("msctls_updown32"): two arrows beside a buddy window.
//
// With UDS_AUTOBUDDY it takes the control made just before it (its previous sibling) as buddy
// when it is created. With UDS_ALIGNRIGHT (UDS_ALIGNLEFT) it moves into the buddy's rectangle at
// its right (left) edge, keeping its own width, taking the buddy's height, and the buddy gives up
// that width. UDS_HORZ puts the arrows left (previous) and right (next); otherwise the upper arrow
// steps to the previous entry and the lower one to the next.
//
// A tap on an arrow steps a list-box buddy's selection by one entry; the list then sends
// LBN_SELCHANGE to its parent as for any change the user makes. UDS_WRAP wraps around at the
// ends; without it a step past either end does nothing and sends nothing. Nothing happens while
// the up-down control or its buddy is disabled. Other kinds of buddy are not stepped.
#include <algorithm>

#include "controls/controls.h"
#include "core/core.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "platform/classes.h"

namespace zk::controls {

namespace {

struct UpDownState final : core::WindowData {
    HWND buddy = nullptr;
};

UpDownState* StateOf(HWND hwnd) {
    return core::DataOf<UpDownState>(hwnd);
}

DWORD Style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// Moves the control into its buddy's rectangle at the aligned edge; the buddy narrows.
void AlignWithBuddy(HWND hwnd, HWND buddy) {
    const DWORD style = Style(hwnd);
    ZkWindow* self = core::Live(hwnd);
    ZkWindow* b = core::Live(buddy);
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || !b || b->parent != self->parent) return;
    RECT br = b->rect;
    const int width = std::min(core::Width(self->rect), core::Width(br));
    RECT mine{};
    if (style & UDS_ALIGNRIGHT) {
        br.right -= width;
        mine = {br.right, br.top, br.right + width, br.bottom};
    } else {
        br.left += width;
        mine = {br.left - width, br.top, br.left, br.bottom};
    }
    MoveWindow(buddy, br.left, br.top, core::Width(br), core::Height(br), TRUE);
    MoveWindow(hwnd, mine.left, mine.top, core::Width(mine), core::Height(mine), TRUE);
}

// Makes `buddy` the buddy (nullptr: none). Gives the previous one.
HWND SetBuddy(HWND hwnd, UpDownState& ud, HWND buddy) {
    HWND old = ud.buddy;
    if (buddy == old) return old;
    if (IsWindow(old) && core::IsClass(old, classes::kListBox))
        SendMessageW(old, kListSetSpin, 0, 0);
    ud.buddy = IsWindow(buddy) ? buddy : nullptr;
    if (core::IsClass(ud.buddy, classes::kListBox))
        SendMessageW(ud.buddy, kListSetSpin, 0, reinterpret_cast<LPARAM>(hwnd));
    AlignWithBuddy(hwnd, ud.buddy);
    return old;
}

// Steps the buddy one entry. Gives whether anything moved.
bool Step(HWND hwnd, const UpDownState& ud, bool next) {
    if (!IsWindowEnabled(hwnd) || !IsWindow(ud.buddy) || !IsWindowEnabled(ud.buddy)) return false;
    if (!core::IsClass(ud.buddy, classes::kListBox)) return false;
    const LPARAM wrap = (Style(hwnd) & UDS_WRAP) ? TRUE : FALSE;
    return SendMessageW(ud.buddy, kListStep, next ? 1 : 0, wrap) != 0;
}

// Which arrow a client point falls on.
bool IsNextArrow(HWND hwnd, LPARAM point) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const auto x = static_cast<short>(LOWORD(point));
    const auto y = static_cast<short>(HIWORD(point));
    if (Style(hwnd) & UDS_HORZ) return x >= core::Width(client) / 2;
    return y >= core::Height(client) / 2;
}

// Two small arrow buttons side by side (UDS_HORZ: left and right) or one above the other; the
// arrows are grey while the control or its buddy is disabled.
void Paint(HWND hwnd, const UpDownState& ud) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{};
    GetClientRect(hwnd, &r);
    const bool horizontal = (Style(hwnd) & UDS_HORZ) != 0;
    RECT first = r, second = r;
    if (horizontal)
        first.right = second.left = (r.left + r.right + 1) / 2;
    else
        first.bottom = second.top = (r.top + r.bottom + 1) / 2;
    // Neighbouring buttons share their outline.
    (horizontal ? first.right : first.bottom) += 1;
    const bool enabled =
        IsWindowEnabled(hwnd) && (!IsWindow(ud.buddy) || IsWindowEnabled(ud.buddy));
    const COLORREF colour = TextColour(enabled);
    using gdi::ArrowDirection;
    const std::pair<RECT, ArrowDirection> buttons[] = {
        {first, horizontal ? ArrowDirection::Left : ArrowDirection::Up},
        {second, horizontal ? ArrowDirection::Right : ArrowDirection::Down}};
    for (const auto& [button, direction] : buttons) {
        gdi::DrawFrame(dc, button, look::kBorder);
        const RECT face{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1};
        gdi::FillSolid(dc, face, look::kFace);
        // The arrow's length runs along its direction, its base (twice as long) across it.
        const int along = horizontal ? face.right - face.left : face.bottom - face.top;
        const int across = horizontal ? face.bottom - face.top : face.right - face.left;
        gdi::FillArrow(dc, face, direction, std::clamp(std::min(along - 2, across / 2), 1, 3),
                       colour);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT UpDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto state = std::make_unique<UpDownState>();
        UpDownState& ud = *state;
        core::Live(hwnd)->data = std::move(state);
        if (Style(hwnd) & UDS_AUTOBUDDY) SetBuddy(hwnd, ud, GetWindow(hwnd, GW_HWNDPREV));
        return 0;
    }
    UpDownState* ud = StateOf(hwnd);
    if (!ud) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(hwnd, *ud, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(IsWindow(ud->buddy) ? ud->buddy : nullptr);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Step(hwnd, *ud, IsNextArrow(hwnd, lParam)); return 0;
    case kSpinStep: return Step(hwnd, *ud, wParam != 0) ? TRUE : FALSE;
    case WM_DESTROY:
        if (IsWindow(ud->buddy) && core::IsClass(ud->buddy, classes::kListBox))
            SendMessageW(ud->buddy, kListSetSpin, 0, 0);
        ud->buddy = nullptr;
        return 0;
    case WM_PAINT: Paint(hwnd, *ud); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace zk::controls
