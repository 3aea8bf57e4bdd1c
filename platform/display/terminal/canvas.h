// The terminal's picture of a screen: a grid of characters, each with the role it plays, and
// where the cursor stands. Painting is free of any terminal library, so that what the user sees
// can be checked without a terminal; the display turns roles into the terminal's attributes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/terminal/screen.h"

namespace zk::terminal {

enum class Role : std::uint8_t {
    Plain,
    TitleBar,
    MenuBar,
    SoftKey,
    SoftKeyDisabled,
    Hint,
    Disabled,
    Label,
    Field,        // an input's text area
    FieldFocused, // the focused input's text area
    Result,       // a read-only field's text area
    Selected,     // selected text in the focused field
    Frame,        // a field's brackets, a spin selector's arrows, a button's frame
    FrameFocused,
    Focused, // a focused spin selector's entry or button
    Row,
    RowSelected,         // the selected row of the focused list view
    RowSelectedInactive, // the selected row when the list view has not the focus
    Popup,
    PopupSelected,
    Warning, // the request to enlarge the terminal
};

// The characters that may not exist in every terminal, with plain ASCII stand-ins.
struct Glyphs {
    char32_t spinPrevious, spinNext; // a spin selector's arrows
    char32_t rowMark;                // before the selected row
    char32_t moreAbove, moreBelow;   // a list view that scrolls
    char32_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
    const char16_t* upDown;      // the arrow keys, in hints
    const char16_t* upDownBrief; // the same in brief hints
};
extern const Glyphs kUnicodeGlyphs;
extern const Glyphs kAsciiGlyphs;

struct Cell {
    char32_t ch = U' ';
    Role role = Role::Plain;
};

class Canvas {
  public:
    Canvas(int columns, int lines);

    int Columns() const { return columns_; }
    int Lines() const { return lines_; }
    const Cell& At(int line, int column) const;
    // Writes a text from a cell on, cut at the right edge; gives the column after it.
    int Put(int line, int column, std::u16string_view text, Role role);
    int Put(int line, int column, char32_t ch, Role role);
    void Fill(int line, int column, int width, Role role);
    // The characters of one line, from `column`, `width` cells (to the end when negative).
    std::u16string Text(int line, int column = 0, int width = -1) const;

    std::optional<std::pair<int, int>> cursor; // line, column

  private:
    int columns_;
    int lines_;
    std::vector<Cell> cells_;
};

Canvas Paint(const Screen& screen, const Glyphs& glyphs);

} // namespace zk::terminal
