// The push button (BS_PUSHBUTTON, BS_DEFPUSHBUTTON). A tap presses it and takes the focus; the
// stylus lifted inside it clicks it: BN_CLICKED goes to the parent. BM_CLICK clicks it as a tap
// would. A disabled button is never clicked (the core gives it no input; BM_CLICK checks).
#include <utility>

#include "controls/controls.h"
#include "core/core.h"

namespace zk::controls {

namespace {

struct ButtonState final : core::WindowData {
    bool pressed = false;
};

// Tells the parent; the button may be gone when this returns.
void Click(HWND hwnd) {
    if (!IsWindowEnabled(hwnd)) return;
    core::NotifyParent(hwnd, BN_CLICKED);
}

bool InsideClient(HWND hwnd, LPARAM point) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return core::Contains(client,
                          {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))});
}

// A button always shows a raised face, whatever its border style; its text is centred, grey
// while it is disabled. The button that has the focus shows the focus mark inside its face, so
// that Tab can be followed by eye.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{};
    GetClientRect(hwnd, &r);
    r = DrawButtonFace(dc, r);
    const std::u16string& text = core::Live(hwnd)->text;
    DrawLine(dc, text, r, DT_CENTER, TextColour(IsWindowEnabled(hwnd)));
    if (GetFocus() == hwnd) DrawFocusMark(dc, r, look::kText);
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        core::Live(hwnd)->data = std::make_unique<ButtonState>();
        return 0;
    }
    auto* button = core::DataOf<ButtonState>(hwnd);
    if (!button) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        button->pressed = true;
        SetFocus(hwnd);
        return 0;
    case WM_LBUTTONUP:
        if (std::exchange(button->pressed, false) && InsideClient(hwnd, lParam)) Click(hwnd);
        return 0;
    case BM_CLICK: Click(hwnd); return 0;
    case WM_ENABLE:
        if (!wParam) button->pressed = false;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0; // the focus mark
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace zk::controls
