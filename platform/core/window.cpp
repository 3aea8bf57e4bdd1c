// Window classes and windows: registration, creation and destruction, the window record's
// fields (text, styles, identifier, rectangle, visibility, enabled state) and the window tree.
//
// Index
//   1. Class registry
//   2. Window registry and lifetime (Live, Pin)
//   3. CreateWindowExW, DestroyWindow
//   4. Fields, tree and geometry
#include <algorithm>
#include <deque>
#include <unordered_map>

#include "core/core.h"
#include "core/dialog.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "instance/instance.h"

namespace zk::core {

// 1. Class registry ---------------------------------------------------------------------------

namespace {

// A class's atom is this base plus its index in Classes(): the first class added gets kFirstAtom,
// the third kFirstAtom + 2. FindClass reverses the sum, so any integer below the base is never a
// class.
constexpr ATOM kFirstAtom = 0xC000;

// The class and window registries are never destroyed: they hold only memory, which the end of
// the process gives back at once, where freeing it record by record was a tenth of what a short
// run's exit cost. Windows alive at exit stay reachable through them.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
    // Each class sits behind its own unique_ptr, so its address stays fixed as the vector grows;
    // windows keep a plain pointer to their class.
    static auto& classes = *new std::vector<std::unique_ptr<WindowClass>>;
    return classes;
}

// Only ASCII letters are folded. Any other character must match exactly, so class names compare
// case-insensitively in ASCII alone.
char16_t AsciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Searches in registration order. Both paths that add a class refuse a name already present, so at
// most one class matches.
const WindowClass* FindClassByName(std::u16string_view name) {
    for (const auto& cls : Classes())
        if (SameClassName(cls->name, name)) return cls.get();
    return nullptr;
}

// The registrations of the predefined classes that the layers above the core define, in the
// order they were handed over, and how many of them have run.
std::vector<void (*)()>& SystemClassSets() {
    static std::vector<void (*)()> sets;
    return sets;
}
// How many entries of SystemClassSets have run, so each call runs only the sets handed over since
// the last one.
std::size_t registeredSets = 0;

// The platform's predefined classes exist before the first window is made.
void EnsureSystemClasses() {
    // The dialog class is registered once, ahead of every handed-over set.
    static bool dialogClass = false;
    if (!dialogClass) {
        dialogClass = true;
        RegisterDialogClass();
    }
    auto& sets = SystemClassSets();
    // The count moves past a set before the set runs, so a set that leads back here is never run
    // twice.
    while (registeredSets < sets.size())
        sets[registeredSets++]();
}

const WindowClass* FindClass(LPCWSTR name) {
    // Runs even for a null or empty name, so any lookup first makes the predefined classes exist.
    // RegisterClassW relies on this to block shadowing.
    EnsureSystemClasses();
    if (!name) return nullptr;
    // An integer name is an atom. kFirstAtom + 1 gives Classes()[1]; an atom below the base or
    // past the end gives nullptr.
    if (IS_INTRESOURCE(name)) {
        auto atom = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(name));
        if (atom < kFirstAtom || atom - kFirstAtom >= Classes().size()) return nullptr;
        return Classes()[atom - kFirstAtom].get();
    }
    return FindClassByName(name);
}

// Classes are only ever appended, never removed, so an atom names the same class for the whole
// process.
ATOM AddClass(WindowClass cls) {
    Classes().push_back(std::make_unique<WindowClass>(std::move(cls)));
    return static_cast<ATOM>(kFirstAtom + Classes().size() - 1);
}

} // namespace

