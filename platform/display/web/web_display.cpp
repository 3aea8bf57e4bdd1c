// The web display: the program in a page, used interactively (web/main.cpp chooses it). Each
// time the core waits for input, the screen is drawn into the page's canvas if it changed, the
// accessible mirror of the active form is brought up to date, and the wait yields to the page's
// event loop (Asyncify) until the page has an event. Events are carried out one per round, as on
// the desktop.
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
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/device.h"
#include "device/key_actions.h"
#include "display/web/web_keys.h"
#include "gdi/gdi.h"
#include "platform/api.h"
#include "unicode/unicode.h"

// 1. The page's side ----------------------------------------------------------------------------

// Waits, giving the page its event loop back, until the page has queued an event.
EM_ASYNC_JS(void, zk_wait_for_event, (), { await Module.zk.nextEvent(); });

// Takes the page's oldest event: gives its kind (0 when none) and fills fields[0..2] and text (a
// NUL-terminated UTF-8 text of at most textSize bytes).
EM_JS(int, zk_take_event, (int* fields, char* text, int textSize), {
    const event = Module.zk.events.shift();
    if (!event) return 0;
    HEAP32[(fields >> 2) + 0] = event.a | 0;
    HEAP32[(fields >> 2) + 1] = event.b | 0;
    HEAP32[(fields >> 2) + 2] = event.c | 0;
    stringToUTF8(event.text || "", text, textSize);
    return event.kind;
});

// Shows a frame of RGBA bytes, of which only the rectangle (x, y, w, h) changed since the frame
// before (nothing when w or h is 0).
EM_JS(void, zk_present, (const void* rgba, int width, int height, int x, int y, int w, int h),
      { Module.zk.present(HEAPU8.buffer, rgba, width, height, x, y, w, h); });

// The active form in words (a JSON text), for the page's accessible mirror.
EM_JS(void, zk_mirror, (const char* json), { Module.zk.mirror(UTF8ToString(json)); });

// Hands a copied text to the browser's clipboard.
EM_JS(void, zk_copy, (const char* text), { Module.zk.copy(UTF8ToString(text)); });

namespace zk::web {

namespace {

using device::ControlKind;
using device::ControlState;

// What the page queues (web/zelkor-page.js, PageEvent).
enum class EventKind { None, Tap, Key, Text, Wheel, Scale, Paste, SecondTap };

struct PageEvent {
    EventKind kind = EventKind::None;
    int a = 0, b = 0, c = 0;
    std::string text;
};

PageEvent TakeEvent() {
    int fields[3] = {};
    char text[256] = {};
    PageEvent event;
    event.kind = static_cast<EventKind>(zk_take_event(fields, text, sizeof text));
    event.a = fields[0];
    event.b = fields[1];
    event.c = fields[2];
    event.text = text;
    return event;
}

void CopyToPage(std::u16string_view text) {
    zk_copy(unicode::Utf16ToUtf8(text).c_str());
}

bool OnScreen(POINT p) {
    return p.x >= 0 && p.y >= 0 && p.x < device::kScreenWidth && p.y < device::kScreenHeight;
}

void AppendJsonString(std::string& out, std::u16string_view text) {
    out += '"';
    for (char c : unicode::Utf16ToUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The active form as the page's mirror shows it: its title and its visible controls in order.
std::string DescribeActiveForm() {
    const HWND active = device::ActiveWindow();
    std::string json = "{\"title\":";
    AppendJsonString(json, active ? device::WindowTitle(active) : u"");
    json += ",\"controls\":[";
    bool first = true;
    for (const ControlState& control : device::Controls(active, device::Reading::Shown)) {
        if (!control.visible || control.kind == ControlKind::UpDown) continue;
        json += first ? "{" : ",{";
        first = false;
        json += "\"id\":" + std::to_string(control.id) + ",\"kind\":\"" +
                device::ControlKindName(control.kind) + "\",\"text\":";
        AppendJsonString(json, control.text);
        json += std::string(",\"readOnly\":") + (control.readOnly ? "true" : "false") +
                ",\"focused\":" + (control.focused ? "true" : "false") + "}";
    }
    return json + "]}";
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

class WebDisplay final : public device::Display {
  public:
    void WaitForInput() override;
    void Invalidate() override { dirty_ = true; }

  private:
    void Present();
    bool Carry(const PageEvent& event);
    bool Tap(POINT at, bool second);
    bool Wheel(POINT at, int notches);

    // Keys and typed text; a copy goes to the browser's clipboard, and a paste comes with the
    // page's paste event.
    device::KeyCarrier keys_{{CopyToPage, nullptr}};
    std::string mirrored_;
    std::vector<std::uint32_t> rgba_; // the frame as the canvas shows it: bytes R, G, B, A
    bool dirty_ = true;
};

void WebDisplay::WaitForInput() {
    for (;;) {
        if (keys_.FollowUp() || keys_.TypeNext()) return;
        if (dirty_) Present();
        PageEvent event = TakeEvent();
        if (event.kind == EventKind::None) {
            zk_wait_for_event();
            continue;
        }
        if (Carry(event)) return;
    }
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
    zk_present(rgba_.data(), frame.width, frame.height, changed.left, changed.top,
               changed.right - changed.left, changed.bottom - changed.top);
    std::string described = DescribeActiveForm();
    if (described != mirrored_) {
        mirrored_ = std::move(described);
        zk_mirror(mirrored_.c_str());
    }
}

// Carries out one event; gives whether it gave the core input.
bool WebDisplay::Carry(const PageEvent& event) {
    switch (event.kind) {
    case EventKind::Tap: return Tap({event.a, event.b}, false);
    case EventKind::SecondTap: return Tap({event.a, event.b}, true);
    case EventKind::Wheel: return Wheel({event.a, event.b}, event.c);
    case EventKind::Key:
        return keys_.Do(device::MapKey(device::KeyDisplay::Window, KeyPressOf(event.text, event.a),
                                       device::WindowKeyContext()));
    case EventKind::Text: keys_.Type(unicode::Utf8ToUtf16(event.text).value_or(u"")); return false;
    case EventKind::Scale:
        device::SetScale(event.a);
        dirty_ = true;
        return false;
    case EventKind::Paste:
        keys_.PasteText(unicode::Utf8ToUtf16(event.text).value_or(u""));
        return true;
    case EventKind::None: return false;
    }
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

// The wheel, as on the desktop: steps the spin selector under the pointer, moves the focused
// catalogue's selection.
bool WebDisplay::Wheel(POINT at, int notches) {
    if (notches == 0) return false;
    const bool next = notches > 0; // the page's wheel: positive is towards the user
    return device::WheelAt(at, next);
}

} // namespace

// 4. Running the program in the page ----------------------------------------------------------

int RunInPage(const std::function<int()>& runProgram) {
    WebDisplay display;
    device::SetDisplay(&display);
    const int code = runProgram();
    device::SetDisplay(nullptr);
    return code;
}

} // namespace zk::web
