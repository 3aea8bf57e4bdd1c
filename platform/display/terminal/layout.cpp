#include "display/terminal/layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "unicode/unicode.h"

namespace zk::terminal {

namespace {

// One line of text on the handheld, in pixels: a control's first line is centred in its top
// this many pixels.
constexpr int kLinePixels = 20;
// Controls whose first lines lie this close (in pixels) share a row.
constexpr int kRowTolerancePixels = 8;
// A field is never narrower than this (its brackets and six characters), nor a list view's
// rows shorter than this many lines where it has more.
constexpr int kMinimalFieldWidth = 8;
constexpr int kMinimalVisibleRows = 3;
// A row of controls on the handheld (about 24 pixels) takes at most two lines: a line and a gap.
constexpr double kMostLinesPerPixel = 2.0 / 24.0;
// The cells around a text: "[ 5 ]", "< Volts >", a list row's mark and scroll sign.
constexpr int kButtonFrame = 4;
constexpr int kSpinFrame = 4;
constexpr int kRowsFrame = 4;
constexpr int kFieldFrame = 2;
constexpr int kArrowsWidth = 2;

bool IsBlank(char16_t ch) {
    return ch == u' ' || ch == u'\t';
}

std::u16string_view TrimEnd(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u16string_view TrimStart(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The code units of the first `cells` characters of a text.
std::size_t UnitsOfCells(std::u16string_view text, int cells) {
    std::size_t units = 0;
    for (int cell = 0; cell < cells && units < text.size(); ++cell) {
        ++units;
        if (units < text.size() && unicode::IsLowSurrogate(text[units])) ++units;
    }
    return units;
}

std::vector<std::u16string_view> Paragraphs(std::u16string_view text) {
    std::vector<std::u16string_view> paragraphs;
    for (;;) {
        const std::size_t end = text.find(u'\n');
        std::u16string_view paragraph = text.substr(0, end);
        if (!paragraph.empty() && paragraph.back() == u'\r') paragraph.remove_suffix(1);
        paragraphs.push_back(paragraph);
        if (end == std::u16string_view::npos) return paragraphs;
        text.remove_prefix(end + 1);
    }
}

// Appends the lines of one paragraph wrapped to `width`.
void WrapParagraph(std::u16string_view paragraph, int width, std::vector<std::u16string>& lines) {
    paragraph = TrimEnd(paragraph);
    if (TextWidth(paragraph) > width) paragraph = TrimStart(paragraph);
    do {
        if (TextWidth(paragraph) <= width) {
            lines.emplace_back(paragraph);
            return;
        }
        const std::size_t fits = UnitsOfCells(paragraph, width);
        // The last blank at which the line may break: the one just past the width counts too.
        std::size_t cut = paragraph.find_last_of(u" \t", fits);
        std::u16string_view line = paragraph.substr(0, cut);
        if (cut == std::u16string_view::npos || TrimEnd(line).empty()) {
            cut = fits;
            line = paragraph.substr(0, cut);
        }
        lines.emplace_back(TrimEnd(line));
        paragraph = TrimStart(paragraph.substr(cut));
    } while (!paragraph.empty());
}

int LongestLine(std::u16string_view text) {
    int longest = 0;
    for (std::u16string_view paragraph : Paragraphs(text))
        longest = std::max(longest, TextWidth(TrimEnd(paragraph)));
    return longest;
}

int LongestWord(std::u16string_view text) {
    int longest = 0;
    int word = 0;
    for (char16_t ch : text) {
        if (IsBlank(ch) || ch == u'\n' || ch == u'\r')
            word = 0;
        else if (!unicode::IsLowSurrogate(ch))
            longest = std::max(longest, ++word);
    }
    return longest;
}

int LongestEntry(const Widget& widget) {
    int longest = TextWidth(widget.text);
    for (const std::u16string& entry : widget.entries)
        longest = std::max(longest, TextWidth(entry));
    return longest;
}

// The cells across a label's text takes on one line per paragraph.
int LabelTextWidth(const Widget& widget) {
    return LongestLine(widget.text);
}

int Scaled(long pixels, int cells, long pixelSpan) {
    if (pixelSpan <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(pixels) * cells / pixelSpan));
}

// --- Widths --------------------------------------------------------------------------------

// What a widget may give up when its row is too wide, in three rounds: first a label's room
// beyond its text, then a field's or a list's room beyond its minimum, last a label's single
// line (it wraps).
int WidthFloor(const Widget& widget, int round, int current) {
    switch (widget.kind) {
    case WidgetKind::Label:
        if (round < 2) return std::min(current, LabelTextWidth(widget));
        return MinimalWidth(widget);
    case WidgetKind::Field:
    case WidgetKind::Rows: return round >= 1 ? MinimalWidth(widget) : current;
    default: return current;
    }
}

int DesiredWidth(const Widget& widget, int columns, long formWidth) {
    const int scaled = Scaled(widget.pixels.right - widget.pixels.left, columns, formWidth);
    switch (widget.kind) {
    case WidgetKind::Label: return std::max(LabelTextWidth(widget), scaled);
    case WidgetKind::Field:
    case WidgetKind::Rows: return std::max(MinimalWidth(widget), scaled);
    default: return MinimalWidth(widget);
    }
}

// --- One row ---------------------------------------------------------------------------------

struct Row {
    std::vector<std::size_t> members; // widget indices, left to right
    long topPixel = 0;
    int line = 0;
    int height = 0;
    int minimalHeight = 0;
};

// Columns from the wanted ones: pushed right past the one before, then pulled back left so
// that the last ends inside the form.
void PlaceAcross(std::vector<Widget>& widgets, const Row& row, const std::vector<int>& wanted,
                 int columns) {
    int next = 0;
    for (std::size_t i = 0; i < row.members.size(); ++i) {
        CellRect& cells = widgets[row.members[i]].cells;
        cells.column = std::max(wanted[i], next);
        next = cells.Right() + 1;
    }
    int limit = columns;
    for (std::size_t i = row.members.size(); i-- > 0;) {
        CellRect& cells = widgets[row.members[i]].cells;
        cells.column = std::min(cells.column, limit - cells.width);
        limit = cells.column - 1;
    }
}

int RowWidth(const std::vector<Widget>& widgets, const Row& row) {
    int width = static_cast<int>(row.members.size()) - 1; // one blank between neighbours
    for (std::size_t index : row.members)
        width += widgets[index].cells.width;
    return width;
}

// Narrows the row's widgets by `excess` cells in all, the one with the most to give first.
// Gives what could not be taken.
int Narrow(std::vector<Widget>& widgets, const Row& row, int excess) {
    for (int round = 0; round < 3 && excess > 0; ++round) {
        while (excess > 0) {
            std::size_t widest = row.members.size();
            int mostSlack = 0;
            for (std::size_t i = 0; i < row.members.size(); ++i) {
                const Widget& widget = widgets[row.members[i]];
                const int slack =
                    widget.cells.width - WidthFloor(widget, round, widget.cells.width);
                if (slack > mostSlack) {
                    mostSlack = slack;
                    widest = i;
                }
            }
            if (widest == row.members.size()) break;
            --widgets[row.members[widest]].cells.width;
            --excess;
        }
    }
    return excess;
}

bool FitAcross(std::vector<Widget>& widgets, const Row& row, const RECT& form, int columns) {
    const long formWidth = form.right - form.left;
    std::vector<int> wanted;
    for (std::size_t index : row.members) {
        Widget& widget = widgets[index];
        widget.cells.width = std::min(DesiredWidth(widget, columns, formWidth), columns);
        wanted.push_back(Scaled(widget.pixels.left - form.left, columns, formWidth));
    }
    const int left = Narrow(widgets, row, std::max(0, RowWidth(widgets, row) - columns));
    PlaceAcross(widgets, row, wanted, columns);
    return left == 0;
}

// The lines a widget takes once its width is known; a list view's rows may shrink to
// `minimal` when the form is short.
int HeightOf(Widget& widget, int& minimal) {
    switch (widget.kind) {
    case WidgetKind::Label:
        widget.lines = WrapText(widget.text, widget.cells.width);
        minimal = std::max(1, static_cast<int>(widget.lines.size()));
        return minimal;
    case WidgetKind::Rows: {
        const int rows = std::max(1, static_cast<int>(widget.entries.size()));
        minimal = std::min(rows, kMinimalVisibleRows);
        return rows;
    }
    default: minimal = 1; return 1;
    }
}

// --- Rows --------------------------------------------------------------------------------------

// Where a widget's first line of text stands, in pixels.
long FirstLinePixel(const Widget& widget) {
    return widget.pixels.top +
           std::min<long>(widget.pixels.bottom - widget.pixels.top, kLinePixels) / 2;
}

std::vector<Row> GroupIntoRows(const std::vector<Widget>& widgets) {
    std::vector<std::size_t> order(widgets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return FirstLinePixel(widgets[a]) < FirstLinePixel(widgets[b]);
    });
    std::vector<Row> rows;
    long rowPixel = 0;
    for (std::size_t index : order) {
        const long pixel = FirstLinePixel(widgets[index]);
        if (rows.empty() || pixel - rowPixel > kRowTolerancePixels) {
            rows.emplace_back();
            rows.back().topPixel = widgets[index].pixels.top;
            rowPixel = pixel;
        }
        rows.back().members.push_back(index);
        rows.back().topPixel = std::min<long>(rows.back().topPixel, widgets[index].pixels.top);
    }
    for (Row& row : rows)
        std::stable_sort(row.members.begin(), row.members.end(), [&](std::size_t a, std::size_t b) {
            return widgets[a].pixels.left < widgets[b].pixels.left;
        });
    return rows;
}

// Gives the list views' rows back until the rows fit `lines`, or none has more to give.
void ShortenRows(std::vector<Widget>& widgets, std::vector<Row>& rows, int excess) {
    for (Row& row : rows) {
        const int give = std::min(excess, row.height - row.minimalHeight);
        if (give <= 0) continue;
        row.height -= give;
        excess -= give;
        for (std::size_t index : row.members)
            if (widgets[index].kind == WidgetKind::Rows)
                widgets[index].cells.height = std::min(widgets[index].cells.height, row.height);
    }
}

// The lines from the form's top to a point `pixels` below it: the part of the form that holds
// controls spread over the lines there are, up to two lines for a row of controls.
int LinesDown(long pixels, long usedPixels, int lines) {
    const double linesPerPixel =
        std::min(static_cast<double>(lines) / static_cast<double>(std::max(usedPixels, 1L)),
                 kMostLinesPerPixel);
    return static_cast<int>(std::lround(static_cast<double>(pixels) * linesPerPixel));
}

bool FitDown(std::vector<Widget>& widgets, std::vector<Row>& rows, const RECT& form, int lines) {
    long usedPixels = 0;
    for (const Widget& widget : widgets)
        usedPixels = std::max<long>(usedPixels, widget.pixels.bottom - form.top);
    int total = 0;
    for (const Row& row : rows)
        total += row.height;
    if (total > lines) ShortenRows(widgets, rows, total - lines);

    int next = 0;
    for (Row& row : rows) {
        row.line = std::max(LinesDown(row.topPixel - form.top, usedPixels, lines), next);
        next = row.line + row.height;
    }
    int limit = lines;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        row->line = std::min(row->line, limit - row->height);
        limit = row->line;
    }
    const bool fits = rows.empty() || rows.front().line >= 0;
    for (Row& row : rows)
        for (std::size_t index : row.members)
            widgets[index].cells.line = row.line;
    return fits;
}

} // namespace

