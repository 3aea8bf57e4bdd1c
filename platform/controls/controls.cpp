// Registration of the predefined control classes, and the painting they share.
#include "controls/controls.h"

#include "core/core.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "platform/classes.h"

namespace zk::controls {

// Each predefined class is registered with CS_DBLCLKS, which asks for double-click messages; the
// button and edit procedures treat WM_LBUTTONDBLCLK as one more press.
void RegisterControlClasses() {
    const struct {
        const char16_t* name;
        WNDPROC proc;
    } predefined[] = {
        {classes::kEdit, EditProc},     {classes::kListBox, ListBoxProc},
        {classes::kButton, ButtonProc}, {classes::kStatic, StaticProc},
        {classes::kUpDown, UpDownProc}, {classes::kListView, ListViewProc},
    };
    for (const auto& c : predefined) {
        core::WindowClass cls;
        cls.name = c.name;
        cls.proc = c.proc;
        cls.style = CS_DBLCLKS;
        core::RegisterSystemClass(std::move(cls));
    }
}

COLORREF TextColour(bool enabled) {
    return enabled ? look::kText : look::kGreyText;
}

RECT DrawLine(HDC dc, std::u16string_view text, RECT r, UINT align, COLORREF colour) {
    // A transparent background mode leaves the pixels between the glyphs as they were.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    return gdi::DrawTextLine(dc, text, r, align | DT_VCENTER);
}

namespace {

RECT Inset(RECT r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

} // namespace

// Both frame styles are one pixel wide, so either one insets the client area by 1; a 100x20 client
// gives {1,1,99,19}.
RECT FrameInside(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool framed = (GetWindowLongW(hwnd, GWL_STYLE) & WS_BORDER) ||
                        (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    return framed ? Inset(client, 1) : client;
}

RECT PaintFrame(HWND hwnd, HDC dc, COLORREF background) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // When a control has both styles, only the border is drawn, and the inside is still one pixel
    // in.
    if (GetWindowLongW(hwnd, GWL_STYLE) & WS_BORDER)
        gdi::DrawFrame(dc, client, look::kBorder);
    else if (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
        DrawSunkenEdge(dc, client);
    const RECT inside = FrameInside(hwnd);
    gdi::FillSolid(dc, inside, background);
    return inside;
}

RECT DrawSunkenEdge(HDC dc, RECT r) {
    gdi::FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, look::kSunkenEdge);
    gdi::FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, look::kSunkenEdge);
    // The light bottom row starts at left+1 and the light right column at top+1, so the corners
    // shared with the shaded edges stay shaded.
    gdi::FillSolid(dc, {r.left + 1, r.bottom - 1, r.right, r.bottom}, look::kSunkenLight);
    gdi::FillSolid(dc, {r.right - 1, r.top + 1, r.right, r.bottom}, look::kSunkenLight);
    return Inset(r, 1);
}

// The face takes two pixels on each side, the outline and then the bevel: a 60x20 rectangle gives
// {2,2,58,18} for the text.
RECT DrawButtonFace(HDC dc, RECT r) {
    gdi::DrawFrame(dc, r, look::kBorder);
    const RECT inner = Inset(r, 1);
    gdi::FillSolid(dc, inner, look::kFace);
    gdi::FillSolid(dc, {inner.left, inner.top, inner.right, inner.top + 1}, look::kFaceLight);
    gdi::FillSolid(dc, {inner.left, inner.top, inner.left + 1, inner.bottom}, look::kFaceLight);
    // The shadow is drawn after the light edges, so it overwrites the bottom-left and top-right
    // pixels where they meet.
    gdi::FillSolid(dc, {inner.left, inner.bottom - 1, inner.right, inner.bottom},
                   look::kFaceShadow);
    gdi::FillSolid(dc, {inner.right - 1, inner.top, inner.right, inner.bottom}, look::kFaceShadow);
    return Inset(inner, 1);
}

void DrawFocusMark(HDC dc, RECT r, COLORREF colour) {
    // A rectangle narrower or shorter than two pixels gets no mark.
    if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
    // Going round the edge, one pixel drawn, one left.
    for (int x = r.left; x < r.right; x += 2) {
        gdi::FillSolid(dc, {x, r.top, x + 1, r.top + 1}, colour);
        gdi::FillSolid(dc, {x, r.bottom - 1, x + 1, r.bottom}, colour);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        gdi::FillSolid(dc, {r.left, y, r.left + 1, y + 1}, colour);
        gdi::FillSolid(dc, {r.right - 1, y, r.right, y + 1}, colour);
    }
}

} // namespace zk::controls
