// Registration of the predefined control classes, and the painting they share.
#include "controls/controls.h"

#include "core/core.h"

namespace zk::controls {

void RegisterControlClasses() {
    const struct {
        const char16_t* name;
        WNDPROC proc;
    } classes[] = {
        {u"EDIT", EditProc},
        {u"LISTBOX", ListBoxProc},
        {u"BUTTON", ButtonProc},
        {u"STATIC", StaticProc},
        {u"" ZK_CLASS_UPDOWN, UpDownProc},
        {u"" ZK_CLASS_LISTVIEW, ListViewProc},
    };
    for (const auto& c : classes) {
        core::WindowClass cls;
        cls.name = c.name;
        cls.proc = c.proc;
        cls.style = CS_DBLCLKS;
        core::RegisterSystemClass(std::move(cls));
    }
}

COLORREF TextColour(bool enabled) {
    return enabled ? RGB(0, 0, 0) : RGB(128, 128, 128);
}

void DrawLine(HDC dc, std::u16string_view text, RECT r, UINT align, COLORREF colour) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r,
              align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

RECT PaintFrame(HWND hwnd, HDC dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool border = (GetWindowLongW(hwnd, GWL_STYLE) & WS_BORDER) != 0;
    if (border) {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        client = {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    }
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return client;
}

} // namespace zk::controls
