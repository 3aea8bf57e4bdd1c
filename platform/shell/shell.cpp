// Full-screen forms, the input panel and settings changes of the Pocket PC shell subset.
#include "shell/shell.h"
#include "core/core.h"
#include "gdi/look.h"

using namespace zk;

// SHIDIF_SIZEDLGFULLSCREEN (and SHIDIF_SIZEDLG, which this shell treats alike) makes the dialog
// fill the screen between the navigation bar and the menu bar; SHIDIF_SIPDOWN lowers the input
// panel for it. Other flags have nothing to do here.
BOOL SHInitDialog(SHINITDLGINFO* info) {
    if (!info) return FALSE;
    ZkWindow* w = core::Live(info->hDlg);
    if (!w) return FALSE;
    if (!(info->dwMask & SHIDIM_FLAGS)) return TRUE;
    if (info->dwFlags & (SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIZEDLG)) {
        MoveWindow(info->hDlg, 0, look::kNavigationBarHeight, look::kScreenWidth,
                   look::kScreenHeight - look::kNavigationBarHeight - look::kMenuBarHeight,
                   TRUE);
        if (ZkWindow* moved = core::Live(info->hDlg)) moved->fullScreen = true;
    }
    if (info->dwFlags & SHIDIF_SIPDOWN)
        if (ZkWindow* still = core::Live(info->hDlg)) still->sipUp = false;
    return TRUE;
}

// The input panel state each window asks for; the screen shows the one of the window the user
// works in.
BOOL SHSipPreference(HWND hwnd, SIPSTATE state) {
    ZkWindow* w = core::Live(hwnd);
    if (!w) return FALSE;
    switch (state) {
    case SIP_UP:
    case SIP_INPUTDIALOG: w->sipUp = true; break;
    case SIP_DOWN:
    case SIP_FORCEDOWN: w->sipUp = false; break;
    case SIP_UNCHANGED: break;
    default: return FALSE;
    }
    core::Invalidate(nullptr);
    return TRUE;
}

// Nothing in this shell depends on the settings a change announces.
BOOL SHHandleWMSettingChange(HWND, WPARAM, LPARAM, SHACTIVATEINFO*) {
    return TRUE;
}
