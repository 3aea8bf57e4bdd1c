// Messages: sending (synchronous, re-entrant, with a bounded depth), the posted-message queue with
// the user's input in it, the quit message and the program's stop, GetMessageW with its idle
// painting and its wait on the display, TranslateMessage, DispatchMessageW, DefWindowProcW and the
// keyboard state.
//
// Index
//   1. Queue, quit and stop state
//   2. Sending
//   3. Posting and taking messages
//   4. Translation, dispatch, default processing
//   5. Keyboard state, clipboard, painting pass
#include <array>
#include <deque>
#include <optional>

#include "core/core.h"
#include "core/run_state.h"

namespace zk::core {

// 1. Queue, quit and stop state --------------------------------------------------------------

namespace {

// Deep enough for any chain of notifications the program causes, shallow enough that a window
// procedure that answers every message with another message fails instead of overflowing the
// stack.
constexpr int kMaxSendDepth = 200;

// Read on nearly every message, so kept constant-initialised: reaching it checks no guard of a
// function's static. The queue and the clipboard, which cannot be made so, are apart.
struct MessageState {
    std::optional<int> quitCode; // PostQuitMessage's code, until a WM_QUIT is taken
    std::optional<int> stopCode; // RequestStop's: sticky
    Display* display = nullptr;
    InputRouter inputRouter = nullptr;
    int sendDepth = 0;
    std::array<bool, 256> keysDown{};
    // The painting pass under way: a window painted in it carries its number (paintedInPass).
    std::uint64_t paintPass = 1;
    // The marking era under way (MarksCleared): a tree marked in it carries its number.
    std::uint64_t markingEra = 1;
};

constinit MessageState messageState;

MessageState& State() {
    return messageState;
}

// One entry of the message queue: a posted message, which has its window already, or user input,
// which is routed when it is taken.
struct QueueItem {
    MSG msg{};
    std::optional<Input> input;
};

std::deque<QueueItem>& Queue() {
    static std::deque<QueueItem> queue;
    return queue;
}

class DepthGuard {
  public:
    DepthGuard() : ok_(State().sendDepth < kMaxSendDepth) {
        if (ok_) ++State().sendDepth;
    }
    ~DepthGuard() {
        if (ok_) --State().sendDepth;
    }
    bool ok() const { return ok_; }

