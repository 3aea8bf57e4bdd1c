// The single-line edit control.
//
// Its state is the text, the selection (an anchor and a caret; equal when nothing is selected)
// and the first character shown, which follows the caret. Every change of the text sends EN_CHANGE
// to the parent before the message that caused it returns: a typed character, backspace, delete,
// WM_SETTEXT (also when the text is the same), EM_REPLACESEL, WM_CUT, WM_PASTE and WM_CLEAR. The
// text is changed and the caret placed first, then the parent is told.
//
// ES_NUMBER drops typed characters that are not the digits 0 to 9; text the program writes or
// the user pastes is taken as it is. ES_READONLY takes the focus and lets the user select and
// copy, but refuses typing, cutting, pasting, clearing and deleting (the program may still write).
// The user's input (typing, pasting, EM_REPLACESEL) stops at kTextLimit characters.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "controls/controls.h"
#include "core/core.h"
#include "core/paint.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "gdi/text.h"

namespace zk::controls {

namespace {

constexpr std::size_t kTextLimit = 30000;
constexpr int kPadding = 2; // pixels between the border and the text
// How many characters of text the moves of the caret not yet scrolled to may hold (see
// CaretMove) before the field measures them anyway.
constexpr std::size_t kUnscrolledLimit = 1024;

// Where the character boundaries of a text lie in a font (see gdi::CharacterEdges), kept until
// the text or the font changes: the caret is placed, the text scrolled and painted from them.
class MeasuredText {
  public:
    const std::vector<int>& EdgesOf(const gdi::Font& font, const std::u16string& text) {
        static const std::vector<int> kEmpty{0};
        if (text.empty()) return kEmpty; // no font needed
        if (edges_.empty() || text != text_ || font != font_) {
            edges_ = gdi::CharacterEdges(font, text);
            text_ = text;
            font_ = font;
        }
        return edges_;
    }

  private:
    gdi::Font font_;
    std::u16string text_;
    std::vector<int> edges_; // never empty once measured: it holds the width
};

// How a field looked when it last painted, but for its text: while that stays the same, the
// pixels outside the text's stretch are the same for any text.
struct FieldLook {
    COLORREF background = 0;
    COLORREF textColour = 0;
    RECT inside{}; // within the frame, client coordinates
    gdi::Font font;
    int firstVisible = 0;
    bool focused = false;

    bool operator==(const FieldLook& o) const {
        return background == o.background && textColour == o.textColour &&
               gdi::SameRect(inside, o.inside) && font == o.font &&
               firstVisible == o.firstVisible && focused == o.focused;
    }
};

// A move of the caret (or a change of the text) that the first visible character has not yet
// followed: the text and the caret then, and the room and the font the field had. Following one
// means measuring the text, which a run that paints nothing never needs otherwise (a script run,
// the terminal): the field notes its moves and follows them in order only when it paints or needs
// to know where its characters lie, with the same result as following each at once.
struct CaretMove {
    std::u16string text;
    int caret = 0;
    int room = 0;
    gdi::Font font;
};

struct EditState final : core::WindowData {
    std::u16string text;
    int anchor = 0;
    int caret = 0;
    int firstVisible = 0; // up to date once `unscrolled` is followed (FollowCaretMoves)
    std::vector<CaretMove> unscrolled;
    std::size_t unscrolledUnits = 0; // the length of their texts together
    MeasuredText measured;
    std::optional<FieldLook> paintedLook; // none until the field has painted
    RECT paintedInk{}; // the client pixels the text's glyphs may have changed at the last paint

