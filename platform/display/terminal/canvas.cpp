/*
 * Paints a Screen onto a Canvas: a grid of cells, each holding one character and its Role, plus an
 * optional cursor position. Paint sizes the canvas to the screen and draws in layers: the title
 * bar, then each widget in order, then the menu bar with its soft keys and hint, then the pop-up.
 * Each later layer overwrites the cells of the earlier ones. Every drawing goes through
 * Canvas::Put, which drops cells outside the grid, so the painters may write past the edges.
 * Glyphs chooses the Unicode or the ASCII characters used for arrows, marks, frame lines and the
 * names of the arrow keys.
 */
#include "display/terminal/canvas.h"

#include <algorithm>

#include "unicode/unicode.h"

namespace zk::terminal {

// Fields are given in the order Glyphs declares them: the spin arrows, the row mark, the scroll
// signs, the frame lines and corners, then the full and brief names of the arrow keys.
const Glyphs kUnicodeGlyphs{U'‹', U'›', U'▸', U'▲', U'▼',  U'─', U'│',
                            U'┌', U'┐', U'└', U'┘', u"↑↓", u"↑↓"};
const Glyphs kAsciiGlyphs{U'<', U'>', U'>', U'^', U'v',       U'-', U'|',
                          U'+', U'+', U'+', U'+', u"Up/Down", u"^v"};

namespace {

constexpr std::u16string_view kEnlarge = u"Please make the terminal larger: 40 x 16 at least";

// --- Parts of the screen -------------------------------------------------------------------

void PaintTooSmall(const Screen& screen, Canvas& canvas) {
    int line = 0;
    // The request is wrapped to the screen's width; line advances only when a line is placed, and
    // lines below the bottom are dropped.
    for (const std::u16string& text : WrapText(kEnlarge, screen.columns))
        if (line < screen.lines) canvas.Put(line++, 0, text, Role::Warning);
}

void PaintTitleBar(const Screen& screen, Canvas& canvas) {
    canvas.Fill(0, 0, screen.columns, Role::TitleBar);
    canvas.Put(0, 1, screen.title, Role::TitleBar);
}

int AlignedOffset(Align align, int width, int textWidth) {
    switch (align) {
    case Align::Left: return 0;
    // Centre halves the spare width, rounding down: a width of 10 and a text of 5 give an offset
    // of 2. Spare width below zero gives 0, so a text that is too long starts at the widget's
    // left.
    case Align::Centre: return std::max(0, (width - textWidth) / 2);
    case Align::Right: return std::max(0, width - textWidth);
    }
    return 0;
}

void PaintLabel(const Widget& label, Canvas& canvas) {
    const Role role = label.enabled ? Role::Label : Role::Disabled;
    int line = label.cells.line;
    for (const std::u16string& text : label.lines) {
        // Each line of a label is aligned on its own, within the label's width.
        const int offset = AlignedOffset(label.align, label.cells.width, TextWidth(text));
        canvas.Put(line++, label.cells.column + offset, text, role);
    }
}

Role FieldRole(const Widget& field) {
    if (!field.enabled) return Role::Disabled;
    if (field.readOnly) return Role::Result;
    return field.focused ? Role::FieldFocused : Role::Field;
}

Role FrameRole(const Widget& widget) {
    if (!widget.enabled) return Role::Disabled;
    return widget.focused ? Role::FrameFocused : Role::Frame;
}

// "[text    ]": the text from its scroll position, the selection marked, the cursor at the
// caret when focused.
void PaintField(const Widget& field, Canvas& canvas) {
    const CellRect& at = field.cells;
    // The text area excludes the two brackets; a width below 2 gives an empty area.
    const int inside = std::max(0, at.width - 2);
    // The scroll is clamped to the text's length so that substr cannot be asked to start past the
    // end.
    const auto scroll = static_cast<std::size_t>(std::min<int>(field.scroll, field.text.size()));
    canvas.Put(at.line, at.column, U'[', FrameRole(field));
    canvas.Fill(at.line, at.column + 1, inside, FieldRole(field));
    const std::u16string shown = field.text.substr(scroll, static_cast<std::size_t>(inside));
    canvas.Put(at.line, at.column + 1, shown, FieldRole(field));
    canvas.Put(at.line, at.Right() - 1, U']', FrameRole(field));
    if (!field.focused) return;
    // The selection is clipped to the visible span. For example, with selStart 2, selEnd 9, scroll
    // 4 and inside 3, first is 4 and last is 7, so positions 4 to 6 are drawn in the first three
    // cells of the area.
    const int first = std::max(std::min(field.selStart, field.selEnd), field.scroll);
    const int last = std::min(std::max(field.selStart, field.selEnd), field.scroll + inside);
    for (int position = first; position < last; ++position)
        canvas.Put(at.line, at.column + 1 + position - field.scroll,
                   field.text[static_cast<std::size_t>(position)], Role::Selected);
    // The caret is at selEnd, clamped into the text, and placed relative to the scroll position.
    const int caret = std::clamp<int>(field.selEnd, 0, field.text.size());
    canvas.cursor = {at.line, at.column + 1 + caret - field.scroll};
}

// "< Volts  >": the arrows at the ends, the selected entry between them.
void PaintSpin(const Widget& spin, const Glyphs& glyphs, Canvas& canvas) {
    const CellRect& at = spin.cells;
    Role entry = spin.focused ? Role::Focused : Role::Label;
    // A disabled spin is drawn as disabled even when it has the focus.
    if (!spin.enabled) entry = Role::Disabled;
    // Without arrows, blanks take their cells, so both ends still carry the frame's role.
    canvas.Put(at.line, at.column, spin.arrows ? glyphs.spinPrevious : U' ', FrameRole(spin));
    canvas.Fill(at.line, at.column + 1, at.width - 2, entry);
    // The entry starts two cells in, leaving a blank after the left arrow.
    canvas.Put(at.line, at.column + 2, spin.text, entry);
    canvas.Put(at.line, at.Right() - 1, spin.arrows ? glyphs.spinNext : U' ', FrameRole(spin));
}

// "[ 5 ]"
void PaintButton(const Widget& button, Canvas& canvas) {
    const CellRect& at = button.cells;
    Role role = button.focused ? Role::Focused : Role::Frame;
    if (!button.enabled) role = Role::Disabled;
    canvas.Fill(at.line, at.column, at.width, role);
    canvas.Put(at.line, at.column, U'[', role);
    // The text is centred across the whole width, brackets included, after the fill has set every
    // cell's role.
    const int offset = AlignedOffset(Align::Centre, at.width, TextWidth(button.text));
    canvas.Put(at.line, at.column + offset, button.text, role);
    canvas.Put(at.line, at.Right() - 1, U']', role);
}

Role RowRole(const Widget& rows, int row) {
    // An unselected row shows whether the list is enabled; the selected row shows only whether the
    // list has the focus.
    if (row != rows.selection) return rows.enabled ? Role::Row : Role::Disabled;
    return rows.focused ? Role::RowSelected : Role::RowSelectedInactive;
}

// One line per row from the scroll position; the selected row marked, and signs where more
// rows lie above or below.
void PaintRows(const Widget& rows, const Glyphs& glyphs, Canvas& canvas) {
    const CellRect& at = rows.cells;
    const int count = static_cast<int>(rows.entries.size());
    for (int i = 0; i < at.height; ++i) {
        const int row = rows.scroll + i;
        const int line = at.line + i;
        // Lines past the last entry are left as they are.
        if (row >= count) continue;
        const Role role = RowRole(rows, row);
        canvas.Fill(line, at.column, at.width, role);
        if (row == rows.selection) canvas.Put(line, at.column, glyphs.rowMark, role);
        canvas.Put(line, at.column + 2, rows.entries[static_cast<std::size_t>(row)], role);
    }
    // The scroll signs overwrite the last cell of the first line and of the last line. For
    // example, with scroll 2, height 5 and 10 entries, 7 < 10, so the sign for more below appears.
    if (rows.scroll > 0) canvas.Put(at.line, at.Right() - 1, glyphs.moreAbove, Role::Frame);
    if (rows.scroll + at.height < count)
        canvas.Put(at.Bottom() - 1, at.Right() - 1, glyphs.moreBelow, Role::Frame);
}

void PaintWidget(const Widget& widget, const Glyphs& glyphs, Canvas& canvas) {
    switch (widget.kind) {
    case WidgetKind::Label: PaintLabel(widget, canvas); break;
    case WidgetKind::Field: PaintField(widget, canvas); break;
    case WidgetKind::Spin: PaintSpin(widget, glyphs, canvas); break;
    case WidgetKind::Button: PaintButton(widget, canvas); break;
    case WidgetKind::Rows: PaintRows(widget, glyphs, canvas); break;
    case WidgetKind::Arrows: {
        const Role role = FrameRole(widget);
        // Two cells: the previous arrow, then the next arrow just after it.
        canvas.Put(widget.cells.line, widget.cells.column, glyphs.spinPrevious, role);
        canvas.Put(widget.cells.line, widget.cells.column + 1, glyphs.spinNext, role);
        break;
    }
    }
}

// What the keys do here, shown between the soft keys: in full where there is room, else the
// brief form that a terminal of the smallest width has room for.
struct Hint {
    std::u16string full;
    std::u16string brief;
};

Hint HintOf(const Screen& screen, const Glyphs& glyphs) {
    const std::u16string upDown = glyphs.upDown;
    const std::u16string upDownBrief = glyphs.upDownBrief;
    // The pop-up is checked first, because while it is open it takes the keys.
    if (!screen.popup.empty())
        return {upDown + u" choose  Enter take  Esc close", upDownBrief + u" Enter  Esc close"};
    const Widget* focus = screen.Focused();
    // A focused list view with a second soft key pairs Enter with that key's text in the hint.
    if (focus && focus->kind == WidgetKind::Rows && screen.softKeys.size() > 1)
        return {upDown + u" choose  Enter " + screen.softKeys[1].text,
                upDownBrief + u" Enter " + screen.softKeys[1].text};
    if (screen.inputPanel) return {u"Tab next  . point  Esc back", u"Tab next  Esc back"};
    // An empty hint is skipped below, so no hint is shown.
    return {};
}

void PaintMenuBar(const Screen& screen, const Glyphs& glyphs, Canvas& canvas) {
    const int line = screen.MenuBarLine();
    canvas.Fill(line, 0, screen.columns, Role::MenuBar);
    int left = 0;
    int right = screen.columns;
    // At most two soft keys are drawn. left ends up at the right edge of the first, and right at
    // the left edge of the second, bounding the space for the hint.
    for (int index = 0; index < static_cast<int>(screen.softKeys.size()) && index < 2; ++index) {
        const CellRect at = SoftKeyCells(screen, index);
        const bool enabled = screen.softKeys[static_cast<std::size_t>(index)].enabled;
        const Role role = enabled ? Role::SoftKey : Role::SoftKeyDisabled;
        canvas.Fill(line, at.column, at.width, role);
        canvas.Put(line, at.column + 1, SoftKeyLabel(screen, index), role);
        if (index == 0) left = at.Right();
        if (index == 1) right = at.column;
    }
    const Hint hints = HintOf(screen, glyphs);
    // The room between the keys, less one blank cell on each side. For example, with the first key
    // ending at 10 and the second starting at 30, room is 18: a full hint 24 wide is skipped, and
    // a brief one 16 wide is placed at column 12.
    const int room = right - left - 2;
    // The full form is tried first, then the brief one; when neither fits, no hint is drawn.
    for (const std::u16string& hint : {hints.full, hints.brief}) {
        if (hint.empty() || TextWidth(hint) > room) continue;
        canvas.Put(line, left + 1 + (room - TextWidth(hint)) / 2, hint, Role::Hint);
        return;
    }
}

void PaintPopup(const Screen& screen, const Glyphs& glyphs, Canvas& canvas) {
    if (screen.popup.empty()) return;
    // The cursor a focused field placed must not show through the pop-up.
    canvas.cursor.reset(); // the pop-up has the keys
    const CellRect box = PopupCells(screen);
    const int inner = box.width - 2;
    for (int line = box.line; line < box.Bottom(); ++line) {
        const bool top = line == box.line;
        const bool bottom = line == box.Bottom() - 1;
        if (top || bottom) {
            canvas.Put(line, box.column, top ? glyphs.topLeft : glyphs.bottomLeft, Role::Popup);
            for (int column = box.column + 1; column < box.Right() - 1; ++column)
                canvas.Put(line, column, glyphs.horizontal, Role::Popup);
            canvas.Put(line, box.Right() - 1, top ? glyphs.topRight : glyphs.bottomRight,
                       Role::Popup);
            continue;
        }
        // The first and last lines are the border, so the lines in between map to items from 0;
        // the item equal to popupIndex is drawn as selected.
        const int item = line - box.line - 1;
        const Role role = item == screen.popupIndex ? Role::PopupSelected : Role::Popup;
        canvas.Put(line, box.column, glyphs.vertical, Role::Popup);
        canvas.Fill(line, box.column + 1, inner, role);
        canvas.Put(line, box.column + 2, screen.popup[static_cast<std::size_t>(item)], role);
        canvas.Put(line, box.Right() - 1, glyphs.vertical, Role::Popup);
    }
}

} // namespace

// --- The canvas ------------------------------------------------------------------------------

Canvas::Canvas(int columns, int lines)
    : columns_(std::max(0, columns)), lines_(std::max(0, lines)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(lines_)) {}

// Expects line and column inside the canvas; unlike Put, it does not check them.
const Cell& Canvas::At(int line, int column) const {
    return cells_[static_cast<std::size_t>(line) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column)];
}

