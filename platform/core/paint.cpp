// Painting: which windows need it (InvalidateRect, UpdateWindow) and the device contexts a window
// procedure paints with (BeginPaint/EndPaint, GetDC/ReleaseDC), made by the graphics module.
#include "core/core.h"
#include "gdi/gdi.h"
#include "platform/device.h"

using namespace zk::core;

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    if (hwnd && !Live(hwnd)) return FALSE;
    Invalidate(hwnd);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    if (!w) return FALSE;
    Pin pin(w);
    if (w->invalid) SendMessageW(hwnd, WM_PAINT, 0, 0);
    for (HWND child : std::vector<HWND>(w->children))
        if (ZkWindow* c = Live(child); c && c->invalid && (c->style & WS_VISIBLE))
            UpdateWindow(child);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    ZkWindow* w = Live(hwnd);
    if (!w || !paint) return nullptr;
    HDC dc = zk::gdi::CreateWindowDC(hwnd, ClientRectOnScreen(hwnd));
    const bool erase = w->eraseOnPaint;
    w->invalid = false;
    w->eraseOnPaint = false;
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
    if (!hwnd)
        return zk::gdi::CreateWindowDC(nullptr,
                                       {0, 0, zk::device::kScreenWidth, zk::device::kScreenHeight});
    if (!Live(hwnd)) return nullptr;
    return zk::gdi::CreateWindowDC(hwnd, ClientRectOnScreen(hwnd));
}

int ReleaseDC(HWND, HDC dc) {
    if (!zk::gdi::IsLiveDC(dc)) return 0;
    zk::gdi::ReleaseWindowDC(dc);
    return 1;
}
