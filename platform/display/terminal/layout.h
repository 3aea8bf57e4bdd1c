// The terminal's layout: the controls of a form, placed on the handheld's 240 x 320 pixel screen,
// become rectangles of character cells.
//
// Scaling the pixel rectangles to cells would make controls overlap or cut their texts, since a
// cell is far coarser than a pixel and a text needs a cell per character. So the layout keeps the
// form's shape instead of its sizes:
// - Rows: controls whose first text line stands at about the same height on the handheld share a
//   row of cells. Rows keep their order and, where the terminal has the room, their height on the
//   screen in proportion; otherwise they close up.
// - Columns: within a row, controls keep their order and, where there is room, their place in
//   proportion; each gets at least the width its text needs. A control that would run into the
//   one before it is shifted right; a row too wide for the terminal is pulled back to the left,
//   then its fields narrow (their text scrolls), then its labels wrap at blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace zk::terminal {

enum class WidgetKind {
    Label,  // static text, or a read-only edit without a border that serves as one
    Field,  // an edit control: "[text    ]"
    Spin,   // a one-line list with its arrows: "< Volts >"
    Button, // "[ 5 ]"
    Rows,   // a list view: one line per row
    Arrows, // an up-down control with no list to step: "<>"
};

enum class Align { Left, Centre, Right };

struct CellRect {
    int line = 0;
    int column = 0;
    int width = 0;
    int height = 0;

    int Right() const { return column + width; } // one past the last column
    int Bottom() const { return line + height; } // one past the last line
    bool Contains(int atLine, int atColumn) const {
        return atLine >= line && atLine < Bottom() && atColumn >= column && atColumn < Right();
    }
    bool Overlaps(const CellRect& other) const {
        return line < other.Bottom() && other.line < Bottom() && column < other.Right() &&
               other.column < Right();
    }
};

// One thing shown in the form, read from a control (a spin selector: from its list and its
// arrows), and where the layout puts it.
struct Widget {
    WidgetKind kind = WidgetKind::Label;
    HWND hwnd = nullptr;
    HWND arrows = nullptr; // a spin selector's up-down control (nullptr: a list without arrows)
    int id = 0;
    RECT pixels{};                       // on the handheld's screen
    std::u16string text;                 // a list's: its selected entry's
    std::vector<std::u16string> entries; // lists
    int selection = -1;                  // lists
    Align align = Align::Left;
    bool enabled = true;
    bool focused = false;       // the control, or a spin selector's list or arrows, has the focus
    bool arrowsFocused = false; // a spin selector's focus is on its arrows
    bool readOnly = false;
    int selStart = 0; // edits: the selection (the caret when equal)
    int selEnd = 0;

    // Set by the layout.
    CellRect cells;
    std::vector<std::u16string> lines; // a label's text as shown, wrapped to its width
    // Set for the screen: the first character (fields) or row (lists) shown.
    int scroll = 0;
};

// Cells a text takes: one per character (a surrogate pair is one character).
int TextWidth(std::u16string_view text);

// The lines of a text shown `width` cells wide: a line break starts a new line, blanks at the
// end of a line are dropped, and a line too long breaks at its last blank that fits (a word
// longer than the width is cut). A line that fits keeps its leading blanks.
std::vector<std::u16string> WrapText(std::u16string_view text, int width);

// The fewest cells across that show the widget's text whole (a label: its longest word).
int MinimalWidth(const Widget& widget);

// Places every widget in a form of `columns` x `lines` cells onto which the pixel rectangle
// `form` is mapped; a spin selector's cells hold its arrows. Gives false when they cannot all be
// placed whole and apart (the terminal is too small for this form).
bool LayOut(std::vector<Widget>& widgets, const RECT& form, int columns, int lines);

} // namespace zk::terminal