  private:
    bool ok_;
};

MSG QuitMessage(int code) {
    MSG msg{};
    msg.message = WM_QUIT;
    msg.wParam = static_cast<WPARAM>(code);
    return msg;
}

// Empties the queue and forgets quit, stop, key and paint state, the clipboard and the display.
void ResetMessages() {
    auto& state = State();
    Queue().clear();
    state.quitCode.reset();
    state.stopCode.reset();
    state.display = nullptr;
    state.keysDown.fill(false);
    Clipboard().clear();
    StartPaintPass();
}

[[maybe_unused]] const bool messagesResetRegistered = AddRunStateReset(ResetMessages);

} // namespace

void SetDisplay(Display* display) {
    State().display = display;
}

Display* CurrentDisplay() {
    return State().display;
}

void InputRefused(HWND control) {
    if (Display* display = State().display) display->InputRefused(control);
}

void RequestStop(int exitCode) {
    if (!State().stopCode) State().stopCode = exitCode;
}

std::u16string& Clipboard() {
    static std::u16string clipboard;
    return clipboard;
}

void NotifyParent(HWND control, WORD code) {
    ZkWindow* w = Live(control);
    if (!w || !w->parent) return;
    SendMessageW(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
                 reinterpret_cast<LPARAM>(control));
}

void PostInput(const Input& input) {
    Queue().push_back({{}, input});
}

void SetInputRouter(InputRouter router) {
    State().inputRouter = router;
}

// 5. Painting pass and invalidation -------------------------------------------------------------

namespace {

void InvalidateTree(ZkWindow* w) {
    const std::uint64_t era = State().markingEra;
    if (w->treeMarkedIn == era) return;
    w->invalid = true;
    w->eraseOnPaint = true;
    w->paintWhole = true;
    for (HWND child : w->children)
        if (ZkWindow* c = Live(child)) InvalidateTree(c);
    w->treeMarkedIn = era;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Top-level windows stand in the order they were made, later ones in front: painting a window
// paints over those in front of it where they overlap, so they are painted again after it.
void MarkForPainting(HWND hwnd, bool wholeWindow) {
    ZkWindow* top = hwnd ? Live(TopLevelOf(hwnd)) : nullptr;
    if (hwnd && !top) return;
    if (hwnd) {
        ZkWindow* w = Live(hwnd);
        const bool whole = wholeWindow || w->paintWhole;
        InvalidateTree(w);
        if (!whole) {
            w->paintWhole = false;
            MarksCleared();
        }
    }
    const auto& tops = TopLevelWindowsInPlace();
    if (!top) {
        for (HWND other : tops)
            if (ZkWindow* w = Live(other)) InvalidateTree(w);
    } else {
        // The list is in creation order: the windows in front of top are those after it.
        std::optional<RECT> painted;
        for (auto other = tops.rbegin(); other != tops.rend() && *other != top; ++other) {
            ZkWindow* w = Live(*other);
            if (!w || !(w->style & WS_VISIBLE)) continue;
            if (!painted) painted = ScreenRect(hwnd);
            if (Overlap(ScreenRect(w), *painted)) InvalidateTree(w);
        }
    }
    if (State().display) State().display->Invalidate();
}

} // namespace

void MarksCleared() {
    ++State().markingEra;
}

void Invalidate(HWND hwnd) {
    MarkForPainting(hwnd, true);
}

void InvalidateOwnDrawing(HWND hwnd) {
    if (hwnd) MarkForPainting(hwnd, false);
}

bool MustPaintWhole(HWND hwnd) {
    const ZkWindow* w = Live(hwnd);
    return !w || w->paintWhole;
}

void StartPaintPass() {
    ++State().paintPass;
}

namespace {

HWND FirstToPaint(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return nullptr;
    if (w->invalid && w->paintedInPass != State().paintPass) return hwnd;
    for (HWND child : w->children)
        if (HWND found = FirstToPaint(child)) return found;
    return nullptr;
}

} // namespace

bool PaintingDeferred() {
    return State().display && !State().display->ShowsPaintedScreen();
}

HWND NextWindowToPaint() {
    for (HWND top : TopLevelWindowsInPlace())
        if (HWND found = FirstToPaint(top)) {
            found->paintedInPass = State().paintPass;
            return found;
        }
    return nullptr;
}

} // namespace zk::core

using namespace zk::core;

// 2. Sending ------------------------------------------------------------------------------------

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ZkWindow* w = Live(hwnd);
    if (!w || !w->proc) return 0;
    DepthGuard depth;
    if (!depth.ok()) return 0;
    Pin pin(w);
    return w->proc(hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    DepthGuard depth;
    if (!depth.ok()) return 0;
    Pin pin(Live(hwnd));
    return proc(hwnd, msg, wParam, lParam);
}

// 3. Posting and taking messages ----------------------------------------------------------------

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !Live(hwnd)) return FALSE;
    Queue().push_back({{hwnd, msg, wParam, lParam, 0, {}}, std::nullopt});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    State().quitCode = exitCode;
}