// Both ranges are given, so names of different lengths never match; "BUTTON" and "button" do.
bool SameClassName(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

// Handing over the same function twice keeps one entry. A new set runs at the next class lookup,
// whether by name, by atom, or through window creation.
void AddSystemClasses(void (*registerClasses)()) {
    auto& sets = SystemClassSets();
    if (std::find(sets.begin(), sets.end(), registerClasses) == sets.end())
        sets.push_back(registerClasses);
}

// If the name is already taken in any ASCII case, the existing class stays and this one is
// dropped.
void RegisterSystemClass(WindowClass cls) {
    if (!FindClassByName(cls.name)) AddClass(std::move(cls));
}

// False for a handle that is not live; the name compares as SameClassName does.
bool IsClass(HWND hwnd, std::u16string_view name) {
    ZkWindow* w = Live(hwnd);
    return w && SameClassName(w->cls->name, name);
}

// 2. Window registry and lifetime -----------------------------------------------------------

namespace {

// A window's record is keyed by its own address, which is its handle. A destroyed record moves
// from live to dying while it is pinned, then to retired; an unpinned one goes straight to
// retired.
struct Registry {
    std::unordered_map<HWND, std::unique_ptr<ZkWindow>> live;
    std::unordered_map<HWND, std::unique_ptr<ZkWindow>> dying; // destroyed, still pinned
    // Records of destroyed windows, emptied, kept a while so that a new window does not get a
    // handle the program may still hold: a stale handle stays an error rather than becoming
    // another window.
    std::deque<std::unique_ptr<ZkWindow>> retired;
    // Unparented windows in creation order. GetWindow walks them as siblings.
    std::vector<HWND> topLevels;
    // Serials start at 1 and are never reused. A serial paired with a handle tells two windows
    // apart that got the same handle at different times.
    std::uint64_t nextSerial = 1;
};

Registry& Windows() {
    static auto& registry = *new Registry; // never destroyed (see Classes)
    return registry;
}

} // namespace

// Each hit pushes hwnd to the front of the pair kept for it and drops the older entry. Release
// nulls any slot still holding a handle it frees, so no slot names a destroyed window.
ZkWindow* detail::LiveInRegistry(HWND hwnd) {
    auto& live = Windows().live;
    auto it = live.find(hwnd);
    if (it == live.end()) return nullptr;
    KnownLivePair& places = KnownLivePlaces(hwnd);
    places = {hwnd, places[0]};
    return it->second.get();
}

// Pins nest as a count. A window destroyed while pinned keeps its record in dying until the last
// pin goes.
Pin::Pin(ZkWindow* w) : window_(w) {
    if (window_) ++window_->pins;
}

namespace {

// A retired record stays allocated until this many later records have been retired. Only then can
// its address, and so its handle, come back.
constexpr std::size_t kRetiredRecords = 4096;

// Frees what the record holds (data, children, text) but keeps the record, so its address is not
// reused yet. Past the limit, the oldest record is freed.
void Retire(std::unique_ptr<ZkWindow> record) {
    record->data.reset();
    record->children.clear();
    record->text.clear();
    auto& retired = Windows().retired;
    retired.push_back(std::move(record));
    if (retired.size() > kRetiredRecords) retired.pop_front();
}

} // namespace

// Only the last pin of a destroyed window moves its record from dying to retired. A live window
// just loses the pin.
Pin::~Pin() {
    if (!window_ || --window_->pins > 0) return;
    // Nearly every call ends here with no window dying: the map is not searched then.
    auto& dying = Windows().dying;
    if (dying.empty()) return;
    auto node = dying.extract(window_);
    if (!node.empty()) Retire(std::move(node.mapped()));
}

// Returns a copy, for callers that create or destroy windows while iterating (DestroyWindow does).
// The in-place list changes under them.
std::vector<HWND> TopLevelWindows() {
    return TopLevelWindowsInPlace();
}

const std::vector<HWND>& TopLevelWindowsInPlace() {
    return Windows().topLevels;
}

// A window counts as its own descendant. A dead hwnd gives false, and the walk stops at the first
// parent that is not live.
bool IsDescendant(HWND ancestor, HWND hwnd) {
    for (ZkWindow* w = Live(hwnd); w; w = Live(w->parent))
        if (w == ancestor) return true;
    return false;
}

// A disabled ancestor blocks input to its whole subtree. IsWindowEnabled looks only at the
// window's own flag.
bool AcceptsInput(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    if (!w) return false;
    for (; w; w = Live(w->parent))
        if (w->style & WS_DISABLED) return false;
    return true;
}

// Follows parents only, never owners. A top-level window is its own top level; a dead window, or a
// dead parent partway up, gives nullptr.
HWND TopLevelOf(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    while (w && w->parent)
        w = Live(w->parent);
    return w;
}

// 3. Creation and destruction -------------------------------------------------------------------

namespace {

// A top-level window with x == CW_USEDEFAULT takes FormArea's top-left and ignores y; a child
// falls back to 0,0. Likewise, a default width takes the fallback's size and ignores height.
// Negative sizes become 0.
RECT InitialRect(int x, int y, int width, int height, bool child) {
    RECT fallback = child ? RECT{0, 0, 0, 0} : FormArea();
    if (x == CW_USEDEFAULT) x = fallback.left, y = fallback.top;
    if (width == CW_USEDEFAULT) width = Width(fallback), height = Height(fallback);
    width = std::max(width, 0);
    height = std::max(height, 0);
    return {x, y, x + width, y + height};
}

// The list that holds a window among its siblings: its parent's children, or the top-level
// windows; nullptr when its parent is already gone.
std::vector<HWND>* SiblingsOf(const ZkWindow* w) {
    // An unparented window lives in the top-level list.
    if (!w->parent) return &Windows().topLevels;
    ZkWindow* parent = Live(w->parent);
    return parent ? &parent->children : nullptr;
}

// Does nothing when the parent is already gone.
void Unlink(ZkWindow* w) {
    if (auto* siblings = SiblingsOf(w)) std::erase(*siblings, w);
}

// Frees the records of a window and its descendants, children first.
void Release(HWND hwnd) {
    // Children go first, over a copy, because each child's Unlink edits w->children. A pinned
    // record goes to dying rather than being retired, so the code holding the pin can still read
    // it.
    ZkWindow* w = Live(hwnd);
    if (!w) return;
    for (HWND child : std::vector<HWND>(w->children))
        Release(child);
    if (w->published) instance::OnTopLevelWindowDestroyed(hwnd);
    Unlink(w);
    auto& registry = Windows();
    for (HWND& known : detail::KnownLivePlaces(hwnd))
        if (known == hwnd) known = nullptr;
    auto node = registry.live.extract(hwnd);
    if (w->pins > 0)
        registry.dying.insert(std::move(node));
    else
        Retire(std::move(node.mapped()));
}

// WM_DESTROY to the window first and then to its children, while all of them still exist.
void SendDestroy(HWND hwnd) {
    // The window procedure may destroy the window while handling WM_DESTROY, so liveness is
    // checked again before the children are visited. Each child is marked destroying first, so a
    // DestroyWindow on it from a handler returns FALSE.
    if (!Live(hwnd)) return;
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    ZkWindow* w = Live(hwnd);
    if (!w) return;
    for (HWND child : std::vector<HWND>(w->children)) {
        if (ZkWindow* c = Live(child)) c->destroying = true;
        SendDestroy(child);
    }
}

} // namespace

// A window is a child only with both WS_CHILD and a parent. WS_CHILD without a parent makes a
// top-level window, and a non-child's parent becomes its owner through TopLevelOf.
HWND CreateWindowWithData(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                          int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                          LPVOID param, std::unique_ptr<WindowData> data) {
    const WindowClass* cls = FindClass(className);
    if (!cls) return nullptr;
    if (parent && !Live(parent)) return nullptr;
    const bool child = (style & WS_CHILD) && parent;

    auto record = std::make_unique<ZkWindow>();
    ZkWindow* w = record.get();
    w->cls = cls;
    w->proc = cls->proc;
    w->parent = child ? parent : nullptr;
    w->owner = child ? nullptr : TopLevelOf(parent);
    // A top-level window shows once it is made, as ShowWindow would; a child shows with its
    // parent from the start.
    w->style = child ? style : (style & ~WS_VISIBLE);
    w->exStyle = exStyle;
    w->text = TextFrom(windowName);
    // Only a child takes its identifier from the menu argument; a top-level window's id is 0.
    w->id = child ? static_cast<int>(reinterpret_cast<std::intptr_t>(menu)) : 0;
    w->rect = InitialRect(x, y, width, height, child);
    w->instance = instance;
    w->data = std::move(data);

    auto& registry = Windows();
    // The serial is set before the record becomes live, so every live window has a nonzero serial.
    w->serial = registry.nextSerial++;
    registry.live.emplace(w, std::move(record));
    if (child)
        Live(parent)->children.push_back(w);
    else
        registry.topLevels.push_back(w);
    MarksCleared();

    // Only unowned top-level windows of non-internal classes are published. Release reports the
    // destruction of exactly these.
    if (!child && !w->owner && !cls->internal) {
        w->published = true;
        instance::OnTopLevelWindowCreated(w, cls->name, w->text);
    }

    // The fields follow CREATESTRUCTW's order: create params, instance, menu, parent, cy, cx, y,
    // x, style, name, class, ex style. The style passed is the caller's, with WS_VISIBLE as given.
    CREATESTRUCTW cs{param,       instance,          menu,
                     parent,      Height(w->rect),   Width(w->rect),
                     w->rect.top, w->rect.left,      static_cast<LONG>(style),
                     windowName,  cls->name.c_str(), exStyle};
    // A -1 answer to WM_CREATE destroys the window. The procedure may also destroy it itself,
    // hence the check that follows.
    if (SendMessageW(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(w);
        return nullptr;
    }
    if (!Live(w)) return nullptr;
    Invalidate(w);
    // Reads the caller's style, since WS_VISIBLE was cleared from the record. ShowWindow sets it,
    // sends WM_SHOWWINDOW and may activate the window.
    if (!child && (style & WS_VISIBLE)) ShowWindow(w, SW_SHOW);
    return w;
}

} // namespace zk::core

using namespace zk::core;

// Integer class names are rejected. So is any name already taken in any ASCII case, predefined
// ones included; those yield 0.
ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName))
        return 0;
    FindClass(u""); // the predefined classes first, so that a program class cannot shadow them
    std::u16string name = TextFrom(wc->lpszClassName);
    if (name.empty() || FindClassByName(name)) return 0;
    return AddClass({name, wc->style, wc->lpfnWndProc, wc->hbrBackground, wc->hIcon, wc->hInstance,
                     false, true});
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    return CreateWindowWithData(exStyle, className, windowName, style, x, y, width, height, parent,
                                menu, instance, param, nullptr);
}

