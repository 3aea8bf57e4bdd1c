// What the terminal shows, in cells: the active window read from the core and laid out, with
// where each part stands, so that drawing and mouse clicks agree on it.
//
//   line 0             the title bar: the active window's title
//   lines 1 .. L-2     the form, in the middle of them (at most kReadableColumns wide)
//   line L-1           the menu bar: "F1 Close" on the left, "F2 Menu" on the right, a hint
//                      between them; the right key's pop-up opens above it
#pragma once

#include <map>
#include <string>
#include <vector>

#include "display/terminal/layout.h"

namespace zk::terminal {

// Below this the terminal only asks to be made larger.
inline constexpr int kMinimalColumns = 40;
inline constexpr int kMinimalLines = 16;
// A wider terminal lays the form out this wide, in its middle: the form's fields stretch with its
// width, and past this they would hold a number lost among blanks.
inline constexpr int kReadableColumns = 72;

struct SoftKey {
    std::u16string text;
    bool enabled = false;
    bool opensPopup = false;
};

struct Screen {
    int columns = 0;
    int lines = 0;
    bool tooSmall = false;
    bool fits = true; // every control placed whole and apart
    std::u16string title;
    std::vector<Widget> widgets; // cells in the terminal's lines and columns
    std::vector<SoftKey> softKeys;
    std::vector<std::u16string> popup; // the open pop-up's items; empty when none is open
    int popupIndex = 0;                // the pop-up's highlighted item
    bool inputPanel = false;

    const Widget* Focused() const;
    // The form's lines: below the title bar, above the menu bar.
    int FormTop() const { return 1; }
    int FormLines() const { return lines - 2; }
    int MenuBarLine() const { return lines - 1; }
};

// What the terminal keeps from one screen to the next.
struct ViewState {
    HWND window = nullptr;           // the active window the rest belongs to
    std::map<HWND, int> fieldScroll; // a field's first character shown
    std::map<HWND, int> rowScroll;   // a list view's first row shown
    bool popupOpen = false;
    int popupIndex = 0;
};

// Reads the active window and lays it out on a terminal of `columns` x `lines` cells; scrolls
// fields to their carets and list views to their selections.
Screen ReadScreen(ViewState& view, int columns, int lines);

// Builds the widgets of a window's controls, before layout.
std::vector<Widget> WidgetsOf(HWND window);

// Where the soft key `index` (0 left, 1 right) and the open pop-up stand.
CellRect SoftKeyCells(const Screen& screen, int index);
std::u16string SoftKeyLabel(const Screen& screen, int index); // "F1 Close"
CellRect PopupCells(const Screen& screen);                    // its frame included

// What a mouse click at a cell falls on.
struct Hit {
    enum class Kind {
        Nothing,
        Widget,       // index: a field's character position
        SpinPrevious, // a spin selector's arrows
        SpinNext,
        ListRow,      // index: the row
        SoftKey,      // index: 0 left, 1 right
        PopupItem,    // index: the item
        OutsidePopup, // anywhere else while the pop-up is open
    };
    Kind kind = Kind::Nothing;
    std::size_t widget = 0;
    int index = 0;
};
Hit HitTest(const Screen& screen, int line, int column);

} // namespace zk::terminal
