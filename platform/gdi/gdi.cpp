// Graphics objects, their registry, and device contexts over framebuffers.
//
// Index
//   1. Object registry
//   2. Device contexts
//   3. Drawing the handheld's shapes
//   4. The API: objects, DC state, FillRect, DrawTextW
#include "gdi/gdi.h"
#include "gdi/text.h"

#include "gdi/look.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace zk::gdi {

// 1. Object registry ---------------------------------------------------------------------------

namespace {

struct Registry {
    std::unordered_map<const ZkGdiObject*, std::unique_ptr<ZkGdiObject>> live;
    ZkGdiObject whiteBrush{Brush{0xFFFFFF}, true};
    ZkGdiObject blackBrush{Brush{0x000000}, true};
    ZkGdiObject nullBrush{Brush{std::nullopt}, true};
    ZkGdiObject systemFont{Font{u"System", 8}, true};

    Registry() {
        for (ZkGdiObject* stock : {&whiteBrush, &blackBrush, &nullBrush, &systemFont})
            live.emplace(stock, nullptr);
    }
};

Registry& Objects() {
    static Registry registry;
    return registry;
}

HGDIOBJ Add(ZkGdiObject::Value value, bool permanent = false) {
    auto object = std::make_unique<ZkGdiObject>(ZkGdiObject{std::move(value), permanent});
    HGDIOBJ handle = object.get();
    Objects().live.emplace(handle, std::move(object));
    return handle;
}

template <typename T> const T* As(HGDIOBJ object) {
    if (!IsLiveObject(object)) return nullptr;
    return std::get_if<T>(&object->value);
}

} // namespace

const IconImage* Icon::ImageFor(int width) const {
    const IconImage* best = nullptr;
    for (const auto& image : images) {
        if (image.colour.width == width) return &image;
        if (!best || image.colour.width > best->colour.width) best = &image;
    }
    return best;
}

HBITMAP AddBitmap(Bitmap bitmap) {
    const int width = bitmap.width, height = bitmap.height;
    return Add(BitmapSource{width, height, std::make_shared<Deferred<Bitmap>>(std::move(bitmap))});
}
HBITMAP AddDeferredBitmap(int width, int height, std::function<Bitmap()> decode) {
    return Add(BitmapSource{width, height, std::make_shared<Deferred<Bitmap>>(std::move(decode))});
}
HICON AddIcon(Icon icon) {
    return Add(Deferred<Icon>(std::move(icon)), true);
}
HICON AddDeferredIcon(std::function<Icon()> decode) {
    return Add(Deferred<Icon>(std::move(decode)), true);
}
HBRUSH AddBrush(Brush brush) {
    return Add(brush);
}
HFONT AddFont(Font font) {
    return Add(std::move(font));
}

const Bitmap* BitmapOf(HGDIOBJ object) {
    const BitmapSource* source = As<BitmapSource>(object);
    return source ? &source->bitmap->Get() : nullptr;
}
const BitmapSource* BitmapSourceOf(HGDIOBJ object) {
    return As<BitmapSource>(object);
}
const Icon* IconOf(HGDIOBJ object) {
    const auto* icon = As<Deferred<Icon>>(object);
    return icon ? &icon->Get() : nullptr;
}
const Brush* BrushOf(HGDIOBJ object) {
    return As<Brush>(object);
}
const Font* FontOf(HGDIOBJ object) {
    return As<Font>(object);
}

bool IsLiveObject(HGDIOBJ object) {
    return object != nullptr && Objects().live.contains(object);
}

std::size_t LiveObjectCount() {
    return Objects().live.size();
}

// 2. Device contexts ---------------------------------------------------------------------------

namespace {

std::unordered_map<const ZkDeviceContext*, std::unique_ptr<ZkDeviceContext>>& LiveDCs() {
    static std::unordered_map<const ZkDeviceContext*, std::unique_ptr<ZkDeviceContext>> dcs;
    return dcs;
}

// The DC made last, while it lives: a paint draws through the DC it has just made, and every
// drawing call checks that its DC is live, which the map's lookup made a cost of its own.
const ZkDeviceContext* newestDC = nullptr;

} // namespace

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

RECT ToDevice(const Framebuffer& target, RECT logical) {
    const int s = target.scale;
    return {logical.left * s, logical.top * s, logical.right * s, logical.bottom * s};
}

