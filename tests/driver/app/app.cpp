// The driver's test program: started by the platform's real main exactly as zelkor is, it shows
// a main form holding one control of every kind the script commands act on, and reports what it
// receives in its event label (1149), so that scripts can check that each input arrived.
//
//   list view 1001    rows "Alpha", "Beta", "Gamma"
//   edit 1144         digits only; every change is echoed into the read-only edit 1145
//   spin 1146/1147    "Ohm", "KOhm", "MOhm"; a step shows "unit KOhm"
//   button 1148       "pushed N"; button 1151 is disabled
//   edit 1152         any text; the text "quit" ends the program with exit code 4
//   Back key          "back pressed N released M"
//   menu bar          Close (quit 0); Menu: Clear (empties 1144), Open Second, Quit With 3
//   second form       edit 2001; Back ends it, Cut cuts all of 2001's text
#include <string>

#include "app_ids.h"
#include "dialog_template.h"
#include "platform/api.h"
#include "text.h"

namespace {

HINSTANCE gInstance = nullptr;
int gPushes = 0;
int gBackPresses = 0;
int gBackReleases = 0;

std::u16string Decimal(int value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    return digits;
}

std::u16string ItemText(HWND dialog, int id) {
    return zk::test::WindowTextOf(GetDlgItem(dialog, id));
}

void ShowEvent(HWND dialog, const std::u16string& event) {
    SetDlgItemTextW(dialog, IDC_EVENT, event.c_str());
}

// The menu bar, full-screen sizing and (optionally) the Back key reported as WM_HOTKEY.
bool OpenForm(HWND dialog, int menuBar, bool overrideBack) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof info;
    info.hwndParent = dialog;
    info.nToolBarId = menuBar;
    info.hInstRes = gInstance;
    if (!SHCreateMenuBar(&info)) return false;
    if (overrideBack)
        SendMessageW(
            info.hwndMB, SHCMBM_OVERRIDEKEY, VK_TBACK,
            MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
    SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&init);
    return true;
}

void FillRows(HWND dialog) {
    HWND rows = GetDlgItem(dialog, IDC_ROWS);
    std::u16string header = u"Rows";
    LVCOLUMNW column{LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM, 0, 165, header.data(), 0, 0};
    SendMessageW(rows, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    const char16_t* texts[] = {u"Alpha", u"Beta", u"Gamma"};
    for (int i = 0; i < 3; ++i) {
        std::u16string text = texts[i];
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = text.data();
        SendMessageW(rows, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void FillUnits(HWND dialog) {
    for (const char16_t* unit : {u"Ohm", u"KOhm", u"MOhm"})
        SendDlgItemMessageW(dialog, IDC_UNIT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(unit));
    SendDlgItemMessageW(dialog, IDC_UNIT, LB_SETCURSEL, 0, 0);
}

std::u16string SelectedUnit(HWND dialog) {
    auto index = static_cast<WPARAM>(SendDlgItemMessageW(dialog, IDC_UNIT, LB_GETCURSEL, 0, 0));
    std::u16string text(64, u'\0');
    LRESULT length = SendDlgItemMessageW(dialog, IDC_UNIT, LB_GETTEXT, index,
                                         reinterpret_cast<LPARAM>(text.data()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

INT_PTR SecondProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return OpenForm(dialog, IDM_SECOND, false) ? TRUE : -1;
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == CMD_CLOSE) {
        EndDialog(dialog, 0);
    } else if (LOWORD(wParam) == CMD_CUT) {
        SendDlgItemMessageW(dialog, IDC_NOTE, EM_SETSEL, 0, -1);
        SendDlgItemMessageW(dialog, IDC_NOTE, WM_CUT, 0, 0);
    }
    return FALSE;
}

void OnNotification(HWND dialog, int id, int code) {
    if (id == IDC_NUMBER && code == EN_CHANGE)
        SetDlgItemTextW(dialog, IDC_ECHO, ItemText(dialog, IDC_NUMBER).c_str());
    else if (id == IDC_UNIT && code == LBN_SELCHANGE)
        ShowEvent(dialog, u"unit " + SelectedUnit(dialog));
    else if (id == IDC_PUSH && code == BN_CLICKED)
        ShowEvent(dialog, u"pushed " + Decimal(++gPushes));
    else if (id == IDC_WORDS && code == EN_CHANGE && ItemText(dialog, IDC_WORDS) == u"quit")
        PostQuitMessage(4);
}

void OnCommand(HWND dialog, int command) {
    switch (command) {
    case CMD_CLOSE: PostQuitMessage(0); break;
    case CMD_CLEAR: SetDlgItemTextW(dialog, IDC_NUMBER, u""); break;
    case CMD_OPEN_SECOND:
        DialogBoxIndirectParamW(gInstance, zk::test::DialogTemplate(IDD_SECOND, gInstance), dialog,
                                SecondProc, 0);
        break;
    case CMD_QUIT_WITH_3: PostQuitMessage(3); break;
    default: break;
    }
}

INT_PTR MainProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (!OpenForm(dialog, IDM_MAIN, true)) return -1;
        FillRows(dialog);
        FillUnits(dialog);
        return TRUE;
    case WM_COMMAND:
        // Commands and control identifiers never coincide, so each handler ignores the other's.
        OnNotification(dialog, LOWORD(wParam), HIWORD(wParam));
        OnCommand(dialog, LOWORD(wParam));
        return FALSE;
    case WM_HOTKEY:
        if (HIWORD(lParam) != VK_TBACK) return FALSE;
        (LOWORD(lParam) & MOD_KEYUP ? gBackReleases : gBackPresses) += 1;
        ShowEvent(dialog, u"back pressed " + Decimal(gBackPresses) + u" released " +
                              Decimal(gBackReleases));
        return FALSE;
    default: return FALSE;
    }
}

LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        DialogBoxIndirectParamW(gInstance, zk::test::DialogTemplate(IDD_MAIN, gInstance), hwnd,
                                MainProc, 0);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    gInstance = instance;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = u"DriverTest";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, u"DriverTest", u"Driver Test", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!window) return 0;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