    int SelStart() const { return std::min(anchor, caret); }
    int SelEnd() const { return std::max(anchor, caret); }
    int Length() const { return static_cast<int>(text.size()); }
};

EditState* StateOf(HWND hwnd) {
    return core::DataOf<EditState>(hwnd);
}

DWORD Style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

bool IsReadOnly(HWND hwnd) {
    return (Style(hwnd) & ES_READONLY) != 0;
}

void NoteCaretMove(HWND hwnd, EditState& e);

// Brings the caret into view, has the field painted again unless `repaint` is false (it shows
// what it showed), and tells the parent the text changed. The control may be gone when this
// returns.
void TextChanged(HWND hwnd, EditState& e, bool repaint = true) {
    NoteCaretMove(hwnd, e);
    if (repaint) core::InvalidateOwnDrawing(hwnd);
    core::NotifyParent(hwnd, EN_CHANGE);
}

// Sets an empty selection at pos (clamped to the text).
void PlaceCaret(EditState& e, int pos) {
    e.anchor = e.caret = std::clamp(pos, 0, e.Length());
}

// The first `room` units of `text`, one fewer when the cut would split a surrogate pair: a
// character is taken whole or not at all.
std::u16string_view CutAtCharacter(std::u16string_view text, std::size_t room) {
    if (room >= text.size()) return text;
    const bool splitsPair = room > 0 && text[room - 1] >= 0xD800 && text[room - 1] <= 0xDBFF &&
                            text[room] >= 0xDC00 && text[room] <= 0xDFFF;
    return text.substr(0, splitsPair ? room - 1 : room);
}

// Replaces the selection with `insert` (cut to the text limit when `limited`) and puts the caret
// after it. Gives whether the text changed.
bool ReplaceSelection(EditState& e, std::u16string_view insert, bool limited) {
    const int start = e.SelStart();
    const int end = e.SelEnd();
    if (limited) {
        // A text the program wrote past the limit may still be typed over, as long as the input
        // does not make it longer.
        const std::size_t limit = std::max(kTextLimit, e.text.size());
        const std::size_t room = limit - (e.text.size() - (end - start));
        insert = CutAtCharacter(insert, room);
    }
    if (start == end && insert.empty()) return false;
    e.text.replace(start, end - start, insert);
    PlaceCaret(e, start + static_cast<int>(insert.size()));
    return true;
}

// Selects the character before (or after) the caret when nothing is selected, then deletes the
// selection. Gives whether the text changed.
bool DeleteAtCaret(EditState& e, bool forward) {
    if (e.anchor == e.caret) {
        if (forward)
            e.caret = std::min(e.caret + 1, e.Length());
        else
            e.anchor = std::max(e.caret - 1, 0);
    }
    return ReplaceSelection(e, u"", false);
}

// A single-line paste takes the clipboard's first line.
std::u16string_view FirstLine(std::u16string_view text) {
    return text.substr(0, text.find_first_of(u"\r\n"));
}

void SetSelection(EditState& e, WPARAM start, LPARAM end) {
    const auto s = static_cast<int>(start);
    const auto n = static_cast<unsigned long long>(e.Length());
    if (s == -1) {
        e.anchor = e.caret; // -1 removes the selection and keeps the caret
        return;
    }
    const auto clamp = [n](unsigned long long v) { return static_cast<int>(std::min(v, n)); };
    e.anchor = clamp(static_cast<unsigned long long>(static_cast<unsigned>(s)));
    e.caret = end < 0 ? static_cast<int>(n) : clamp(static_cast<unsigned long long>(end));
    if (e.anchor > e.caret) std::swap(e.anchor, e.caret);
}

// The font the control draws its text in.
const gdi::Font& FontOf(HWND hwnd) {
    static const gdi::Font kNoFont;
    const gdi::Font* font = gdi::FontOf(core::WindowFont(hwnd));
    return font ? *font : kNoFont;
}

// Where each character boundary of the text lies, in pixels from its start, in the control's font.
const std::vector<int>& Edges(HWND hwnd, EditState& e) {
    return e.measured.EdgesOf(FontOf(hwnd), e.text);
}

// The width the text may take: the client area less the padding and the caret.
int Room(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return std::max(1, core::Width(client) - 2 * kPadding - 1);
}

// Where the text starts in client x, for the control's alignment.
int TextOrigin(HWND hwnd, const std::vector<int>& edges) {
    const int width = edges.back();
    const int room = Room(hwnd);
    if (width > room || (Style(hwnd) & (ES_CENTER | ES_RIGHT)) == 0) return kPadding;
    if (Style(hwnd) & ES_RIGHT) return kPadding + room - width;
    return kPadding + (room - width) / 2;
}

// Where the field shows each character boundary, with the text scrolled to its first visible
// character. Valid while the text, its scrolling and the field's size stay as they are.
class Placement {
  public:
    Placement(HWND hwnd, EditState& e)
        : edges_(Edges(hwnd, e)), shift_(TextOrigin(hwnd, edges_) - edges_[Index(e.firstVisible)]) {
    }

    // The client x of character boundary i.
    int X(int i) const { return shift_ + edges_[Index(i)]; }