RECT ToLogical(const Framebuffer& target, RECT device) {
    if (IsEmpty(device)) return {};
    const int s = target.scale;
    return {device.left / s, device.top / s, (device.right + s - 1) / s,
            (device.bottom + s - 1) / s};
}

namespace {

HDC NewDC(Framebuffer& target, RECT area, HWND window) {
    auto dc = std::make_unique<ZkDeviceContext>();
    dc->target = &target;
    dc->window = window;
    dc->origin = {area.left, area.top};
    dc->clip =
        Intersect(area, RECT{0, 0, target.width / target.scale, target.height / target.scale});
    dc->brush = &Objects().whiteBrush;
    dc->font = &Objects().systemFont;
    HDC handle = dc.get();
    LiveDCs().emplace(handle, std::move(dc));
    newestDC = handle;
    return handle;
}

// A deleted object must not stay selected anywhere: the DC falls back to its default.
void DeselectEverywhere(HGDIOBJ object) {
    for (auto& [key, dc] : LiveDCs()) {
        if (dc->brush == object) dc->brush = &Objects().whiteBrush;
        if (dc->font == object) dc->font = &Objects().systemFont;
        if (dc->bitmap == object) dc->bitmap = nullptr;
    }
}

// Notes that a drawing may have changed the pixels of `area` (in the target's pixels).
void NoteDrawn(Framebuffer& target, RECT area) {
    target.drawn = Union(target.drawn, area);
}

// A rectangle of the DC in the target's pixels, clipped (empty when nothing shows), noted as
// drawn: the area a drawing about to be made may change.
RECT DrawingArea(const ZkDeviceContext& dc, RECT r) {
    const RECT logical = Intersect(RECT{r.left + dc.origin.x, r.top + dc.origin.y,
                                        r.right + dc.origin.x, r.bottom + dc.origin.y},
                                   dc.clip);
    const RECT area = ToDevice(*dc.target, logical);
    NoteDrawn(*dc.target, area);
    return area;
}

void FillDeviceSpan(Framebuffer& target, int y, int x0, int x1, Pixel colour) {
    auto row = target.pixels.begin() + static_cast<std::ptrdiff_t>(y) * target.width;
    std::fill(row + x0, row + x1, colour);
}

// Fills a rectangle given in the DC's coordinates, clipped. Row by row from a pointer: most
// rectangles a paint fills are a few pixels wide (frames, a caret, a glyph's height of text).
void FillPixels(ZkDeviceContext& dc, RECT rect, Pixel colour) {
    const RECT area = DrawingArea(dc, rect);
    if (IsEmpty(area)) return;
    const auto stride = static_cast<std::size_t>(dc.target->width);
    const auto width = static_cast<std::size_t>(area.right - area.left);
    Pixel* row = dc.target->pixels.data() + static_cast<std::size_t>(area.top) * stride + area.left;
    for (int y = area.top; y < area.bottom; ++y, row += stride)
        std::fill_n(row, width, colour);
}

} // namespace

namespace {

using look::kScreenHeight;
using look::kScreenWidth;
constexpr Pixel kBlank = 0xFFFFFF;

} // namespace

Framebuffer& ScreenFramebuffer() {
    static Framebuffer screen(kScreenWidth, kScreenHeight, kBlank);
    return screen;
}

bool SetScale(int scale) {
    scale = std::clamp(scale, kMinScale, kMaxScale);
    if (scale == Scale()) return false;
    ScreenFramebuffer() = Framebuffer(kScreenWidth, ScreenHeight(), kBlank, scale);
    return true;
}

int ScreenHeight() {
    const Framebuffer& screen = ScreenFramebuffer();
    return screen.height / screen.scale;
}

bool SetScreenHeight(int height) {
    height = std::clamp(height, kScreenHeight, look::kMaxScreenHeight);
    if (height == ScreenHeight()) return false;
    ScreenFramebuffer() = Framebuffer(kScreenWidth, height, kBlank, Scale());
    return true;
}

int Scale() {
    return ScreenFramebuffer().scale;
}

HDC CreateWindowDC(HWND hwnd, RECT clientRectOnScreen) {
    return NewDC(ScreenFramebuffer(), clientRectOnScreen, hwnd);
}

