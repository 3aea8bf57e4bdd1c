// The main window: its creation runs the catalogue; afterwards it only shows the program's title
// on green, and closes on IDOK.
#include "app/application.h"

namespace {

constexpr int kStringBufferSize = 100;

SHACTIVATEINFO activateInfo{sizeof(SHACTIVATEINFO), nullptr, 0, 0, 0, 0};

void Paint(HWND hwnd) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    SetBkMode(dc, TRANSPARENT);
    WCHAR text[kStringBufferSize]{};
    LoadStringW(ProgramModule(), IDS_APP_PAINTED, text, kStringBufferSize);
    DrawTextW(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(hwnd, &paint);
}

// IDOK (Ctrl+Q in the main loop): deactivate, then close; the window's destruction ends the
// program.
void CloseMainWindow(HWND hwnd) {
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
}

} // namespace

LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Returns only when the catalogue has ended.
        RunDialogResource(IDD_CATALOGUE, hwnd, CatalogueDialogProc);
        return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_SETTINGCHANGE: SHHandleWMSettingChange(hwnd, wParam, lParam, &activateInfo); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDOK) break;
        CloseMainWindow(hwnd);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
