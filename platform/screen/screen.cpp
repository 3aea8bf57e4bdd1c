// The screen's composition: the windows as the core painted them, copied onto a blank screen,
// then the navigation bar, the input-panel button and the input panel drawn over them, and the
// pop-up put back on top. The windows' own pixels stay untouched, so the panel can come and go
// without repainting what lies under it.
//
// Index
//   1. Geometry
//   2. The navigation bar and the input-panel button
//   3. Composing the frame
//   4. Taps on the shell's parts
#include "screen/screen.h"

#include <algorithm>

#include "core/core.h"
#include "gdi/look.h"
#include "gdi/text.h"
#include "screen/input_panel.h"
#include "shell/shell.h"

namespace zk::screen {

// 1. Geometry -------------------------------------------------------------------------------------

namespace {

constexpr int kButtonWidth = 32;
constexpr int kTitleLeft = 26;

} // namespace

RECT NavigationBarRect() {
    return {0, 0, look::kScreenWidth, look::kNavigationBarHeight};
}

RECT MenuBarRect() {
    return {0, look::kScreenHeight - look::kMenuBarHeight, look::kScreenWidth,
            look::kScreenHeight};
}

RECT InputPanelRect() {
    const int bottom = look::kScreenHeight - look::kMenuBarHeight;
    return {0, bottom - kInputPanelHeight, look::kScreenWidth, bottom};
}

RECT InputPanelButtonRect() {
    const RECT bar = MenuBarRect();
    const int left = (look::kScreenWidth - kButtonWidth) / 2;
    return {left, bar.top, left + kButtonWidth, bar.bottom};
}

// 2. The navigation bar and the input-panel button ----------------------------------------------

namespace {

// The start mark: a flag of four coloured panes.
void DrawStartFlag(HDC dc, int left, int top) {
    constexpr COLORREF kPanes[] = {RGB(232, 72, 40), RGB(120, 196, 64), RGB(48, 140, 232),
                                   RGB(252, 200, 40)};
    constexpr int kPane = 6;
    for (int i = 0; i < 4; ++i) {
        const int x = left + (i % 2) * (kPane + 1);
        const int y = top + (i / 2) * (kPane + 1) - (i % 2); // the right panes wave up a pixel
        gdi::FillSolid(dc, {x, y, x + kPane, y + kPane}, kPanes[i]);
    }
}

void DrawNavigationBar(HDC dc, HWND active) {
    const RECT bar = NavigationBarRect();
    gdi::FillGradient(dc, bar, look::kBarTop, look::kBarBottom);
    DrawStartFlag(dc, 7, 7);
    if (!active) return;
    static const HFONT bold = gdi::AddFont({u"System", 8, true});
    const std::u16string title = core::WindowText(active);
    SelectObject(dc, bold);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look::kBarText);
    RECT r{kTitleLeft, bar.top, bar.right - 4, bar.bottom};
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &r,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// A small keyboard: a frame with rows of key dots and a space bar.
void DrawKeyboardIcon(HDC dc, int left, int top, COLORREF colour) {
    constexpr int kWidth = 19, kHeight = 12;
    gdi::DrawFrame(dc, {left, top, left + kWidth, top + kHeight}, colour);
    for (int row = 0; row < 2; ++row)
        for (int x = left + 3; x < left + kWidth - 2; x += 2)
            gdi::FillSolid(dc, {x, top + 3 + 2 * row, x + 1, top + 4 + 2 * row}, colour);
    gdi::FillSolid(dc, {left + 5, top + 8, left + kWidth - 5, top + 9}, colour);
}

// The button covers whatever the menu bar drew there; it looks pressed while the panel is up.
void DrawInputPanelButton(HDC dc, bool raised) {
    const RECT r = InputPanelButtonRect();
    gdi::FillGradient(dc, {r.left, r.top + 1, r.right, r.bottom}, look::kBarTop, look::kBarBottom);
    if (raised)
        gdi::FillSolid(dc, {r.left + 1, r.top + 3, r.right - 1, r.bottom - 3}, look::kBarTop);
    gdi::FillSolid(dc, {r.left, r.top + 4, r.left + 1, r.bottom - 4}, look::kBarLine);
    gdi::FillSolid(dc, {r.right - 1, r.top + 4, r.right, r.bottom - 4}, look::kBarLine);
    DrawKeyboardIcon(dc, r.left + 7, r.top + 7, look::kBarText);
}

// 3. Composing the frame ------------------------------------------------------------------------

gdi::Framebuffer& Frame() {
    static gdi::Framebuffer frame(0, 0);
    return frame;
}

// The core paints while it idles (unless the display shows no painted screen); whatever is
// still marked for painting is painted now, windows behind first.
void PaintPendingWindows() {
    for (HWND top : core::TopLevelWindows())
        if (IsWindowVisible(top)) core::PaintNow(top);
}

void CopyArea(const gdi::Framebuffer& from, gdi::Framebuffer& to, RECT logical) {
    const int s = from.scale;
    const int x0 = std::max(0, static_cast<int>(logical.left) * s);
    const int x1 = std::min(from.width, static_cast<int>(logical.right) * s);
    const int y0 = std::max(0, static_cast<int>(logical.top) * s);
    const int y1 = std::min(from.height, static_cast<int>(logical.bottom) * s);
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        const auto offset = static_cast<std::ptrdiff_t>(y) * from.width;
        std::copy(from.pixels.begin() + offset + x0, from.pixels.begin() + offset + x1,
                  to.pixels.begin() + offset + x0);
    }
}

} // namespace