// --- Texts -------------------------------------------------------------------------------------

int TextWidth(std::u16string_view text) {
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char16_t ch) { return !unicode::IsLowSurrogate(ch); }));
}

std::vector<std::u16string> WrapText(std::u16string_view text, int width) {
    std::vector<std::u16string> lines;
    if (width <= 0) return lines;
    for (std::u16string_view paragraph : Paragraphs(text))
        WrapParagraph(paragraph, width, lines);
    return lines;
}

int MinimalWidth(const Widget& widget) {
    switch (widget.kind) {
    case WidgetKind::Label: return std::max(1, LongestWord(widget.text));
    case WidgetKind::Field: {
        // A result is shown whole; an input scrolls.
        const int text = widget.readOnly ? TextWidth(widget.text) + kFieldFrame : 0;
        return std::max(kMinimalFieldWidth, text);
    }
    case WidgetKind::Spin: return LongestEntry(widget) + kSpinFrame;
    case WidgetKind::Button: return TextWidth(widget.text) + kButtonFrame;
    case WidgetKind::Rows: return LongestEntry(widget) + kRowsFrame;
    case WidgetKind::Arrows: return kArrowsWidth;
    }
    return 1;
}

// --- The layout -------------------------------------------------------------------------------

bool LayOut(std::vector<Widget>& widgets, const RECT& form, int columns, int lines) {
    std::vector<Row> rows = GroupIntoRows(widgets);
    bool fits = true;
    for (Row& row : rows) {
        fits = FitAcross(widgets, row, form, columns) && fits;
        row.height = 0;
        row.minimalHeight = 0;
        for (std::size_t index : row.members) {
            int minimal = 1;
            Widget& widget = widgets[index];
            widget.cells.height = HeightOf(widget, minimal);
            row.height = std::max(row.height, widget.cells.height);
            row.minimalHeight = std::max(row.minimalHeight, minimal);
        }
    }
    return FitDown(widgets, rows, form, lines) && fits;
}

} // namespace zk::terminal