// Order: windows it owns, then WM_DESTROY top-down, then OnWindowGone, then records freed
// bottom-up. The destroying flag makes a nested call on the same window return FALSE, and the pin
// keeps w readable until return.
BOOL DestroyWindow(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    if (!w || w->destroying) return FALSE;
    Pin pin(w);
    w->destroying = true;
    // Windows it owns go first (a dialog's menu bar, a dialog owned by it).
    for (HWND top : TopLevelWindows())
        if (ZkWindow* t = Live(top); t && t->owner == hwnd) DestroyWindow(top);
    if (w->style & WS_VISIBLE) Invalidate(w->parent ? w->parent : nullptr);
    SendDestroy(hwnd);
    OnWindowGone(hwnd);
    Release(hwnd);
    return TRUE;
}

// 4. Fields, tree and geometry ------------------------------------------------------------------

BOOL IsWindow(HWND hwnd) {
    return Live(hwnd) ? TRUE : FALSE;
}

// Visible only if the window and every live ancestor have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    if (!w) return FALSE;
    for (; w; w = Live(w->parent))
        if (!(w->style & WS_VISIBLE)) return FALSE;
    return TRUE;
}

// Reads only the window's own flag.
BOOL IsWindowEnabled(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!Live(hwnd)) return FALSE;
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

