// Full-screen forms, the input panel and settings changes of the Pocket PC shell subset, and the
// shell's parts following the screen's height.
#include "shell/shell.h"
#include "core/core.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "platform/classes.h"

namespace zk::shell {

namespace {

void MoveTo(HWND hwnd, RECT r) {
    MoveWindow(hwnd, r.left, r.top, core::Width(r), core::Height(r), TRUE);
}

} // namespace

void FollowScreen(RECT formAreaBefore) {
    ClosePopup();
    const RECT form = core::FormArea();
    const RECT bar{0, form.bottom, look::kScreenWidth, form.bottom + look::kMenuBarHeight};
    for (HWND top : core::TopLevelWindows()) {
        const ZkWindow* w = core::Live(top);
        if (!w) continue;
        if (core::IsClass(top, classes::kMenuBar))
            MoveTo(top, bar);
        else if (w->fullScreen || gdi::SameRect(w->rect, formAreaBefore))
            MoveTo(top, form);
    }
}

} // namespace zk::shell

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
        shell::MoveTo(info->hDlg, core::FormArea());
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