const gdi::Framebuffer& Compose() {
    PaintPendingWindows();
    const gdi::Framebuffer& windows = gdi::ScreenFramebuffer();
    gdi::Framebuffer& frame = Frame();
    if (frame.scale != windows.scale || frame.pixels.size() != windows.pixels.size())
        frame = gdi::Framebuffer(look::kScreenWidth, look::kScreenHeight, 0, windows.scale);

    // What no window covers: white, and an empty menu bar. The screen framebuffer may still
    // hold there what a window that is gone painted.
    HDC dc = gdi::CreateFramebufferDC(frame, {0, 0, look::kScreenWidth, look::kScreenHeight});
    gdi::FillSolid(dc, {0, 0, look::kScreenWidth, look::kScreenHeight}, look::kWindow);
    gdi::FillGradient(dc, MenuBarRect(), look::kBarTop, look::kBarBottom);
    for (HWND top : core::TopLevelWindows())
        if (IsWindowVisible(top)) CopyArea(windows, frame, core::ScreenRect(top));

    HWND active = core::UserActiveWindow();
    DrawNavigationBar(dc, active);
    const bool raised = InputPanelRaised();
    if (shell::MenuBarOf(active)) DrawInputPanelButton(dc, raised);
    gdi::ReleaseWindowDC(dc);
    if (raised) {
        HDC panel = gdi::CreateFramebufferDC(frame, InputPanelRect());
        DrawInputPanel(panel);
        gdi::ReleaseWindowDC(panel);
    }
    if (HWND popup = shell::OpenPopup()) CopyArea(windows, frame, core::ScreenRect(popup));
    return frame;
}

// 4. Taps on the shell's parts ------------------------------------------------------------------

namespace {

// Raises or lowers the panel for the window the user works in, in its turn among the queued
// input; like any input, it closes an open pop-up instead.
void PostInputPanelToggle() {
    core::QueueItem item;
    item.resolve = []() -> std::optional<MSG> {
        if (shell::OpenPopup()) {
            shell::ClosePopup();
            return std::nullopt;
        }
        if (HWND active = core::UserActiveWindow())
            SHSipPreference(active, InputPanelRaised() ? SIP_DOWN : SIP_UP);
        return std::nullopt;
    };
    core::PostItem(std::move(item));
}

} // namespace

void SetScale(int scale) {
    if (gdi::SetScale(scale)) InvalidateRect(nullptr, nullptr, TRUE);
}

bool TapShellPart(POINT p, const PanelInput& input) {
    if (shell::MenuBarOf(core::UserActiveWindow()) && core::Contains(InputPanelButtonRect(), p)) {
        PostInputPanelToggle();
        return true;
    }
    const RECT panel = InputPanelRect();
    if (InputPanelRaised() && core::Contains(panel, p)) {
        TapInputPanel({p.x - panel.left, p.y - panel.top}, input);
        return true;
    }
    return false;
}

} // namespace zk::screen