// The buffer is emptied first, so a dead window still leaves an empty string. The count is clamped
// to [0, maxCount - 1]: with maxCount 5 and an answer of 12, the result is 4.
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    buffer[0] = 0;
    if (!Live(hwnd)) return 0;
    auto count = SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                              reinterpret_cast<LPARAM>(buffer));
    return static_cast<int>(std::clamp<LRESULT>(count, 0, maxCount - 1));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (!Live(hwnd)) return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
    ZkWindow* w = Live(hwnd);
    if (!w) return 0;
    return CopyText(w->cls->name, buffer, maxCount);
}

// An unsupported index gives 0, the same as a stored 0. DWL_MSGRESULT reads only where
// DialogMessageResult supplies storage.
LONG GetWindowLongW(HWND hwnd, int index) {
    ZkWindow* w = Live(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_ID: return w->id;
    case DWL_MSGRESULT: {
        LONG* result = DialogMessageResult(hwnd);
        return result ? *result : 0;
    }
    default: return 0;
    }
}

// The previous value is read before any change. GWL_ID changes only for a child but still returns
// the old id. Style changes here send no message and invalidate nothing.
LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    ZkWindow* w = Live(hwnd);
    if (!w) return 0;
    LONG previous = GetWindowLongW(hwnd, index);
    switch (index) {
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWL_ID:
        if (w->parent) w->id = value;
        break;
    case DWL_MSGRESULT:
        if (LONG* result = DialogMessageResult(hwnd)) *result = value;
        break;
    default: return 0;
    }
    return previous;
}

// A child's parent, else a top-level window's owner.
HWND GetParent(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    if (!w) return nullptr;
    return w->parent ? w->parent : w->owner;
}

// GW_CHILD gives the first child in creation order. The sibling commands use the parent's list, or
// the top-level list, in that order.
HWND GetWindow(HWND hwnd, UINT cmd) {
    ZkWindow* w = Live(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_OWNER) return w->owner;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    const auto* siblingList = SiblingsOf(w);
    if (!siblingList) return nullptr;
    const auto& siblings = *siblingList;
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it == siblings.end()) return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return (it + 1 == siblings.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == siblings.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

// The origin is always 0,0 and the size is the window's, since windows have no frame.
BOOL GetClientRect(HWND hwnd, RECT* rect) {
    ZkWindow* w = Live(hwnd);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, Width(w->rect), Height(w->rect)};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    if (!Live(hwnd) || !rect) return FALSE;
    *rect = ScreenRect(hwnd);
    return TRUE;
}

