// Painting: which windows need it (InvalidateRect, UpdateWindow), the device contexts a window
// procedure paints with (BeginPaint/EndPaint, GetDC/ReleaseDC), made by the graphics module, and
// the font each window draws its text in.
#include "core/paint.h"

#include <unordered_map>

#include "core/core.h"
#include "gdi/gdi.h"
#include "gdi/look.h"

namespace zk::core {

namespace {

// A dialog's font, with the dialog's serial so that a later window that happens to get the same
// handle does not inherit it.
struct DialogFont {
    std::uint64_t serial = 0;
    HFONT font = nullptr;
};

std::unordered_map<HWND, DialogFont>& DialogFonts() {
    static std::unordered_map<HWND, DialogFont> fonts;
    return fonts;
}

// Releases the fonts of dialogs that are gone.
void ForgetGoneDialogs() {
    std::erase_if(DialogFonts(), [](const auto& entry) {
        ZkWindow* w = Live(entry.first);
        if (w && w->serial == entry.second.serial) return false;
        DeleteObject(entry.second.font);
        return true;
    });
}

// A window's paint may draw over its children: their pixels are no longer what they painted.
void MarkChildrenPaintedOver(const ZkWindow& w) {
    for (HWND child : w.children)
        if (ZkWindow* c = Live(child)) {
            c->paintWhole = true;
            MarkChildrenPaintedOver(*c);
        }
}

HDC WindowDC(HWND hwnd) {
    HDC dc = zk::gdi::CreateWindowDC(hwnd, ClientRectOnScreen(hwnd));
    SelectObject(dc, WindowFont(hwnd));
    return dc;
}

} // namespace

void SetDialogFont(HWND dialog, std::u16string_view face, int points) {
    ForgetGoneDialogs();
    ZkWindow* w = Live(dialog);
    if (!w || face.empty() || points <= 0) return;
    DialogFont& entry = DialogFonts()[dialog];
    if (entry.font) DeleteObject(entry.font);
    entry = {w->serial, zk::gdi::AddFont({std::u16string(face), points, false})};
}

HFONT WindowFont(HWND hwnd) {
    for (ZkWindow* w = Live(hwnd); w; w = Live(w->parent)) {
        auto it = DialogFonts().find(w);
        if (it != DialogFonts().end() && it->second.serial == w->serial) return it->second.font;
    }
    return zk::gdi::SystemFont();
}

} // namespace zk::core

using namespace zk::core;

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    if (hwnd && !Live(hwnd)) return FALSE;
    Invalidate(hwnd);
    return TRUE;
}

namespace zk::core {

void PaintNow(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    if (!w) return;
    Pin pin(w);
    if (w->invalid) SendMessageW(hwnd, WM_PAINT, 0, 0);
    for (HWND child : std::vector<HWND>(w->children))
        if (ZkWindow* c = Live(child); c && c->invalid && (c->style & WS_VISIBLE)) PaintNow(child);
}

} // namespace zk::core

// Where no one sees the painted screen, the window stays marked and is painted with the next
// composed frame.
BOOL UpdateWindow(HWND hwnd) {
    if (!Live(hwnd)) return FALSE;
    if (!PaintingDeferred()) PaintNow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    ZkWindow* w = Live(hwnd);
    if (!w || !paint) return nullptr;
    HDC dc = WindowDC(hwnd);
    const bool erase = w->eraseOnPaint;
    w->invalid = false;
    w->eraseOnPaint = false;
    w->paintWhole = false;
    MarksCleared();
    MarkChildrenPaintedOver(*w);
    paint->hdc = dc;
    paint->fErase = FALSE;
    GetClientRect(hwnd, &paint->rcPaint);
    if (erase && !SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0))
        paint->fErase = TRUE;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint || !zk::gdi::IsLiveDC(paint->hdc)) return FALSE;
    zk::gdi::ReleaseWindowDC(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) return zk::gdi::CreateWindowDC(nullptr, zk::core::ScreenArea());
    if (!Live(hwnd)) return nullptr;
    return WindowDC(hwnd);
}

int ReleaseDC(HWND, HDC dc) {
    if (!zk::gdi::IsLiveDC(dc)) return 0;
    zk::gdi::ReleaseWindowDC(dc);
    return 1;
}
