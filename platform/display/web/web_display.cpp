// The web display: the program in a page, used interactively (runtime/web_main.cpp chooses it).
// It runs on the page's worker thread (web/zelkor-worker.js), which holds the page's canvas, so
// that the program's work never holds up the page's own thread. Each time the core waits for
// input, the screen is drawn into the canvas if it changed, the accessibility tree of the active
// form and the page's title and history are brought up to date, and the wait yields to the
// thread's event loop (Asyncify) until the page has an event (or the sign of a refused key has had
// its time). Events are carried out one per round, as on the desktop. The page tells a finger from
// a mouse or a pen: a finger's taps and drags are the phone's (device/phone.h), the others the
// stylus's. When the program ends, it starts again at the catalogue, as a phone app comes back to
// its first screen.
//
// Index
//   1. The page's side (JavaScript called from here)
//   2. The display: rounds, drawing, the mirror
//   3. Pointer and keys
//   4. Running the program in the page
#include "display/web/web_display.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/device.h"
#include "device/key_actions.h"
#include "device/phone.h"
#include "device/signs.h"
#include "display/web/accessible_form.h"
#include "display/web/web_keys.h"
#include "gdi/gdi.h"
#include "platform/api.h"
#include "unicode/unicode.h"

// 1. The page's side ----------------------------------------------------------------------------

// Waits, giving the page its event loop back, until the page has queued an event or, when
// `timeoutMs` is above 0, that time has passed.
EM_ASYNC_JS(void, zk_wait_for_event, (int timeoutMs), { await Module.zk.nextEvent(timeoutMs); });

// Takes the page's oldest event: gives its kind (0 when none), fills fields[0..2], and hands its
// text, whatever its length, as UTF-8 in memory from malloc (*text, *textSize; none when empty),
// which the caller frees. The text is encoded as the browser encodes text for others
// (TextEncoder): an unpaired surrogate becomes U+FFFD on its own, as it comes from the desktop's
// clipboard natively, and the character after it is kept.
EM_JS(int, zk_take_event, (int* fields, char** text, int* textSize), {
    const event = Module.zk.events.shift();
    if (!event) return 0;
    HEAP32[(fields >> 2) + 0] = event.a | 0;
    HEAP32[(fields >> 2) + 1] = event.b | 0;
    HEAP32[(fields >> 2) + 2] = event.c | 0;
    const bytes = new TextEncoder().encode(event.text || "");
    const address = bytes.length > 0 ? _malloc(bytes.length) : 0;
    if (address) HEAPU8.set(bytes, address);
    HEAPU32[text >> 2] = address;
    HEAP32[textSize >> 2] = address ? bytes.length : 0;
    return event.kind;
});

// Shows a frame of RGBA bytes, of which only the rectangle (x, y, w, h) changed since the frame
// before (nothing when w or h is 0).
EM_JS(void, zk_present, (const void* rgba, int width, int height, int x, int y, int w, int h),
      { Module.zk.present(HEAPU8.buffer, rgba, width, height, x, y, w, h); });

// The screen the page wants (zk.screen): fills fields[0] with the scale and fields[1] with the
// height in handheld pixels; later changes come as Scale events.
EM_JS(void, zk_wanted_screen, (int* fields), {
    HEAP32[(fields >> 2) + 0] = Module.zk.screen.scale | 0;
    HEAP32[(fields >> 2) + 1] = Module.zk.screen.height | 0;
});

// The active form in words (a JSON text), for the page's accessibility tree.
EM_JS(void, zk_mirror, (const char* json), { Module.zk.mirror(UTF8ToString(json)); });

// The form shown: the tab's title, and how many forms are open one over the other (the page keeps
// a history entry for each form over the first, so that the browser's Back closes it).
EM_JS(void, zk_form, (const char* title, int forms),
      { Module.zk.form(UTF8ToString(title), forms); });

// The program ended with this exit code and starts again.
EM_JS(void, zk_restarting, (int code), { Module.zk.restarting(code); });

// Hands a copied text to the browser's clipboard.
EM_JS(void, zk_copy, (const char* text), { Module.zk.copy(UTF8ToString(text)); });

