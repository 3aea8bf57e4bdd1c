// What a display on a phone adds to the stylus and keys of device.h, in the phone's own terms:
// the forms one over the other (the phone's Back closes the top one), and a finger, which is
// broader than a stylus: its tap goes to the control nearest to it, and its drag over a list
// pulls the list along. The display tells a finger from a stylus (a mouse, a pen).
#pragma once

#include <optional>

#include "device/inspection.h"
#include "platform/api.h"

namespace zk::device {

// --- Forms one over the other ------------------------------------------------------------

// How many forms are open one over the other: 1 with the catalogue alone, 2 with a calculator
// over it, 0 when there is none.
int OpenForms();
// Closes the top form as its left soft key ("Close") does, when it lies over another form; the
// bottom form is never closed this way. Gives whether it did anything.
bool CloseTopForm();

// --- A finger -----------------------------------------------------------------------------

// How far beyond a control's edge, in screen pixels, a finger's tap still goes to it, at least.
inline constexpr int kFingerReach = 8;
// The least size of a finger's target, in screen pixels: a narrower or lower control reaches
// further, so that its target is this wide and high where no neighbour is nearer, also when a
// neighbour touches it on one side (a spin selector's arrows beside its text). 28 pixels are 45
// CSS pixels on a phone 390 CSS pixels across, above the 44 that phones ask of a touch target.
inline constexpr int kFingerTarget = 28;

// A distance in screen pixels, across and down.
struct Extent {
    int across = 0;
    int down = 0;
};
// How far beyond its edges a control of this size reaches a finger.
Extent FingerReachOf(int width, int height);

// Where a finger's tap at a screen point goes: the control under it, or else the nearest
// enabled control within its reach (FingerReachOf), at the point of that control nearest to the
// finger. None when the tap goes where a stylus's would (on no control; on the shell's parts; on
// the menu bar; while a pop-up is open).
struct FingerHit {
    ControlState control; // as Controls reads it whole
    POINT screenPoint;
};
std::optional<FingerHit> FingerTarget(POINT screenPoint);

// A finger's tap at a screen point (the second of a double tap when `second`): a stylus's tap
// where FingerTarget puts it. Besides, a tap on a spin selector's text steps it to its next
// entry (after the last, back to the first), and a tap into a field the user types in raises a
// lowered input panel, since a phone has no other keyboard for it.
void FingerTap(POINT screenPoint, bool second);

// A finger dragged over a list view from `start`, `moved` pixels down since it began (begins:
// the drag's first step): the list's rows follow it. Nothing when it began elsewhere; gives
// whether it was over a list.
bool FingerDrag(POINT start, int moved, bool begins);

} // namespace zk::device