namespace {

bool InRange(UINT msg, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (msg >= filterMin && msg <= filterMax);
}

bool Matches(const MSG& msg, HWND filter, UINT filterMin, UINT filterMax) {
    return (!filter || IsDescendant(filter, msg.hwnd)) &&
           InRange(msg.message, filterMin, filterMax);
}

void SetKeyDown(UINT virtualKey, bool down) {
    State().keysDown[static_cast<std::size_t>(virtualKey) & 0xFF] = down;
}

// The key state follows key presses and releases as they are taken, whatever they become.
void ApplyToKeyState(const Input& input) {
    if (const auto* key = std::get_if<input::Key>(&input)) SetKeyDown(key->virtualKey, key->down);
    if (const auto* back = std::get_if<input::BackKey>(&input)) SetKeyDown(VK_TBACK, back->down);
}

std::optional<MSG> Route(const Input& input) {
    ApplyToKeyState(input);
    const InputRouter router = State().inputRouter;
    return router ? router(input) : std::nullopt;
}

// Takes the first queued message that matches. Input is routed as it is taken (and dropped when
// it comes to nothing); input waits while a filter is in force.
std::optional<MSG> TakeQueued(HWND filter, UINT filterMin, UINT filterMax) {
    auto& queue = Queue();
    const bool unfiltered = !filter && filterMin == 0 && filterMax == 0;
    for (std::size_t i = 0; i < queue.size();) {
        if (queue[i].input) {
            if (!unfiltered) {
                ++i;
                continue;
            }
            const Input input = *queue[i].input;
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            if (auto msg = Route(input)) return msg;
            continue;
        }
        if (Matches(queue[i].msg, filter, filterMin, filterMax)) {
            MSG msg = queue[i].msg;
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            return msg;
        }
        ++i;
    }
    return std::nullopt;
}

std::optional<MSG> TakePaint() {
    HWND hwnd = NextWindowToPaint();
    if (!hwnd) return std::nullopt;
    return MSG{hwnd, WM_PAINT, 0, 0, 0, {}};
}

// Waits for the display to deliver input; with no display the program stops, as it does at the
// end of its input.
void WaitForInput() {
    auto& state = State();
    if (!state.display) {
        RequestStop(0);
        return;
    }
    state.display->WaitForInput();
    StartPaintPass();
}

} // namespace

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return -1;
    auto& state = State();
    for (;;) {
        if (auto queued = TakeQueued(hwnd, filterMin, filterMax)) {
            *msg = *queued;
            return TRUE;
        }
        if (state.quitCode) {
            *msg = QuitMessage(*state.quitCode);
            state.quitCode.reset();
            return FALSE;
        }
        if (state.stopCode) {
            *msg = QuitMessage(*state.stopCode);
            return FALSE;
        }
        if (auto paint = PaintingDeferred() ? std::nullopt : TakePaint()) {
            *msg = *paint;
            return TRUE;
        }
        WaitForInput();
    }
}

// 4. Translation, dispatch, default processing ---------------------------------------------------

namespace {

// The character a key press types, or 0: letters (control characters with Ctrl held), digits,
// and the keys that type a control character themselves.
char16_t CharacterOfKey(WPARAM vk) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return static_cast<char16_t>(vk - 'A' + 1);
        return static_cast<char16_t>(shift ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') return ctrl ? 0 : static_cast<char16_t>(vk);
    switch (vk) {
    case VK_BACK: return 0x08;
    case VK_TAB: return 0x09;
    case VK_RETURN: return 0x0D;
    case VK_ESCAPE: return 0x1B;
    default: return 0;
    }
}

} // namespace

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN || !Live(msg->hwnd)) return FALSE;
    const char16_t ch = CharacterOfKey(msg->wParam);
    if (!ch) return FALSE;
    // The character comes right after its key press, before any later input.
    Queue().push_front({{msg->hwnd, WM_CHAR, ch, msg->lParam, 0, {}}, std::nullopt});
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg || !Live(msg->hwnd)) return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ZkWindow* w = Live(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_SETTEXT:
        w->text = TextFrom(reinterpret_cast<LPCWSTR>(lParam));
        Invalidate(hwnd);
        return TRUE;
    case WM_GETTEXT:
        return CopyText(w->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        if (!w->cls->background || !wParam) return 0;
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, w->cls->background);
        return 1;
    }
    default: return 0;
    }
}

// 5. Keyboard state -----------------------------------------------------------------------------

short GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 0xFF) return 0;
    return State().keysDown[static_cast<std::size_t>(virtualKey)] ? static_cast<short>(-32768)
                                                                  : static_cast<short>(0);
}
