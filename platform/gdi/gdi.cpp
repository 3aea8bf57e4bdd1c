// Graphics objects, their registry, and device contexts over framebuffers.
//
// Index
//   1. Object registry
//   2. Device contexts
//   3. The API: objects, DC state, FillRect, DrawTextW
#include "gdi/gdi.h"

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
    return Add(std::move(bitmap));
}
HICON AddIcon(Icon icon) {
    return Add(std::move(icon), true);
}
HBRUSH AddBrush(Brush brush) {
    return Add(brush);
}
HFONT AddFont(Font font) {
    return Add(std::move(font));
}

const Bitmap* BitmapOf(HGDIOBJ object) {
    return As<Bitmap>(object);
}
const Icon* IconOf(HGDIOBJ object) {
    return As<Icon>(object);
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

RECT Intersect(RECT a, RECT b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

HDC NewDC(Framebuffer& target, RECT area, HWND window) {
    auto dc = std::make_unique<ZkDeviceContext>();
    dc->target = &target;
    dc->window = window;
    dc->origin = {area.left, area.top};
    dc->clip = Intersect(area, RECT{0, 0, target.width, target.height});
    dc->brush = &Objects().whiteBrush;
    dc->font = &Objects().systemFont;
    HDC handle = dc.get();
    LiveDCs().emplace(handle, std::move(dc));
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

// Fills a rectangle given in the DC's coordinates, clipped.
void FillPixels(ZkDeviceContext& dc, RECT rect, Pixel colour) {
    const RECT area = Intersect(RECT{rect.left + dc.origin.x, rect.top + dc.origin.y,
                                     rect.right + dc.origin.x, rect.bottom + dc.origin.y},
                                dc.clip);
    Framebuffer& target = *dc.target;
    for (int y = area.top; y < area.bottom; ++y) {
        auto row = target.pixels.begin() + static_cast<std::ptrdiff_t>(y) * target.width;
        std::fill(row + area.left, row + area.right, colour);
    }
}

} // namespace

Framebuffer& ScreenFramebuffer() {
    static Framebuffer screen(240, 320, 0xFFFFFF);
    return screen;
}

HDC CreateWindowDC(HWND hwnd, RECT clientRectOnScreen) {
    return NewDC(ScreenFramebuffer(), clientRectOnScreen, hwnd);
}

void ReleaseWindowDC(HDC dc) {
    LiveDCs().erase(dc);
}

HDC CreateFramebufferDC(Framebuffer& target, RECT area) {
    return NewDC(target, area, nullptr);
}

bool IsLiveDC(HDC dc) {
    return dc != nullptr && LiveDCs().contains(dc);
}

HWND WindowOfDC(HDC dc) {
    return IsLiveDC(dc) ? dc->window : nullptr;
}

} // namespace zk::gdi

// 3. The API -------------------------------------------------------------------------------------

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
    HGDIOBJ* slot = nullptr;
    if (BrushOf(object))
        slot = &dc->brush;
    else if (FontOf(object))
        slot = &dc->font;
    else if (BitmapOf(object) && dc->window == nullptr)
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

// Places the text in its rectangle and, in opaque mode, paints the text's background; the glyphs
// themselves are not drawn yet. Gives the height of the text.
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) {
    if (!IsLiveDC(dc) || text == nullptr || rect == nullptr) return 0;
    std::u16string_view view =
        count < 0 ? std::u16string_view(text) : std::u16string_view(text, count);
    int lines = 1;
    std::size_t longest = 0, current = 0;
    for (char16_t c : view) {
        if (c == u'\n' && !(format & DT_SINGLELINE)) {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if (c != u'\r') {
            ++current;
        }
    }
    longest = std::max(longest, current);
    const int width = static_cast<int>(longest) * kCharWidth;
    const int height = lines * kLineHeight;
    int left = rect->left;
    if (format & DT_CENTER)
        left = (rect->left + rect->right - width) / 2;
    else if (format & DT_RIGHT)
        left = rect->right - width;
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = (rect->top + rect->bottom - height) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - height;
    }
    if (dc->bkMode == OPAQUE && !view.empty())
        FillPixels(*dc, RECT{left, top, left + width, top + height}, ToPixel(dc->bkColor));
    return height;
}
