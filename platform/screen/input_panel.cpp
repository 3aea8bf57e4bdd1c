// The input panel's keyboard: its layout as a table of rows, its drawing, and what a tap on a key
// sends. Keys are 20 pixels square (Shift and space wider), in four rows that step in by half a
// key like a typewriter's.
#include "screen/input_panel.h"

#include <optional>
#include <string_view>
#include <utility>

#include "core/core.h"
#include "core/run_state.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "shell/shell.h"

namespace zk::screen {

namespace {

constexpr int kKeySize = 20;

// One row: where it starts, then its keys; "\b" is backspace, "\x0E" Shift, " " the space bar.
struct Row {
    int indent;
    std::u16string_view keys;
};
constexpr Row kRows[] = {
    {0, u"1234567890-\b"},
    {10, u"qwertyuiop."},
    {20, u"asdfghjkl,"},
    {0, u"\x0Ezxcvbnm "},
};
constexpr int kShiftWidth = 30;
constexpr int kSpaceWidth = 70;

bool shiftLatched = false;

void ResetPanel() {
    shiftLatched = false;
}

[[maybe_unused]] const bool panelResetRegistered = core::AddRunStateReset(ResetPanel);

// The menu item that the panel's "." runs where the form's menu has it.
constexpr char16_t kDecimalPointItem[] = u"Decimal Point";

void Type(char16_t character) {
    core::PostInput(core::input::Character{character});
}

void PressBackspace() {
    core::PostInput(core::input::Key{VK_BACK, true});
    core::PostInput(core::input::Key{VK_BACK, false});
}

std::vector<PanelKey> MakeKeys() {
    std::vector<PanelKey> keys;
    int top = 0;
    for (const Row& row : kRows) {
        int left = row.indent;
        for (char16_t c : row.keys) {
            PanelKey key;
            int width = kKeySize;
            if (c == u'\b') {
                key.kind = PanelKey::Kind::Backspace;
            } else if (c == u'\x0E') {
                key.kind = PanelKey::Kind::Shift;
                width = kShiftWidth;
            } else {
                key.character = c;
                if (c == u' ') width = kSpaceWidth;
            }
            key.rect = {left, top, left + width, top + kKeySize};
            keys.push_back(key);
            left += width;
        }
        top += kKeySize;
    }
    return keys;
}

char16_t Shifted(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Tells the display that the panel looks different (the core knows nothing of the latch).
void PanelChanged() {
    if (core::Display* display = core::CurrentDisplay()) display->Invalidate();
}

void DrawKeyFace(HDC dc, RECT r, bool latched) {
    const RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    gdi::FillSolid(dc, face, latched ? look::kKeyLatched : look::kKey);
    gdi::DrawFrame(dc, face, look::kKeyBorder);
}

// Backspace: a left arrow with a shaft.
void DrawBackspace(HDC dc, RECT r) {
    const int middle = (r.top + r.bottom) / 2;
    RECT head{r.left + 4, middle - 4, r.left + 9, middle + 5};
    gdi::FillArrow(dc, head, gdi::ArrowDirection::Left, 4, look::kText);
    gdi::FillSolid(dc, {r.left + 8, middle, r.right - 5, middle + 1}, look::kText);
}

// Shift: an upward arrow with a stem.
void DrawShift(HDC dc, RECT r) {
    const int centre = (r.left + r.right) / 2;
    RECT head{centre - 4, r.top + 4, centre + 5, r.top + 9};
    gdi::FillArrow(dc, head, gdi::ArrowDirection::Up, 4, look::kText);
    gdi::FillSolid(dc, {centre - 1, r.top + 8, centre + 2, r.bottom - 5}, look::kText);
}

// "." in a form whose menu offers "Decimal Point" runs that command, as the keyboard's "." does:
// the form's number-only fields would drop the character, silently making 4.7 into 47. Elsewhere
// it types the character.
void TypeDecimalPoint() {
    if (!shell::PopupItemCommand(core::UserActiveWindow(), kDecimalPointItem)) return Type(u'.');
    core::PostInput(core::input::DecimalPointKey{});
}

// What a character key sends, Shift applied.
void TypeKey(char16_t character) {
    if (character == u'.') return TypeDecimalPoint();
    Type(shiftLatched ? Shifted(character) : character);
}

} // namespace

const std::vector<PanelKey>& PanelKeys() {
    static const std::vector<PanelKey> keys = MakeKeys();
    return keys;
}

const PanelKey* PanelKeyAt(POINT p) {
    for (const PanelKey& key : PanelKeys())
        if (core::Contains(key.rect, p)) return &key;
    return nullptr;
}

void DrawInputPanel(HDC dc) {
    const RECT panel{0, 0, look::kScreenWidth, kInputPanelHeight};
    gdi::FillSolid(dc, panel, look::kPanel);
    gdi::FillSolid(dc, {0, 0, look::kScreenWidth, 1}, look::kFaceShadow);
    for (const PanelKey& key : PanelKeys()) {
        const bool latched = key.kind == PanelKey::Kind::Shift && shiftLatched;
        DrawKeyFace(dc, key.rect, latched);
        switch (key.kind) {
        case PanelKey::Kind::Backspace: DrawBackspace(dc, key.rect); break;
        case PanelKey::Kind::Shift: DrawShift(dc, key.rect); break;
        case PanelKey::Kind::Character: {
            const char16_t shown = shiftLatched ? Shifted(key.character) : key.character;
            RECT r = key.rect;
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, look::kText);
            DrawTextW(dc, &shown, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            break;
        }
        }
    }
}

bool InputPanelRaised() {
    ZkWindow* w = core::Live(core::UserActiveWindow());
    return w && w->sipUp;
}

bool InputPanelShifted() {
    return shiftLatched;
}

void TapInputPanel(POINT p) {
    const PanelKey* key = PanelKeyAt(p);
    if (!key) return;
    switch (key->kind) {
    case PanelKey::Kind::Backspace: PressBackspace(); return;
    case PanelKey::Kind::Shift:
        shiftLatched = !shiftLatched;
        PanelChanged();
        return;
    case PanelKey::Kind::Character:
        TypeKey(key->character);
        if (shiftLatched) {
            shiftLatched = false;
            PanelChanged();
        }
        return;
    }
}

} // namespace zk::screen
