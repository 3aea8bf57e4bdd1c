// A phone's conventions over the handheld's screen: Back closes the top form; a finger's tap
// finds the control it was aimed at; a finger's drag pulls a list along.
#include "device/phone.h"

#include <algorithm>
#include <utility>

#include "controls/controls.h"
#include "core/core.h"
#include "core/dialog.h"
#include "device/device.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace zk::device {

int OpenForms() {
    int forms = 0;
    for (HWND w = ActiveWindow(); w; w = GetWindow(w, GW_OWNER))
        if (core::DialogMessageResult(w)) ++forms;
    return forms;
}

bool CloseTopForm() {
    if (OpenForms() < 2) return false;
    TapSoftKey(0);
    return true;
}

namespace {

// The controls a finger aims at: those that take input. Labels and pictures do not.
bool TakesInput(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::List:
    case ControlKind::ListView:
    case ControlKind::UpDown:
    case ControlKind::Button: return true;
    default: return false;
    }
}

// The square of the distance from a point to the nearest pixel of a rectangle (0 inside it).
int DistanceSquared(const RECT& r, POINT p) {
    const int dx = std::max({r.left - p.x, 0, p.x - (r.right - 1)});
    const int dy = std::max({r.top - p.y, 0, p.y - (r.bottom - 1)});
    return dx * dx + dy * dy;
}

POINT NearestPointIn(const RECT& r, POINT p) {
    return {std::clamp(p.x, r.left, r.right - 1), std::clamp(p.y, r.top, r.bottom - 1)};
}

// Whether the point falls where the shell, not a form's control, takes every tap.
bool OnShellPart(POINT p) {
    if (shell::OpenPopup()) return true;
    if (core::Contains(screen::MenuBarRect(), p)) return true;
    return InputPanelRaised() && core::Contains(screen::InputPanelRect(), p);
}

void PostResolved(std::function<std::optional<MSG>()> resolve) {
    core::QueueItem item;
    item.resolve = std::move(resolve);
    core::PostItem(std::move(item));
}

// Steps a spin selector's list to its next entry, wrapping around, while it and its arrows take
// input (the step notifies as the user's steps do).
void PostSpinTextStep(HWND list, HWND arrows) {
    PostResolved([list, arrows]() -> std::optional<MSG> {
        if (shell::OpenPopup() || !IsWindow(list) || !core::AcceptsInput(list) ||
            !IsWindow(arrows) || !IsWindowEnabled(arrows))
            return std::nullopt;
        return MSG{list, controls::kListStep, 1, 1, 0, {}};
    });
}

// Raises the input panel of the form the user works in, in its turn among the queued input.
void PostInputPanelRaise() {
    PostResolved([]() -> std::optional<MSG> {
        HWND active = core::UserActiveWindow();
        if (active && !shell::OpenPopup() && !InputPanelRaised()) SHSipPreference(active, SIP_UP);
        return std::nullopt;
    });
}

// What a finger's tap on a control does besides the stylus's tap.
void AfterFingerTap(const ControlState& control) {
    if (control.kind == ControlKind::List) {
        if (HWND arrows = SpinArrowsOf(ActiveWindow(), control.hwnd))
            PostSpinTextStep(control.hwnd, arrows);
    } else if (control.kind == ControlKind::Edit && !control.readOnly && control.enabled &&
               !InputPanelRaised()) {
        PostInputPanelRaise();
    }
}

} // namespace

std::optional<FingerHit> FingerTarget(POINT p) {
    if (OnShellPart(p)) return std::nullopt;
    const std::vector<ControlState> controls = Controls(ActiveWindow());
    // The control under the finger, the last made on top.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (it->visible && TakesInput(it->kind) && core::Contains(it->screenRect, p))
            return FingerHit{*it, p};
    const ControlState* nearest = nullptr;
    int best = kFingerReach * kFingerReach + 1;
    for (const ControlState& control : controls) {
        if (!control.visible || !control.enabled || !TakesInput(control.kind)) continue;
        const int distance = DistanceSquared(control.screenRect, p);
        if (distance < best) best = distance, nearest = &control;
    }
    if (!nearest) return std::nullopt;
    return FingerHit{*nearest, NearestPointIn(nearest->screenRect, p)};
}

void FingerTap(POINT p, bool second) {
    const std::optional<FingerHit> hit = FingerTarget(p);
    const POINT at = hit ? hit->screenPoint : p;
    if (second)
        SecondTapScreen(at);
    else
        TapScreen(at);
    if (hit) AfterFingerTap(hit->control);
}

bool FingerDrag(POINT start, int moved, bool begins) {
    if (shell::OpenPopup()) return false;
    HWND list = FirstControlOf(ActiveWindow(), ControlKind::ListView);
    if (!list || !IsWindowVisible(list) || !core::Contains(core::ScreenRect(list), start))
        return false;
    PostResolved([list, moved, begins]() -> std::optional<MSG> {
        if (!IsWindow(list) || !core::AcceptsInput(list)) return std::nullopt;
        return MSG{list, controls::kListViewFollow, begins ? 1u : 0u, moved, 0, {}};
    });
    return true;
}

} // namespace zk::device
