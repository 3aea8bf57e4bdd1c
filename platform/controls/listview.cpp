// The list view ("SysListView32") in report view with single selection: rows of one text and
// one small image, a column set (only the first column is shown), a background colour.
//
// A tap on a row selects it and makes it the selection mark (the row most recently selected); a
// tap below the last row removes the selection and keeps the mark. When the rows do not all fit,
// a scroll bar stands at the right: a tap on it above or below its thumb shows the page of rows
// before or after, and selects nothing. When the first column is wider than the room for it, a
// scroll bar along the bottom does the same sideways, and Left and Right scroll by a step. A
// double tap selects as a tap does, and nothing more. The keys move the selection as every list
// does: Up and Down by a row, Page Up and Page Down by the rows in view, Home and End to the first
// and last row, and a typed character to the next row whose text begins with it (wrapping round
// to the top); each only selects, as a tap does, and tells the parent nothing. Taps then
// tell the parent NM_CLICK or NM_DBLCLK (WM_NOTIFY, after the selection changed). Painting first
// asks the parent with NM_CUSTOMDRAW at the pre-paint stage; unless the parent answers
// CDRF_SKIPDEFAULT (through DWL_MSGRESULT for a dialog) the list draws itself. A finger's drag,
// which the display tells from the stylus, pulls the rows along (kListViewFollow).
#include <algorithm>
#include <iterator>
#include <utility>

#include "controls/controls.h"
#include "controls/imagelist.h"
#include "core/core.h"
#include "gdi/gdi.h"
#include "gdi/look.h"

namespace zk::controls {

namespace {

// Rows are as tall as a small image with a pixel above and below; the header, when shown, is one
// row tall.
constexpr int kRowHeight = 18;
constexpr int kImageColumn = 18;
constexpr int kScrollBarWidth = 9;
constexpr int kSidewaysStep = 16; // pixels a Left or Right key scrolls

struct Column {
    int width = 0;
    std::u16string text;
};

struct Row {
    std::u16string text;
    int image = -1;
};

struct ListViewState final : core::WindowData {
    std::vector<Column> columns;
    std::vector<Row> rows;
    COLORREF background = RGB(255, 255, 255);
    HIMAGELIST smallImages = nullptr;
    HIMAGELIST normalImages = nullptr;
    DWORD extendedStyle = 0;
    int selected = -1;
    int mark = -1;
    int top = 0;     // first row shown
    int left = 0;    // pixels of the rows scrolled out of view at the left
    int dragTop = 0; // the first row shown when a finger's drag began

    int Count() const { return static_cast<int>(rows.size()); }
    // The width of a row: the first column's, image included.
    int RowWidth() const { return columns.empty() ? 0 : columns.front().width; }
};

ListViewState* StateOf(HWND hwnd) {
    return core::DataOf<ListViewState>(hwnd);
}

int HeaderHeight(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_STYLE) & LVS_NOCOLUMNHEADER) ? 0 : kRowHeight;
}

// Where things stand inside the border: the rows' area and the scroll bars beside and below it
// (empty rectangles when not needed). Each bar takes room from the other's direction, so whether
// one is needed can depend on the other.
struct Layout {
    RECT rows{};
    RECT vertical{};
    RECT horizontal{};
    int visibleRows = 1;
};

Layout LayoutOf(HWND hwnd, const ListViewState& lv) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const RECT inside = FrameInside(hwnd);
    const int header = HeaderHeight(hwnd);
    bool vertical = false, horizontal = false;
    int visible = 1;
    for (int pass = 0; pass < 2; ++pass) {
        const int rowsHeight = core::Height(client) - header - (horizontal ? kScrollBarWidth : 0);
        visible = std::max(1, rowsHeight / kRowHeight);
        vertical = lv.Count() > visible;
        horizontal = lv.RowWidth() > core::Width(inside) - (vertical ? kScrollBarWidth : 0);
    }
    Layout layout;
    layout.visibleRows = visible;
    layout.rows = inside;
    if (vertical) layout.rows.right -= kScrollBarWidth;
    if (horizontal) layout.rows.bottom -= kScrollBarWidth;
    if (vertical)
        layout.vertical = {layout.rows.right, inside.top, inside.right, layout.rows.bottom};
    if (horizontal)
        layout.horizontal = {inside.left, layout.rows.bottom, layout.rows.right, inside.bottom};
    return layout;
}