void ReleaseWindowDC(HDC dc) {
    if (dc == newestDC) newestDC = nullptr;
    LiveDCs().erase(dc);
}

HDC CreateFramebufferDC(Framebuffer& target, RECT area) {
    return NewDC(target, area, nullptr);
}

void IntersectClip(HDC dc, RECT r) {
    if (!IsLiveDC(dc)) return;
    dc->clip = Intersect(dc->clip, {r.left + dc->origin.x, r.top + dc->origin.y,
                                    r.right + dc->origin.x, r.bottom + dc->origin.y});
}

bool IsLiveDC(HDC dc) {
    return dc != nullptr && (dc == newestDC || LiveDCs().contains(dc));
}

HWND WindowOfDC(HDC dc) {
    return IsLiveDC(dc) ? dc->window : nullptr;
}

HFONT SystemFont() {
    return &Objects().systemFont;
}

const Font& FontOfDC(HDC dc) {
    const Font* font = IsLiveDC(dc) ? FontOf(dc->font) : nullptr;
    return font ? *font : std::get<Font>(Objects().systemFont.value);
}

// 3. Drawing the handheld's shapes ----------------------------------------------------------------

namespace {

Pixel Mix(Pixel a, Pixel b, int step, int steps) {
    auto channel = [&](int shift) {
        const int from = static_cast<int>((a >> shift) & 0xFF);
        const int to = static_cast<int>((b >> shift) & 0xFF);
        return static_cast<Pixel>(from + (to - from) * step / std::max(steps, 1)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

} // namespace

void FillSolid(HDC dc, RECT r, COLORREF colour) {
    if (IsLiveDC(dc)) FillPixels(*dc, r, ToPixel(colour));
}

void DrawFrame(HDC dc, RECT r, COLORREF colour) {
    FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, colour);
    FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
    FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, colour);
    FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, colour);
}

void FillGradient(HDC dc, RECT r, COLORREF top, COLORREF bottom) {
    if (!IsLiveDC(dc)) return;
    const int s = dc->target->scale;
    const RECT area = DrawingArea(*dc, r);
    const int firstRow = (r.top + dc->origin.y) * s;
    const int rows = (r.bottom - r.top) * s;
    for (int y = area.top; y < area.bottom; ++y)
        FillDeviceSpan(*dc->target, y, area.left, area.right,
                       Mix(ToPixel(top), ToPixel(bottom), y - firstRow, rows - 1));
}

void FillArrow(HDC dc, RECT r, ArrowDirection direction, int size, COLORREF colour) {
    if (!IsLiveDC(dc) || size <= 0) return;
    const int s = dc->target->scale;
    const RECT area = DrawingArea(*dc, r);
    const bool horizontal = direction == ArrowDirection::Left || direction == ArrowDirection::Right;
    const bool towardsStart = direction == ArrowDirection::Left || direction == ArrowDirection::Up;
    // In device pixels: `length` rows from the base to the tip, each one pixel shorter at both
    // ends than the one before it (the tip as wide as the scale's parity allows), centred on r.
    const int length = size * s;
    const int alongStart = (horizontal ? r.left + dc->origin.x : r.top + dc->origin.y) * s;
    const int alongEnd = (horizontal ? r.right + dc->origin.x : r.bottom + dc->origin.y) * s;
    const int acrossStart = (horizontal ? r.top + dc->origin.y : r.left + dc->origin.x) * s;
    const int acrossEnd = (horizontal ? r.bottom + dc->origin.y : r.right + dc->origin.x) * s;
    const int baseAt = alongStart + (alongEnd - alongStart - length) / 2;
    for (int step = 0; step < length; ++step) {
        const int width = std::max(s % 2 == 0 ? 2 : 1, 2 * (length - step) - s);
        const int along = towardsStart ? baseAt + length - 1 - step : baseAt + step;
        const int first = acrossStart + (acrossEnd - acrossStart - width) / 2;
        for (int k = first; k < first + width; ++k) {
            const int x = horizontal ? along : k;
            const int y = horizontal ? k : along;
            if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) continue;
            dc->target->pixels[static_cast<std::size_t>(y) * dc->target->width + x] =
                ToPixel(colour);
        }
    }
}

