// The keyboard focus and the active window. The focus is one window at a time; moving it sends
// WM_KILLFOCUS to the window losing it (wParam: the window gaining it) and then WM_SETFOCUS to the
// window gaining it (wParam: the window losing it). Disabled windows never take it.
#include "core/core.h"
#include "core/run_state.h"
#include "instance/instance.h"

namespace zk::core {

namespace {

struct FocusState {
    HWND focus = nullptr;
    HWND active = nullptr;
};

FocusState& State() {
    static FocusState state;
    return state;
}

void ResetFocus() {
    State() = {};
}

[[maybe_unused]] const bool focusResetRegistered = AddRunStateReset(ResetFocus);

} // namespace

void SetActive(HWND hwnd) {
    if (hwnd && !Live(hwnd)) hwnd = nullptr;
    HWND old = State().active;
    if (old == hwnd) return;
    State().active = hwnd;
    if (Live(old)) SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    if (Live(hwnd) && State().active == hwnd)
        SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
}

void OnWindowGone(HWND hwnd) {
    auto& state = State();
    if (IsDescendant(hwnd, state.focus)) state.focus = nullptr;
    if (state.active == hwnd) {
        ZkWindow* w = Live(hwnd);
        HWND owner = w ? w->owner : nullptr;
        state.active = nullptr;
        ZkWindow* o = Live(owner);
        if (o && !o->destroying && (o->style & WS_VISIBLE)) SetActive(owner);
    }
}

HWND UserActiveWindow() {
    if (HWND dialog = ActiveModalDialog()) return dialog;
    HWND best = nullptr;
    std::uint64_t bestSerial = 0;
    for (HWND top : TopLevelWindows()) {
        ZkWindow* w = Live(top);
        if (w && w->cls->takesActivation && (w->style & WS_VISIBLE) && w->serial > bestSerial)
            best = top, bestSerial = w->serial;
    }
    return best;
}

} // namespace zk::core

using namespace zk::core;

HWND GetFocus() {
    return Live(State().focus) ? State().focus : nullptr;
}

HWND SetFocus(HWND hwnd) {
    auto& state = State();
    HWND old = GetFocus();
    if (hwnd) {
        ZkWindow* w = Live(hwnd);
        if (!w || (w->style & WS_DISABLED)) return nullptr;
    }
    if (hwnd == old) return old;
    state.focus = hwnd;
    if (old) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The window losing the focus may have moved it on, or destroyed the window gaining it.
    if (hwnd && state.focus == hwnd && Live(hwnd))
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetActiveWindow() {
    return Live(State().active) ? State().active : nullptr;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

// A handle with its lowest bit set stands for "the window's most recently active owned window";
// a handle that stands for another running instance's window asks that instance to come forward.
BOOL SetForegroundWindow(HWND hwnd) {
    const auto bits = reinterpret_cast<std::uintptr_t>(hwnd);
    HWND plain = reinterpret_cast<HWND>(bits & ~std::uintptr_t{1});
    if (plain && zk::instance::IsRemote(plain))
        return zk::instance::BringRemoteToFront(plain) ? TRUE : FALSE;
    if (!Live(plain)) return FALSE;
    HWND target = plain;
    if (bits & 1) {
        HWND innermost = ActiveModalDialog();
        for (HWND d = innermost; d; d = GetWindow(d, GW_OWNER))
            if (d == plain) target = innermost;
    }
    SetActive(target);
    return TRUE;
}