namespace zk::web {

namespace {

// What the page queues (web/zelkor-page.js, PageEvent); the tree's actions follow from 20 on
// (accessible_form.h).
enum class EventKind {
    None,
    Tap,
    Key,
    Text,
    Wheel,
    Scale,
    Paste,
    SecondTap,
    FingerTap,
    FingerSecondTap,
    FingerDragBegins,
    FingerDrag,
    Back, // the browser's Back: close the top form
};

struct PageEvent {
    EventKind kind = EventKind::None;
    int a = 0, b = 0, c = 0;
    std::string text;
};

PageEvent TakeEvent() {
    int fields[3] = {};
    char* text = nullptr;
    int textSize = 0;
    PageEvent event;
    event.kind = static_cast<EventKind>(zk_take_event(fields, &text, &textSize));
    event.a = fields[0];
    event.b = fields[1];
    event.c = fields[2];
    if (text) {
        event.text.assign(text, static_cast<std::size_t>(textSize));
        std::free(text);
    }
    return event;
}

constexpr char kProgramName[] = "Zelkor";

// The page's clock, in milliseconds.
std::uint32_t Now() {
    return static_cast<std::uint32_t>(emscripten_get_now());
}

void CopyToPage(std::u16string_view text) {
    zk_copy(unicode::Utf16ToUtf8(text).c_str());
}

bool OnScreen(POINT p) {
    return p.x >= 0 && p.y >= 0 && p.x < device::kScreenWidth && p.y < gdi::ScreenHeight();
}

// One pixel as the canvas takes it: bytes R, G, B, A in memory.
constexpr std::uint32_t ToRgba(gdi::Pixel p) {
    return 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
}

// Converts the rectangle of the composed frame that changed into the canvas's RGBA bytes over
// the frame shown before.
[[gnu::noinline]] void ConvertChanges(const gdi::Framebuffer& frame, RECT changed,
                                      std::uint32_t* shown) {
    for (int y = changed.top; y < changed.bottom; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width);
        std::transform(frame.pixels.data() + row + changed.left,
                       frame.pixels.data() + row + changed.right, shown + row + changed.left,
                       ToRgba);
    }
}

// 2. The display --------------------------------------------------------------------------------

// The page's screen: device pixels per handheld pixel, and the height in handheld pixels that
// fills a portrait viewport (320, the least, elsewhere).
void SetScreen(int scale, int height) {
    device::SetScale(scale);
    device::SetScreenHeight(height);
}

class WebDisplay final : public device::Display {
  public:
    void WaitForInput() override;
    void Invalidate() override { dirty_ = true; }
    void InputRefused(HWND control) override;

  private:
    void Present();
    RECT ShowRefusedSign(const gdi::Framebuffer& frame, RECT changed);
    void ReportForm();
    bool Carry(const PageEvent& event);
    bool Tap(POINT at, bool second);
    bool FingerTap(POINT at, bool second);
    bool Wheel(POINT at, int notches);
    bool Back();

