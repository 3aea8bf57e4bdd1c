// The screen's composition: the windows as the core painted them, copied onto a blank screen,
// then the navigation bar, the input-panel button and the input panel drawn over them, and the
// pop-up put back on top. The windows' own pixels stay untouched, so the panel can come and go
// without repainting what lies under it. The frame is kept, and each composition redoes only
// the part of it that can have changed: where windows drew (the screen framebuffer notes it),
// and where what the shell shows differs from the frame before.
//
// Index
//   1. Geometry
//   2. The navigation bar and the input-panel button
//   3. Composing the frame
//   4. Taps on the shell's parts
#include "screen/screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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
    const int bottom = gdi::ScreenHeight();
    return {0, bottom - look::kMenuBarHeight, look::kScreenWidth, bottom};
}

RECT InputPanelRect() {
    const int bottom = core::FormArea().bottom;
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

// The bar with the active window's title; without an active window, no title.
void DrawNavigationBar(HDC dc, const std::optional<std::u16string>& title) {
    const RECT bar = NavigationBarRect();
    gdi::FillGradient(dc, bar, look::kBarTop, look::kBarBottom);
    DrawStartFlag(dc, 7, 7);
    if (!title) return;
    static const HFONT bold = gdi::AddFont({u"System", 8, true});
    SelectObject(dc, bold);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look::kBarText);
    RECT r{kTitleLeft, bar.top, bar.right - 4, bar.bottom};
    DrawTextW(dc, title->c_str(), static_cast<int>(title->size()), &r,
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

// All a frame at a scale shows besides the windows' own pixels. The windows are copied from one
// screen framebuffer, each at its own place, so their stacking order does not matter: only where
// they cover the screen does.
struct Scene {
    std::vector<RECT> windows;           // the visible top-level windows'
    std::optional<std::u16string> title; // the navigation bar's: the active window's, if any
    bool button = false;                 // the input-panel button, shown with a menu bar
    bool raised = false;                 // the input panel
    bool shifted = false;                // the panel's Shift latch
    RECT popup{};                        // the open pop-up's, empty when none is open
};

Scene CurrentScene() {
    Scene scene;
    for (HWND top : core::TopLevelWindows())
        if (IsWindowVisible(top)) scene.windows.push_back(core::ScreenRect(top));
    HWND active = core::UserActiveWindow();
    if (active) scene.title = core::WindowText(active);
    scene.button = shell::MenuBarOf(active) != nullptr;
    scene.raised = InputPanelRaised();
    scene.shifted = InputPanelShifted();
    if (HWND popup = shell::OpenPopup()) scene.popup = core::ScreenRect(popup);
    return scene;
}

bool Holds(const std::vector<RECT>& rects, const RECT& r) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const RECT& each) { return gdi::SameRect(each, r); });
}

// Where a frame of `now` may differ from one of `before` over the same windows' pixels (logical
// pixels, a bounding box). A window rectangle that only one of them has may change what the
// screen shows there; one that both have changes nothing, whichever window it belongs to.
RECT SceneChanges(const Scene& before, const Scene& now) {
    RECT changed{};
    auto add = [&](const RECT& r) { changed = gdi::Union(changed, r); };
    for (const RECT& r : before.windows)
        if (!Holds(now.windows, r)) add(r);
    for (const RECT& r : now.windows)
        if (!Holds(before.windows, r)) add(r);
    if (before.title != now.title) add(NavigationBarRect());
    if (before.button != now.button || before.raised != now.raised) add(InputPanelButtonRect());
    if (before.raised != now.raised || before.shifted != now.shifted) add(InputPanelRect());
    if (!gdi::SameRect(before.popup, now.popup)) {
        add(before.popup);
        add(now.popup);
    }
    return gdi::Intersect(changed, core::ScreenArea());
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

// A DC over the frame that draws only inside `area` (logical, in the frame), with its origin at
// `part`'s top-left and clipped to it.
HDC PartDC(gdi::Framebuffer& frame, RECT part, RECT area) {
    HDC dc = gdi::CreateFramebufferDC(frame, part);
    gdi::IntersectClip(dc, {area.left - part.left, area.top - part.top, area.right - part.left,
                            area.bottom - part.top});
    return dc;
}

// Composes `area` of the frame (logical pixels) for the scene, from the windows' pixels; the
// rest of the frame is left as it is. Each pixel comes out as a composition of the whole frame
// would give it: the parts are drawn clipped, and nothing drawn depends on pixels outside it.
// A shell part that `area` does not reach is not drawn at all.
void ComposeArea(gdi::Framebuffer& frame, const Scene& scene, RECT area) {
    const gdi::Framebuffer& windows = gdi::ScreenFramebuffer();
    auto reaches = [&](const RECT& part) { return !gdi::IsEmpty(gdi::Intersect(area, part)); };

    // What no window covers: white, and an empty menu bar. The screen framebuffer may still
    // hold there what a window that is gone painted.
    const RECT screen = core::ScreenArea();
    HDC dc = PartDC(frame, screen, area);
    gdi::FillSolid(dc, screen, look::kWindow);
    if (reaches(MenuBarRect()))
        gdi::FillGradient(dc, MenuBarRect(), look::kBarTop, look::kBarBottom);
    for (const RECT& window : scene.windows)
        CopyArea(windows, frame, gdi::Intersect(window, area));

    if (reaches(NavigationBarRect())) DrawNavigationBar(dc, scene.title);
    if (scene.button && reaches(InputPanelButtonRect())) DrawInputPanelButton(dc, scene.raised);
    gdi::ReleaseWindowDC(dc);
    if (scene.raised && reaches(InputPanelRect())) {
        HDC panel = PartDC(frame, InputPanelRect(), area);
        DrawInputPanel(panel);
        gdi::ReleaseWindowDC(panel);
    }
    CopyArea(windows, frame, gdi::Intersect(scene.popup, area));
}

// The frame Compose keeps, and the scene it shows.
struct Kept {
    gdi::Framebuffer frame{0, 0};
    Scene scene;
};

Kept& KeptFrame() {
    static Kept kept;
    return kept;
}

} // namespace

Composed Compose() {
    PaintPendingWindows();
    gdi::Framebuffer& windows = gdi::ScreenFramebuffer();
    Kept& kept = KeptFrame();
    Scene scene = CurrentScene();
    RECT area = core::ScreenArea();
    if (kept.frame.scale != windows.scale || kept.frame.height != windows.height)
        kept.frame = gdi::Framebuffer(look::kScreenWidth, gdi::ScreenHeight(), 0, windows.scale);
    else
        area = gdi::Union(gdi::ToLogical(windows, windows.drawn), SceneChanges(kept.scene, scene));
    windows.drawn = {};
    kept.scene = std::move(scene);
    if (gdi::IsEmpty(area)) return {kept.frame, {}};
    ComposeArea(kept.frame, kept.scene, area);
    return {kept.frame, gdi::ToDevice(kept.frame, area)};
}

gdi::Framebuffer ComposeAfresh() {
    PaintPendingWindows();
    gdi::Framebuffer frame(look::kScreenWidth, gdi::ScreenHeight(), 0, gdi::Scale());
    ComposeArea(frame, CurrentScene(), core::ScreenArea());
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

void SetScreenHeight(int height) {
    const RECT formBefore = core::FormArea();
    if (!gdi::SetScreenHeight(height)) return;
    shell::FollowScreen(formBefore);
    InvalidateRect(nullptr, nullptr, TRUE);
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
