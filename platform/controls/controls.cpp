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