int Canvas::Put(int line, int column, char32_t ch, Role role) {
    // Cells outside the grid are dropped without a sound, which lets painters write past any edge.
    if (line >= 0 && line < lines_ && column >= 0 && column < columns_)
        cells_[static_cast<std::size_t>(line) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column)] = {ch, role};
    // The next column is given even when nothing was drawn, so the text that follows keeps its
    // place.
    return column + 1;
}

int Canvas::Put(int line, int column, std::u16string_view text, Role role) {
    for (std::size_t i = 0; i < text.size();) {
        const auto [ch, units] = unicode::CodePointAt(text, i);
        // Each code point takes one cell, a surrogate pair included; a tab becomes a single blank.
        column = Put(line, column, ch == U'\t' ? U' ' : ch, role);
        i += units;
    }
    return column;
}

void Canvas::Fill(int line, int column, int width, Role role) {
    for (int i = 0; i < width; ++i)
        Put(line, column + i, U' ', role);
}

std::u16string Canvas::Text(int line, int column, int width) const {
    std::u16string text;
    // For example, a 40-column canvas asked for Text(2, 35, 10) stops at column 40 and gives 5
    // characters; a negative column starts at 0.
    const int end = width < 0 ? columns_ : std::min(columns_, column + width);
    for (int at = std::max(0, column); at < end; ++at) {
        unicode::AppendUtf16(text, At(line, at).ch);
    }
    return text;
}

Canvas Paint(const Screen& screen, const Glyphs& glyphs) {
    Canvas canvas(screen.columns, screen.lines);
    // A screen that is too small shows only the request to enlarge the terminal.
    if (screen.tooSmall) {
        PaintTooSmall(screen, canvas);
        return canvas;
    }
    PaintTitleBar(screen, canvas);
    // The order matters: the pop-up comes last, so it covers the widgets and clears the cursor a
    // field set.
    for (const Widget& widget : screen.widgets)
        PaintWidget(widget, glyphs, canvas);
    PaintMenuBar(screen, glyphs, canvas);
    PaintPopup(screen, glyphs, canvas);
    return canvas;
}

} // namespace zk::terminal