// The repaint flag is ignored. Both the parent, for the area left behind, and the window are
// invalidated. WM_SIZE is sent only when the size changes, with each dimension truncated to a
// WORD.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    ZkWindow* w = Live(hwnd);
    if (!w) return FALSE;
    const RECT old = w->rect;
    w->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    Invalidate(w->parent);
    Invalidate(hwnd);
    if (Width(old) != Width(w->rect) || Height(old) != Height(w->rect))
        SendMessageW(
            hwnd, WM_SIZE, 0,
            MAKELPARAM(static_cast<WORD>(Width(w->rect)), static_cast<WORD>(Height(w->rect))));
    return TRUE;
}

// Any command other than SW_HIDE shows the window. Hiding invalidates the parent and moves focus
// and activation off the window. Activation is also given to a visible window that was already
// shown.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
    ZkWindow* w = Live(hwnd);
    if (!w) return FALSE;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool show = cmdShow != SW_HIDE;
    if (show != wasVisible) {
        Pin pin(w);
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // WM_SHOWWINDOW may destroy the window; the prior state is still reported.
        if (!Live(hwnd)) return wasVisible ? TRUE : FALSE;
        Invalidate(show ? hwnd : w->parent);
        if (!show) {
            if (IsDescendant(hwnd, GetFocus())) SetFocus(nullptr);
            if (GetActiveWindow() == hwnd) SetActive(w->owner);
        }
    }
    if (show && !w->parent && !(w->style & WS_DISABLED) && w->cls->takesActivation) SetActive(hwnd);
    return wasVisible ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    ZkWindow* w = Live(hwnd);
    if (!w) return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // The state did not change: no message, no invalidation.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    Pin pin(w);
    // A disabled window keeps no focus: the focus goes nowhere, as it does on a handheld.
    if (!enable && IsDescendant(hwnd, GetFocus())) SetFocus(nullptr);
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    Invalidate(hwnd);
    return wasDisabled ? TRUE : FALSE;
}

namespace zk::core {

// The full screen: a fixed width, and the height the graphics module reports.
RECT ScreenArea() {
    return {0, 0, look::kScreenWidth, gdi::ScreenHeight()};
}

// The screen between the navigation bar at the top and the menu bar at the bottom, where a default
// top-level window is placed.
RECT FormArea() {
    return {0, look::kNavigationBarHeight, look::kScreenWidth,
            gdi::ScreenHeight() - look::kMenuBarHeight};
}

// A record's rect is relative to its parent, so each live ancestor's origin is added. A child at
// (5,10) in a parent at (0,40) lands at (5,50).
RECT ScreenRect(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    if (!w) return {};
    RECT r = w->rect;
    for (ZkWindow* p = Live(w->parent); p; p = Live(p->parent)) {
        r.left += p->rect.left, r.right += p->rect.left;
        r.top += p->rect.top, r.bottom += p->rect.top;
    }
    return r;
}

RECT ClientRectOnScreen(HWND hwnd) {
    return ScreenRect(hwnd); // windows have no frame: the client area is the whole window
}

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}
// Half-open: a point on the right or bottom edge is outside.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Rounds halves away from zero. 5*3/2 = 7.5 gives (15+1)/2 = 8, and -5*3/2 gives (-15-1)/2 = -8;
// the product is taken in 64 bits.
int MulDivRound(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    const long long q = (product >= 0) == (c > 0) ? (product + (c > 0 ? half : -half)) / c
                                                  : (product - (c > 0 ? half : -half)) / c;
    return static_cast<int>(q);
}

// Truncates so a terminator always fits: 10 characters with maxCount 4 copy 3 and return 3.
int CopyText(std::u16string_view text, LPWSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    const int count = static_cast<int>(std::min<std::size_t>(text.size(), maxCount - 1));
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = 0;
    return count;
}

// A null pointer and an integer resource id both give an empty string.
std::u16string TextFrom(LPCWSTR text) {
    if (!text || IS_INTRESOURCE(text)) return {};
    return std::u16string(text);
}

// Sized for the length plus a terminator, then cut to the count GetWindowTextW reports.
std::u16string WindowText(HWND hwnd) {
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, u'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace zk::core