    // Keys and typed text; a copy goes to the browser's clipboard, and a paste comes with the
    // page's paste event.
    device::KeyCarrier keys_{{CopyToPage, nullptr}};
    std::string mirrored_;
    std::string title_; // and forms_: the form as the page was last told it
    int forms_ = -1;
    std::vector<std::uint32_t> rgba_; // the frame as the canvas shows it: bytes R, G, B, A
    device::RefusedSign refused_;
    std::optional<RECT> inverted_; // where rgba_ shows the refused key's sign, in frame pixels
    bool dirty_ = true;
};

void WebDisplay::WaitForInput() {
    for (;;) {
        if (keys_.FollowUp() || keys_.TypeNext()) return;
        if (dirty_) Present();
        PageEvent event = TakeEvent();
        if (event.kind != EventKind::None) {
            if (Carry(event)) return;
            continue;
        }
        const std::uint32_t signLeft = refused_.Left(Now());
        if (refused_.Field() && signLeft == 0) {
            refused_.End();
            dirty_ = true;
            continue;
        }
        zk_wait_for_event(static_cast<int>(signLeft));
    }
}

void WebDisplay::InputRefused(HWND control) {
    refused_.Start(control, Now());
    dirty_ = true;
}

// Draws the screen into the canvas and describes the form to the mirror when that changed. Only
// the rectangle the composition redid is converted and put into the canvas (a keystroke changes a
// field, not the screen).
void WebDisplay::Present() {
    dirty_ = false;
    const device::Frame composed = device::Compose();
    const gdi::Framebuffer& frame = composed.pixels;
    RECT changed = composed.changed;
    if (frame.pixels.size() != rgba_.size()) {
        rgba_.assign(frame.pixels.size(), 0);
        changed = {0, 0, frame.width, frame.height};
    }
    ConvertChanges(frame, changed, rgba_.data());
    changed = ShowRefusedSign(frame, changed);
    zk_present(rgba_.data(), frame.width, frame.height, changed.left, changed.top,
               changed.right - changed.left, changed.bottom - changed.top);
    std::string described = DescribeActiveForm();
    if (described != mirrored_) {
        mirrored_ = std::move(described);
        zk_mirror(mirrored_.c_str());
    }
    ReportForm();
}

// Puts the refused key's sign into the canvas's pixels while it shows, or takes it off once its
// time is up; gives the rectangle of the frame to put into the canvas, grown by what it changed.
RECT WebDisplay::ShowRefusedSign(const gdi::Framebuffer& frame, RECT changed) {
    if (inverted_) {
        const RECT was = gdi::Intersect(*std::exchange(inverted_, std::nullopt),
                                        {0, 0, frame.width, frame.height});
        if (!gdi::IsEmpty(was)) {
            ConvertChanges(frame, was, rgba_.data());
            changed = gdi::Union(changed, was);
        }
    }
    if (const std::optional<RECT> field = refused_.Field()) {
        const RECT area = gdi::ToDevice(frame, *field);
        device::InvertPixels(rgba_.data(), frame.width, frame.height, frame.width, area);
        inverted_ = area;
        changed = gdi::Union(changed, area);
    }
    return changed;
}

// Tells the page the form's title and how many forms are open, when either changed.
void WebDisplay::ReportForm() {
    std::string title = device::ScreenTitle(kProgramName, "\u2014");
    const int forms = device::OpenForms();
    if (title == title_ && forms == forms_) return;
    title_ = std::move(title);
    forms_ = forms;
    zk_form(title_.c_str(), forms_);
}

// Carries out one event; gives whether it gave the core input.
bool WebDisplay::Carry(const PageEvent& event) {
    switch (event.kind) {
    case EventKind::Tap: return Tap({event.a, event.b}, false);
    case EventKind::SecondTap: return Tap({event.a, event.b}, true);
    case EventKind::FingerTap: return FingerTap({event.a, event.b}, false);
    case EventKind::FingerSecondTap: return FingerTap({event.a, event.b}, true);
    case EventKind::FingerDragBegins:
    case EventKind::FingerDrag:
        return device::FingerDrag({event.a, event.b}, event.c,
                                  event.kind == EventKind::FingerDragBegins);
    case EventKind::Back: return Back();
    case EventKind::Wheel: return Wheel({event.a, event.b}, event.c);
    case EventKind::Key:
        return keys_.Do(device::MapKey(device::KeyDisplay::Window, KeyPressOf(event.text, event.a),
                                       device::WindowKeyContext()));
    case EventKind::Text: keys_.Type(unicode::Utf8ToUtf16(event.text).value_or(u"")); return false;
    case EventKind::Scale:
        SetScreen(event.a, event.b);
        dirty_ = true;
        return false;
    case EventKind::Paste:
        keys_.PasteText(unicode::Utf8ToUtf16(event.text).value_or(u""));
        return true;
    case EventKind::None: return false;
    }
    if (IsTreeAction(static_cast<int>(event.kind)))
        return CarryTreeAction(static_cast<TreeAction>(event.kind), event.a, event.b, event.text);
    return false;
}

// 3. Pointer and keys ---------------------------------------------------------------------------

// A pointer press is a tap of the stylus where it falls on the screen (in the handheld's pixels);
// the second press of a double press is the second tap of a double tap.
bool WebDisplay::Tap(POINT at, bool second) {
    if (!OnScreen(at)) return false;
    if (second)
        device::SecondTapScreen(at);
    else
        device::TapScreen(at);
    return true;
}

// A finger's tap: the phone's (device::FingerTap), where it falls on the screen.
bool WebDisplay::FingerTap(POINT at, bool second) {
    if (!OnScreen(at)) return false;
    device::FingerTap(at, second);
    return true;
}

// The browser's Back closes the top form. The page is told the form again even when nothing
// closed (an open pop-up took the tap), so that its history matches what shows.
bool WebDisplay::Back() {
    forms_ = -1;
    dirty_ = true;
    return device::CloseTopForm();
}

// The wheel, as on the desktop: steps the spin selector under the pointer, moves the focused
// catalogue's selection.
bool WebDisplay::Wheel(POINT at, int notches) {
    if (notches == 0) return false;
    const bool next = notches > 0; // the page's wheel: positive is towards the user
    return device::WheelAt(at, next);
}

} // namespace

// 4. Running the program in the page ----------------------------------------------------------

// The program runs again each time it ends, from the start (the catalogue), with the page's
// events that came meanwhile; a phone app's end is never a page that no longer answers.
[[noreturn]] void RunInPage(const std::function<int()>& runProgram) {
    // The screen the page wants is set before the first window is made, so that the first frame
    // is painted once, at its size and scale.
    int wanted[2] = {};
    zk_wanted_screen(wanted);
    SetScreen(wanted[0], wanted[1]);
    for (;;) {
        WebDisplay display;
        device::SetDisplay(&display);
        const int code = runProgram();
        device::Reset();
        zk_restarting(code);
    }
}

} // namespace zk::web