void DrawBitmap(HDC dc, const Bitmap& bitmap, int x, int y) {
    if (!IsLiveDC(dc) || bitmap.width <= 0 || bitmap.height <= 0) return;
    const int s = dc->target->scale;
    const RECT area = DrawingArea(*dc, RECT{x, y, x + bitmap.width, y + bitmap.height});
    const int left = (x + dc->origin.x) * s;
    const int top = (y + dc->origin.y) * s;
    for (int ty = area.top; ty < area.bottom; ++ty)
        for (int tx = area.left; tx < area.right; ++tx)
            dc->target->pixels[static_cast<std::size_t>(ty) * dc->target->width + tx] =
                bitmap.At((tx - left) / s, (ty - top) / s);
}

} // namespace zk::gdi

// 4. The API -------------------------------------------------------------------------------------

using namespace zk::gdi;

HBRUSH CreateSolidBrush(COLORREF color) {
    return AddBrush(Brush{ToPixel(color & 0xFFFFFF)});
}

HGDIOBJ GetStockObject(int object) {
    Registry& objects = Objects();
    switch (object) {
    case WHITE_BRUSH: return &objects.whiteBrush;
    case BLACK_BRUSH: return &objects.blackBrush;
    case NULL_BRUSH: return &objects.nullBrush;
    default: return nullptr;
    }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!IsLiveDC(dc) || !IsLiveObject(object)) return nullptr;
    // The object is live: its kind is read without looking it up again.
    HGDIOBJ* slot = nullptr;
    if (std::holds_alternative<Brush>(object->value))
        slot = &dc->brush;
    else if (std::holds_alternative<Font>(object->value))
        slot = &dc->font;
    else if (std::holds_alternative<BitmapSource>(object->value) && dc->window == nullptr)
        slot = &dc->bitmap;
    if (!slot) return nullptr;
    HGDIOBJ previous = *slot;
    *slot = object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!IsLiveObject(object)) return FALSE;
    if (object->permanent) return TRUE;
    DeselectEverywhere(object);
    Objects().live.erase(object);
    return TRUE;
}

int SetBkMode(HDC dc, int mode) {
    if (!IsLiveDC(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->bkMode, mode);
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    if (!IsLiveDC(dc)) return 0xFFFFFFFF;
    return std::exchange(dc->textColor, color);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (!IsLiveDC(dc)) return 0xFFFFFFFF;
    return std::exchange(dc->bkColor, color);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const Brush* b = BrushOf(brush);
    if (!IsLiveDC(dc) || rect == nullptr || b == nullptr) return 0;
    if (b->colour) FillPixels(*dc, *rect, *b->colour);
    return 1;
}

namespace {

// The text DrawTextW shows: without DT_NOPREFIX, "&&" stands for "&" and any other "&" only marks
// the next character (which the handheld does not underline).
std::u16string WithoutPrefixes(std::u16string_view text) {
    std::u16string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size()) break;
        shown += text[i];
    }
    return shown;
}

// Breaks one line at blanks so that each piece fits `width` where it can; a word wider than
// the width keeps a line of its own. Blanks at a break are dropped; leading ones are kept.
void WrapLine(const Font& font, std::u16string_view line, int width,
              std::vector<std::u16string>& lines) {
    std::u16string current;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t wordEnd =
            std::min(line.find(u' ', line.find_first_not_of(u' ', i)), line.size());
        const std::u16string_view piece = line.substr(i, wordEnd - i);
        std::u16string candidate = current + std::u16string(piece);
        if (!current.empty() && TextWidth(font, candidate) > width) {
            lines.push_back(std::move(current));
            const std::size_t start = piece.find_first_not_of(u' ');
            current = std::u16string(
                piece.substr(start == std::u16string_view::npos ? piece.size() : start));
        } else {
            current = std::move(candidate);
        }
        i = wordEnd;
    }
    lines.push_back(std::move(current));
}