  private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    const std::vector<int>& edges_;
    int shift_;
};

// Where the shown text starts, in client x: after the padding, unless the field centres or
// right-aligns a text that fits (which takes measuring it).
int ShownTextStart(HWND hwnd, EditState& e) {
    if ((Style(hwnd) & (ES_CENTER | ES_RIGHT)) == 0) return kPadding;
    return Placement(hwnd, e).X(e.firstVisible);
}

void FollowCaretMoves(EditState& e);

// The character boundary nearest to client x (beyond the text: its end).
int CharacterAt(HWND hwnd, EditState& e, int x) {
    FollowCaretMoves(e);
    const Placement at(hwnd, e);
    int best = 0;
    for (int i = 1; i <= e.Length(); ++i)
        if (std::abs(at.X(i) - x) < std::abs(at.X(best) - x)) best = i;
    return best;
}

// The first visible character after a move of the caret, from the one before: the caret stays
// inside the visible part of the text, and as much of the text before it shows as the field has
// room for. `edges` are the text's character boundaries.
int FirstVisibleAfter(int firstVisible, const std::vector<int>& edges, int caret, int room) {
    const int length = static_cast<int>(edges.size()) - 1;
    const auto at = [&](int i) { return edges[static_cast<std::size_t>(i)]; };
    firstVisible = std::min(std::clamp(firstVisible, 0, length), caret);
    while (firstVisible < caret && at(caret) - at(firstVisible) > room)
        ++firstVisible;
    while (firstVisible > 0 && at(length) - at(firstVisible - 1) <= room)
        --firstVisible;
    return firstVisible;
}

// Makes the first visible character follow the moves noted since it last did.
void FollowCaretMoves(EditState& e) {
    for (const CaretMove& move : e.unscrolled)
        e.firstVisible = FirstVisibleAfter(e.firstVisible, e.measured.EdgesOf(move.font, move.text),
                                           move.caret, move.room);
    e.unscrolled.clear();
    e.unscrolledUnits = 0;
}

// The first visible character is to follow the caret where it now is. A caret at the start shows
// the text from its start whatever came before, with nothing measured; other moves are noted, and
// followed at once only when the notes grow long.
void NoteCaretMove(HWND hwnd, EditState& e) {
    if (e.caret == 0) {
        e.firstVisible = 0;
        e.unscrolled.clear();
        e.unscrolledUnits = 0;
        return;
    }
    e.unscrolled.push_back({e.text, e.caret, Room(hwnd), FontOf(hwnd)});
    e.unscrolledUnits += e.text.size();
    if (e.unscrolledUnits > kUnscrolledLimit) FollowCaretMoves(e);
}

void OnChar(HWND hwnd, EditState& e, char16_t ch) {
    switch (ch) {
    case 0x03: SendMessageW(hwnd, WM_COPY, 0, 0); return;
    case 0x16: SendMessageW(hwnd, WM_PASTE, 0, 0); return;
    case 0x18: SendMessageW(hwnd, WM_CUT, 0, 0); return;
    default: break;
    }
    if (IsReadOnly(hwnd)) return;
    if (ch == 0x08) {
        if (DeleteAtCaret(e, false)) TextChanged(hwnd, e);
        return;
    }
    if (ch < 0x20 || ch == 0x7F) return; // other control characters type nothing
    // A character the field does not take: the handheld beeps, a display gives a sign of it.
    if ((Style(hwnd) & ES_NUMBER) && (ch < u'0' || ch > u'9')) return core::InputRefused(hwnd);
    if (ReplaceSelection(e, std::u16string_view(&ch, 1), true)) TextChanged(hwnd, e);
}

// Moves the caret (extending the selection while Shift is held).
void MoveCaret(EditState& e, int pos) {
    e.caret = std::clamp(pos, 0, e.Length());
    if (GetKeyState(VK_SHIFT) >= 0) e.anchor = e.caret;
}

void OnKeyDown(HWND hwnd, EditState& e, WPARAM vk) {
    switch (vk) {
    case VK_LEFT: MoveCaret(e, e.caret - 1); break;
    case VK_RIGHT: MoveCaret(e, e.caret + 1); break;
    case VK_HOME: MoveCaret(e, 0); break;
    case VK_END: MoveCaret(e, e.Length()); break;
    case VK_DELETE:
        if (!IsReadOnly(hwnd) && DeleteAtCaret(e, true)) TextChanged(hwnd, e);
        return;
    default: return;
    }
    NoteCaretMove(hwnd, e);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void OnTap(HWND hwnd, EditState& e, LPARAM point) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // Taking the focus sends WM_KILLFOCUS to the window that had it and WM_SETFOCUS here; either
    // may reach the program, which may destroy this field: `e` is then gone.
    if (StateOf(hwnd) != &e) return;
    PlaceCaret(e, CharacterAt(hwnd, e, static_cast<short>(LOWORD(point))));
    NoteCaretMove(hwnd, e);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A field shows its text from the first visible character; while it has the focus, its selection
// is highlighted, or the caret stands as a thin bar between two characters. A bordered field is
// grey while read-only or disabled; one without a border serves as a label and stays white. A
// disabled field's text is grey.
//
// When only the text changed since the field last painted (nothing else drew over it, and it
// looks the same otherwise), all but the old text's ink is already as a whole paint leaves it:
// only that is cleared before the new text is drawn. A focused field always paints whole, for
// its caret.
void Paint(HWND hwnd, EditState& e) {
    FollowCaretMoves(e);
    const bool mustPaintWhole = core::MustPaintWhole(hwnd);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool inactive = !enabled || IsReadOnly(hwnd);
    const bool bordered = (Style(hwnd) & WS_BORDER) != 0;
    const RECT r = FrameInside(hwnd);
    const FieldLook fieldLook{inactive && bordered ? look::kInactiveField : look::kWindow,
                              TextColour(enabled),
                              r,
                              gdi::FontOfDC(dc),
                              e.firstVisible,
                              GetFocus() == hwnd};
    // ps.fErase: the field's background was left to it, untouched.
    if (!mustPaintWhole && ps.fErase && !fieldLook.focused && e.paintedLook == fieldLook)
        gdi::FillSolid(dc, e.paintedInk, fieldLook.background);
    else
        PaintFrame(hwnd, dc, fieldLook.background);
    e.paintedLook = fieldLook;
    const std::u16string_view text(e.text);
    e.paintedInk = DrawLine(dc, text.substr(static_cast<std::size_t>(e.firstVisible)),
                            {std::max(ShownTextStart(hwnd, e), r.left), r.top, r.right, r.bottom},
                            DT_LEFT, fieldLook.textColour);
    if (fieldLook.focused) {
        const Placement at(hwnd, e);
        const auto x = [&](int i) { return std::max(at.X(i), r.left); };
        const int lineHeight = gdi::MetricsOf(gdi::FontOfDC(dc)).height;
        const int top = (r.top + r.bottom - lineHeight) / 2;
        const RECT line{r.left, std::max(top, r.top), r.right,
                        std::min<LONG>(top + lineHeight, r.bottom)};
        if (e.SelStart() == e.SelEnd()) {
            if (e.caret >= e.firstVisible)
                gdi::FillSolid(dc, {x(e.caret), line.top, x(e.caret) + 1, line.bottom},
                               look::kText);
        } else {
            const int start = std::max(e.SelStart(), e.firstVisible);
            const RECT selected{x(start), line.top, std::min<LONG>(x(e.SelEnd()), r.right),
                                line.bottom};
            gdi::FillSolid(dc, selected, look::kHighlight);
            DrawLine(dc, text.substr(static_cast<std::size_t>(start)), selected, DT_LEFT,
                     look::kHighlightText);
        }
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* w = core::Live(hwnd);
        auto state = std::make_unique<EditState>();
        state->text = w->text;
        w->data = std::move(state);
        return 0;
    }
    EditState* e = StateOf(hwnd);
    if (!e) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_SETTEXT: {
        std::u16string text = core::TextFrom(reinterpret_cast<LPCWSTR>(lParam));
        // The program writes every result at each change of an input, often with the text the
        // field already shows: with the caret already at the start, the field looks the same.
        const bool unchanged = text == e->text && e->anchor == 0 && e->caret == 0 &&
                               e->unscrolled.empty() && e->firstVisible == 0;
        e->text = std::move(text);
        PlaceCaret(*e, 0);
        TextChanged(hwnd, *e, !unchanged);
        return TRUE;
    }
    case WM_GETTEXT:
        return core::CopyText(e->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return e->Length();
    case EM_GETSEL: {
        if (auto* start = reinterpret_cast<DWORD*>(wParam))
            *start = static_cast<DWORD>(e->SelStart());
        if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = static_cast<DWORD>(e->SelEnd());
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min(e->SelStart(), 0xFFFF)),
                                             static_cast<WORD>(std::min(e->SelEnd(), 0xFFFF))));
    }
    case EM_SETSEL:
        SetSelection(*e, wParam, lParam);
        NoteCaretMove(hwnd, *e);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_REPLACESEL:
        if (ReplaceSelection(*e, core::TextFrom(reinterpret_cast<LPCWSTR>(lParam)), true)) {
            TextChanged(hwnd, *e);
        }
        return 0;
    case EM_SETREADONLY: {
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        SetWindowLongW(hwnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE); // a read-only field is grey
        return TRUE;
    }
    case WM_CHAR: OnChar(hwnd, *e, static_cast<char16_t>(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, *e, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnTap(hwnd, *e, lParam); return 0;
    case WM_COPY:
        if (e->SelStart() != e->SelEnd())
            core::Clipboard() = e->text.substr(e->SelStart(), e->SelEnd() - e->SelStart());
        return 0;
    case WM_CUT:
        if (IsReadOnly(hwnd) || e->SelStart() == e->SelEnd()) return 0;
        core::Clipboard() = e->text.substr(e->SelStart(), e->SelEnd() - e->SelStart());
        ReplaceSelection(*e, u"", false);
        TextChanged(hwnd, *e);
        return 0;
    case WM_CLEAR:
        if (!IsReadOnly(hwnd) && ReplaceSelection(*e, u"", false)) TextChanged(hwnd, *e);
        return 0;
    case WM_PASTE:
        if (!IsReadOnly(hwnd) && ReplaceSelection(*e, FirstLine(core::Clipboard()), true)) {
            TextChanged(hwnd, *e);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0; // the caret comes or goes
    case WM_PAINT: Paint(hwnd, *e); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace zk::controls