int VisibleRows(HWND hwnd, const ListViewState& lv) {
    return LayoutOf(hwnd, lv).visibleRows;
}

// How far the rows can scroll sideways: what does not fit beside the vertical bar.
int MaxLeft(HWND hwnd, const ListViewState& lv) {
    return std::max(0, lv.RowWidth() - core::Width(LayoutOf(hwnd, lv).rows));
}

void ScrollSideways(HWND hwnd, ListViewState& lv, int left) {
    lv.left = std::clamp(left, 0, MaxLeft(hwnd, lv));
    InvalidateRect(hwnd, nullptr, TRUE);
}

void EnsureVisible(HWND hwnd, ListViewState& lv, int row) {
    if (row < 0 || row >= lv.Count()) return;
    const int visible = VisibleRows(hwnd, lv);
    if (row < lv.top)
        lv.top = row;
    else if (row >= lv.top + visible)
        lv.top = row - visible + 1;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A finger dragged `moved` pixels down since its drag began pulls the rows down with it: the first
// row shown goes back by as many rows as the finger moved, rounded to the nearest.
void FollowFinger(HWND hwnd, ListViewState& lv, bool begins, int moved) {
    if (begins) lv.dragTop = lv.top;
    const int rows = (moved + (moved < 0 ? -kRowHeight : kRowHeight) / 2) / kRowHeight;
    const int last = std::max(0, lv.Count() - VisibleRows(hwnd, lv));
    const int top = std::clamp(lv.dragTop - rows, 0, last);
    if (top == lv.top) return;
    lv.top = top;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The part of a track of `length` pixels from `start` that the thumb takes: the share `shown`
// of `total` that is in view, from `first` on.
struct Thumb {
    int from;
    int to;
};
Thumb ThumbOf(int start, int length, int first, int shown, int total) {
    if (total <= 0) return {start, start + length}; // nothing to scroll: the whole track
    const int from = start + length * first / total;
    const int to = start + length * std::min(first + shown, total) / total;
    return {from, std::max(to, from + 4)};
}

Thumb VerticalThumb(const Layout& layout, const ListViewState& lv) {
    return ThumbOf(layout.vertical.top, core::Height(layout.vertical), lv.top, layout.visibleRows,
                   lv.Count());
}

Thumb HorizontalThumb(const Layout& layout, const ListViewState& lv) {
    return ThumbOf(layout.horizontal.left, core::Width(layout.horizontal), lv.left,
                   core::Width(layout.rows), lv.RowWidth());
}

// The page before or after the one in view, as `at` stands before or after the thumb.
int PageTowards(Thumb thumb, int at, int first, int page) {
    if (at < thumb.from) return first - page;
    if (at >= thumb.to) return first + page;
    return first;
}

// A tap on a scroll bar shows the page of rows before or after, up and down or sideways; gives
// whether the tap was on one.
bool TapScrollBar(HWND hwnd, ListViewState& lv, POINT at) {
    const Layout layout = LayoutOf(hwnd, lv);
    if (core::Contains(layout.vertical, at)) {
        const int top = PageTowards(VerticalThumb(layout, lv), at.y, lv.top, layout.visibleRows);
        lv.top = std::clamp(top, 0, lv.Count() - layout.visibleRows);
        InvalidateRect(hwnd, nullptr, TRUE);
        return true;
    }
    if (core::Contains(layout.horizontal, at)) {
        const int page = core::Width(layout.rows);
        ScrollSideways(hwnd, lv, PageTowards(HorizontalThumb(layout, lv), at.x, lv.left, page));
        return true;
    }
    return false;
}

// The row under a client y, or -1 below the rows.
int RowAt(HWND hwnd, const ListViewState& lv, int y) {
    const int offset = y - HeaderHeight(hwnd);
    if (offset < 0) return -1;
    const int row = lv.top + offset / kRowHeight;
    return row < lv.Count() ? row : -1;
}

void Select(HWND hwnd, ListViewState& lv, int row) {
    lv.selected = row;
    if (row >= 0) lv.mark = row;
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT SendNotify(HWND hwnd, UINT code, NMHDR* header) {
    HWND parent = GetParent(hwnd);
    header->hwndFrom = hwnd;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    header->code = code;
    return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

void OnTap(HWND hwnd, ListViewState& lv, LPARAM point, UINT notification) {
    const POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    if (TapScrollBar(hwnd, lv, at)) return;
    SetFocus(hwnd);
    // Taking the focus sends WM_KILLFOCUS to the window that had it and WM_SETFOCUS here; either
    // may reach the program, which may destroy this list: `lv` is then gone.
    if (StateOf(hwnd) != &lv) return;
    Select(hwnd, lv, RowAt(hwnd, lv, at.y));
    NMHDR header{};
    SendNotify(hwnd, notification, &header);
}

// Selects a row and brings it into view.
void SelectShown(HWND hwnd, ListViewState& lv, int row) {
    Select(hwnd, lv, row);
    EnsureVisible(hwnd, lv, row);
}

// The row a moving key selects: Home and End the first and last; the others a row or a page on
// from the selected row (or the mark when none is), kept within the rows, and with neither a
// selection nor a mark the first row.
int RowAfterKey(HWND hwnd, const ListViewState& lv, WPARAM vk) {
    if (vk == VK_HOME) return 0;
    if (vk == VK_END) return lv.Count() - 1;
    const int from = lv.selected >= 0 ? lv.selected : lv.mark;
    if (from < 0) return 0;
    const int page = std::max(1, VisibleRows(hwnd, lv) - 1);
    int to = from;
    switch (vk) {
    case VK_UP: to = from - 1; break;
    case VK_DOWN: to = from + 1; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    }
    return std::clamp(to, 0, lv.Count() - 1);
}

void OnKeyDown(HWND hwnd, ListViewState& lv, WPARAM vk) {
    if (vk == VK_LEFT || vk == VK_RIGHT)
        return ScrollSideways(hwnd, lv,
                              lv.left + (vk == VK_RIGHT ? kSidewaysStep : -kSidewaysStep));
    constexpr UINT kMovingKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END};
    if (std::find(std::begin(kMovingKeys), std::end(kMovingKeys), vk) == std::end(kMovingKeys) ||
        lv.Count() == 0)
        return;
    SelectShown(hwnd, lv, RowAfterKey(hwnd, lv, vk));
}

char16_t Folded(char16_t ch) {
    return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
}

// A typed character selects the next row, after the selected one (or the mark), whose text
// begins with it, regardless of case; typed again, the one after that, round to the top.
void OnChar(HWND hwnd, ListViewState& lv, WPARAM ch) {
    if (ch < 0x20 || lv.Count() == 0) return;
    const char16_t wanted = Folded(static_cast<char16_t>(ch));
    const int from = lv.selected >= 0 ? lv.selected : lv.mark;
    for (int step = 1; step <= lv.Count(); ++step) {
        const int row = (from + step + lv.Count()) % lv.Count();
        const std::u16string& text = lv.rows[static_cast<std::size_t>(row)].text;
        if (!text.empty() && Folded(text.front()) == wanted) return SelectShown(hwnd, lv, row);
    }
}

LRESULT InsertItem(HWND hwnd, ListViewState& lv, const LVITEMW* item) {
    if (!item || item->iSubItem != 0) return -1;
    Row row;
    if ((item->mask & LVIF_TEXT) && item->pszText &&
        item->pszText != reinterpret_cast<LPWSTR>(static_cast<std::intptr_t>(-1)))
        row.text = item->pszText;
    if (item->mask & LVIF_IMAGE) row.image = item->iImage;
    const int at = std::clamp(item->iItem, 0, lv.Count());
    lv.rows.insert(lv.rows.begin() + at, std::move(row));
    if (lv.selected >= at) ++lv.selected;
    if (lv.mark >= at) ++lv.mark;
    InvalidateRect(hwnd, nullptr, TRUE);
    return at;
}

LRESULT GetItemText(const ListViewState& lv, WPARAM index, LVITEMW* item) {
    if (!item || index >= lv.rows.size()) return 0;
    const std::u16string empty;
    const auto& text = item->iSubItem == 0 ? lv.rows[index].text : empty;
    return core::CopyText(text, item->pszText, item->cchTextMax);
}

LRESULT NextItem(const ListViewState& lv, WPARAM start, LPARAM flags) {
    const int from = static_cast<int>(start);
    if (flags & LVNI_SELECTED) return (lv.selected >= 0 && lv.selected > from) ? lv.selected : -1;
    return (from + 1 < lv.Count()) ? from + 1 : -1;
}

LRESULT RowPoint(HWND hwnd, ListViewState& lv, WPARAM index) {
    if (index >= lv.rows.size()) return -1;
    const int row = static_cast<int>(index);
    EnsureVisible(hwnd, lv, row);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int y = HeaderHeight(hwnd) + (row - lv.top) * kRowHeight + kRowHeight / 2;
    return static_cast<LRESULT>(
        MAKELONG(static_cast<WORD>(core::Width(client) / 2), static_cast<WORD>(y)));
}

// The header, when shown, carries the first column's title on a button face.
void DrawHeader(HDC dc, const ListViewState& lv, RECT inside) {
    const int width = lv.columns.empty() ? inside.right - inside.left : lv.columns.front().width;
    const int left = inside.left - lv.left;
    RECT r = DrawButtonFace(dc, {left, inside.top, left + width, inside.top + kRowHeight});
    r.left += 2;
    if (!lv.columns.empty()) DrawLine(dc, lv.columns.front().text, r, DT_LEFT, look::kText);
}

// A scroll bar's track, its edge towards the rows sunken, with the thumb on it.
void DrawScrollBar(HDC dc, RECT track, RECT thumb, RECT edge) {
    gdi::FillSolid(dc, track, look::kInactiveField);
    gdi::FillSolid(dc, edge, look::kSunkenEdge);
    DrawButtonFace(dc, thumb);
}

// The scroll bars, when the rows do not all fit: each thumb shows which part of the rows is in
// view. They stand over the rows' cut edges.
void DrawScrollBars(HDC dc, const ListViewState& lv, const Layout& layout) {
    if (const RECT t = layout.vertical; core::Width(t) > 0) {
        const Thumb thumb = VerticalThumb(layout, lv);
        DrawScrollBar(dc, t, {t.left + 1, thumb.from, t.right, thumb.to},
                      {t.left, t.top, t.left + 1, t.bottom});
    }
    if (const RECT t = layout.horizontal; core::Width(t) > 0) {
        const Thumb thumb = HorizontalThumb(layout, lv);
        DrawScrollBar(dc, t, {thumb.from, t.top + 1, thumb.to, t.bottom},
                      {t.left, t.top, t.right, t.top + 1});
    }
    if (core::Width(layout.vertical) > 0 && core::Width(layout.horizontal) > 0)
        gdi::FillSolid(dc,
                       {layout.vertical.left, layout.horizontal.top, layout.vertical.right,
                        layout.horizontal.bottom},
                       look::kInactiveField);
}

// Inside its border (WS_BORDER), each row shows its small image at the left and its text beside
// it; the selected row's text stands on the highlight. The rows are shifted by what is scrolled
// out at the left; a row cut by the bottom edge shows what fits above it.
void DrawRows(HWND hwnd, HDC dc, const ListViewState& lv) {
    RECT client{};
    GetClientRect(hwnd, &client);
    PaintFrame(hwnd, dc, lv.background);
    const Layout layout = LayoutOf(hwnd, lv);
    const RECT inside = layout.rows;
    if (HeaderHeight(hwnd) > 0) DrawHeader(dc, lv, inside);
    const COLORREF text = TextColour(IsWindowEnabled(hwnd) != FALSE);
    const int left = inside.left - lv.left;
    const int right = std::max(inside.right, left + lv.RowWidth());
    for (int row = lv.top; row < lv.Count() && row < lv.top + layout.visibleRows + 1; ++row) {
        const int y = inside.top + HeaderHeight(hwnd) + (row - lv.top) * kRowHeight;
        const Row& item = lv.rows[static_cast<std::size_t>(row)];
        if (const gdi::Bitmap* image = ImageListImage(lv.smallImages, item.image))
            gdi::DrawBitmap(dc, *image, left + (kImageColumn - image->width) / 2,
                            y + (kRowHeight - image->height) / 2);
        RECT r{left + kImageColumn, y, right, y + kRowHeight};
        if (row == lv.selected) gdi::FillSolid(dc, r, look::kHighlight);
        r.left += 3;
        DrawLine(dc, item.text, r, DT_LEFT, row == lv.selected ? look::kHighlightText : text);
    }
    DrawScrollBars(dc, lv, layout);
    // A cut row must not cover the border.
    if (GetWindowLongW(hwnd, GWL_STYLE) & WS_BORDER) gdi::DrawFrame(dc, client, look::kBorder);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    NMCUSTOMDRAW draw{};
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.hdc = dc;
    GetClientRect(hwnd, &draw.rc);
    const LRESULT answer = SendNotify(hwnd, NM_CUSTOMDRAW, &draw.hdr);
    if (const ListViewState* lv = StateOf(hwnd); lv && !(answer & CDRF_SKIPDEFAULT))
        DrawRows(hwnd, dc, *lv);
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        core::Live(hwnd)->data = std::make_unique<ListViewState>();
        return 0;
    }
    ListViewState* lv = StateOf(hwnd);
    if (!lv) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case LVM_INSERTCOLUMNW: {
        const auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (!column) return -1;
        Column c;
        if (column->mask & LVCF_WIDTH) c.width = column->cx;
        if ((column->mask & LVCF_TEXT) && column->pszText) c.text = column->pszText;
        const int at =
            std::clamp(static_cast<int>(wParam), 0, static_cast<int>(lv->columns.size()));
        lv->columns.insert(lv->columns.begin() + at, std::move(c));
        return at;
    }
    case LVM_INSERTITEMW: return InsertItem(hwnd, *lv, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEALLITEMS:
        lv->rows.clear();
        lv->selected = lv->mark = -1;
        lv->top = lv->left = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_SETBKCOLOR:
        lv->background = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(
            static_cast<int>(wParam) == LVSIL_SMALL ? lv->smallImages : lv->normalImages);
    case LVM_SETIMAGELIST: {
        HIMAGELIST& slot =
            (static_cast<int>(wParam) == LVSIL_SMALL) ? lv->smallImages : lv->normalImages;
        return reinterpret_cast<LRESULT>(std::exchange(slot, reinterpret_cast<HIMAGELIST>(lParam)));
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : ~DWORD{0};
        const DWORD old = lv->extendedStyle;
        lv->extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
        return old;
    }
    case LVM_GETSELECTIONMARK: return lv->mark;
    case LVM_GETITEMCOUNT: return lv->Count();
    case LVM_GETITEMTEXTW: return GetItemText(*lv, wParam, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_GETNEXTITEM: return NextItem(*lv, wParam, lParam);
    case LVM_ENSUREVISIBLE: EnsureVisible(hwnd, *lv, static_cast<int>(wParam)); return TRUE;
    case kListViewRowPoint: return RowPoint(hwnd, *lv, wParam);
    case kListViewFollow: FollowFinger(hwnd, *lv, wParam != 0, static_cast<int>(lParam)); return 0;
    case WM_LBUTTONDOWN: OnTap(hwnd, *lv, lParam, NM_CLICK); return 0;
    case WM_LBUTTONDBLCLK: OnTap(hwnd, *lv, lParam, NM_DBLCLK); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, *lv, wParam); return 0;
    case WM_CHAR: OnChar(hwnd, *lv, wParam); return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_DESTROY:
        // The list owns the image lists it shows: they go with it.
        ImageList_Destroy(std::exchange(lv->smallImages, nullptr));
        ImageList_Destroy(std::exchange(lv->normalImages, nullptr));
        return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace zk::controls
