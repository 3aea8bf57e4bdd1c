// The static label: a text drawn with its alignment (SS_LEFT, SS_CENTER, SS_RIGHT), from the top,
// broken at its line breaks and between words where a line is wider than the label; with
// SS_SUNKEN (or WS_EX_CLIENTEDGE) inside a sunken edge. It keeps its text in the window and takes
// neither the focus nor input.
#include "controls/controls.h"
#include "core/core.h"

namespace zk::controls {

namespace {

UINT AlignmentOf(DWORD style) {
    switch (style & 0x3) {
    case SS_CENTER: return DT_CENTER;
    case SS_RIGHT: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r = PaintFrame(hwnd, dc);
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    if (style & SS_SUNKEN) {
        // The text may run over the edge's right side rather than lose its last letter: the
        // templates size their short labels that tightly.
        const LONG right = r.right;
        r = DrawSunkenEdge(dc, r);
        r.right = right;
    }
    const std::u16string& text = core::Live(hwnd)->text;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColour(IsWindowEnabled(hwnd) != FALSE));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              AlignmentOf(style) | DT_WORDBREAK | DT_NOPREFIX);
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace zk::controls
