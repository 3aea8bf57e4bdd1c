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

// How far a point lies outside a rectangle, across and down (0 inside it).
Extent DistanceOutside(const RECT& r, POINT p) {
    return {std::max({r.left - p.x, 0, p.x - (r.right - 1)}),
            std::max({r.top - p.y, 0, p.y - (r.bottom - 1)})};
}

// Whether a point that far outside a control lies within its reach: an ellipse around it.
bool WithinReach(Extent outside, Extent reach) {
    const long long across = static_cast<long long>(outside.across) * reach.down;
    const long long down = static_cast<long long>(outside.down) * reach.across;
    const long long both = static_cast<long long>(reach.across) * reach.down;
    return across * across + down * down <= both * both;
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

// What a finger's tap on a control does besides the stylus's tap.
void AfterFingerTap(const ControlState& control) {
    if (control.kind == ControlKind::List) {
        if (HWND arrows = SpinArrowsOf(ActiveWindow(), control.hwnd))
            core::PostInput(core::input::SpinTextStep{control.hwnd, arrows});
    } else if (control.kind == ControlKind::Edit && !control.readOnly && control.enabled &&
               !InputPanelRaised()) {
        core::PostInput(core::input::InputPanelRaise{});
    }
}

} // namespace

Extent FingerReachOf(int width, int height) {
    const auto reach = [](int size) { return std::max(kFingerReach, kFingerTarget - size); };
    return {reach(width), reach(height)};
}

std::optional<FingerHit> FingerTarget(POINT p) {
    if (OnShellPart(p)) return std::nullopt;
    const std::vector<ControlState> controls = Controls(ActiveWindow());
    // The control under the finger, the last made on top.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (it->visible && TakesInput(it->kind) && core::Contains(it->screenRect, p))
            return FingerHit{*it, p};
    const ControlState* nearest = nullptr;
    int best = 0;
    for (const ControlState& control : controls) {
        if (!control.visible || !control.enabled || !TakesInput(control.kind)) continue;
        const RECT& r = control.screenRect;
        const Extent outside = DistanceOutside(r, p);
        if (!WithinReach(outside, FingerReachOf(r.right - r.left, r.bottom - r.top))) continue;
        const int distance = outside.across * outside.across + outside.down * outside.down;
        if (!nearest || distance < best) best = distance, nearest = &control;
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
    core::PostInput(core::input::ListDrag{list, moved, begins});
    return true;
}

} // namespace zk::device
