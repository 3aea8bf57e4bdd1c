// Where the things a person taps stand on the handheld's screen (logical pixels), read from the
// window the user works in.
#pragma once

#include "platform/api.h"

namespace zk::test {

// Controls of the calculators' forms that the desktop tests tap, by id.
inline constexpr int kFirstField = 1144;
inline constexpr int kSecondField = 1145;
inline constexpr int kModeList = 1150;   // the spin selector of what is worked out
inline constexpr int kModeArrows = 1136; // its arrows
inline constexpr int kResultUnitArrows = 1140;

POINT Center(const RECT& r);
RECT ControlRect(int id);      // control `id` of the active window
POINT CataloguePoint(int row); // the middle of a row of the catalogue's list
POINT SoftKeyPoint(int index); // 0: the left soft key, 1: the right one
// The arrow of a horizontal up-down control that steps to the next (or previous) entry.
POINT SpinArrowPoint(int upDownId, bool next);

} // namespace zk::test