// The lines DrawTextW shows: one, or the text broken at its line breaks and, with
// DT_WORDBREAK, wherever a line is wider than `width`.
std::vector<std::u16string> LinesOf(const Font& font, std::u16string_view text, UINT format,
                                    int width) {
    std::vector<std::u16string> lines;
    if (format & DT_SINGLELINE) {
        std::u16string line;
        for (char16_t c : text)
            if (c != u'\r' && c != u'\n') line += c;
        lines.push_back(std::move(line));
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        std::u16string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        if (format & DT_WORDBREAK)
            WrapLine(font, line, width, lines);
        else
            lines.emplace_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

} // namespace

namespace {

// The smallest rectangle in the DC's coordinates that holds the target's pixels `device`.
RECT FromDevice(const ZkDeviceContext& dc, RECT device) {
    const RECT r = ToLogical(*dc.target, device);
    if (IsEmpty(r)) return {};
    return {r.left - dc.origin.x, r.top - dc.origin.y, r.right - dc.origin.x,
            r.bottom - dc.origin.y};
}

struct DrawnText {
    int height = 0;
    RECT inked{}; // in the DC's coordinates: where the glyphs may have changed pixels
};

// DrawTextW's drawing, on a live DC.
DrawnText DrawText(HDC dc, std::u16string_view view, const RECT* rect, UINT format) {
    std::u16string unprefixed;
    if (!(format & DT_NOPREFIX)) unprefixed = WithoutPrefixes(view);
    const std::u16string_view shown = (format & DT_NOPREFIX) ? view : unprefixed;
    const Font& font = FontOfDC(dc);
    const FontMetrics metrics = MetricsOf(font);
    // A single line with no line break in it, as most are, is drawn from the text as it is.
    const bool asOneLine =
        (format & DT_SINGLELINE) && shown.find_first_of(u"\r\n") == std::u16string_view::npos;
    const std::vector<std::u16string> lines =
        asOneLine ? std::vector<std::u16string>{}
                  : LinesOf(font, shown, format, rect->right - rect->left);
    const int height = static_cast<int>(asOneLine ? 1 : lines.size()) * metrics.height;
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = (rect->top + rect->bottom - height) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - height;
    }
    const RECT clip = Intersect(RECT{rect->left + dc->origin.x, rect->top + dc->origin.y,
                                     rect->right + dc->origin.x, rect->bottom + dc->origin.y},
                                dc->clip);
    NoteDrawn(*dc->target, ToDevice(*dc->target, clip));
    // A left-aligned line over a transparent background is drawn without its width.
    const bool needsWidth = (format & (DT_CENTER | DT_RIGHT)) || dc->bkMode == OPAQUE;
    RECT inked{}; // in the target's pixels
    const auto drawLine = [&](std::u16string_view line) {
        const int width = needsWidth ? TextWidth(font, line) : 0;
        int left = rect->left;
        if (format & DT_CENTER)
            left = (rect->left + rect->right - width) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - width;
        if (dc->bkMode == OPAQUE && !line.empty()) {
            const RECT background =
                Intersect(RECT{left + dc->origin.x, top + dc->origin.y, left + width + dc->origin.x,
                               top + metrics.height + dc->origin.y},
                          clip);
            FillPixels(*dc,
                       {background.left - dc->origin.x, background.top - dc->origin.y,
                        background.right - dc->origin.x, background.bottom - dc->origin.y},
                       ToPixel(dc->bkColor));
        }
        inked = Union(inked, DrawGlyphs(*dc->target, font, line, left + dc->origin.x,
                                        top + metrics.ascent + dc->origin.y, clip,
                                        ToPixel(dc->textColor)));
        top += metrics.height;
    };
    if (asOneLine) drawLine(shown);
    for (const std::u16string& line : lines)
        drawLine(line);
    return {height, FromDevice(*dc, inked)};
}

} // namespace

// Draws the text in its rectangle, clipped to it: aligned left, centred or right, one line
// (vertically placed by DT_VCENTER or DT_BOTTOM) or several from the top; in opaque mode each
// line's background is painted first. Gives the height of the text.
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) {
    if (!IsLiveDC(dc) || text == nullptr || rect == nullptr) return 0;
    return DrawText(dc, count < 0 ? std::u16string_view(text) : std::u16string_view(text, count),
                    rect, format)
        .height;
}

RECT zk::gdi::DrawTextLine(HDC dc, std::u16string_view text, RECT r, UINT format) {
    if (!IsLiveDC(dc)) return {};
    return DrawText(dc, text, &r, format | DT_SINGLELINE | DT_NOPREFIX).inked;
}
