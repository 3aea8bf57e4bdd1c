/*
 * Turns the active window's controls, catalogue rows, soft keys and spin arrows into screen points
 * for taps. Each function reads the live window, so it must run while that screen is shown.
 * Window-relative positions are shifted by the owning window's screen rectangle.
 */
#include "screen_points.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/application.h"
#include "controls/controls.h"
#include "core/core.h"
#include "device/device.h"
#include "resources/app_ids.h"
#include "shell/shell.h"

namespace zk::test {

POINT Center(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT ControlRect(int id) {
    const auto control = device::Control(device::ActiveWindow(), id);
    // A missing control records a failure and gives an empty rectangle, so the test goes on.
    EXPECT_TRUE(control) << "no control " << id;
    return control ? control->screenRect : RECT{};
}

POINT CataloguePoint(int row) {
    HWND list = GetDlgItem(device::ActiveWindow(), IDC_CATALOGUE_LIST);
    // The list answers with a packed point: x in the low word, y in the high word.
    const auto at = static_cast<std::uintptr_t>(
        SendMessageW(list, controls::kListViewRowPoint, static_cast<WPARAM>(row), 0));
    const RECT r = core::ScreenRect(list);
    return {r.left + LOWORD(at), r.top + HIWORD(at)};
}

POINT SoftKeyPoint(int index) {
    HWND bar = shell::MenuBarOf(device::ActiveWindow());
    const auto at = shell::SoftKeyPoint(bar, index);
    EXPECT_TRUE(at) << "no soft key " << index;
    const RECT r = core::ScreenRect(bar);
    return at ? POINT{r.left + at->x, r.top + at->y} : POINT{};
}

POINT SpinArrowPoint(int upDownId, bool next) {
    const RECT r = ControlRect(upDownId);
    // Next lies at three quarters of the width and previous at one quarter. For left 100 and width
    // 40, next is x 130.
    return {r.left + (r.right - r.left) * (next ? 3 : 1) / 4, (r.top + r.bottom) / 2};
}

} // namespace zk::test
