// Graphics objects and device contexts. The objects behind HGDIOBJ (brushes, bitmaps, icons,
// fonts) live in a registry: a handle that was deleted, or never was one, is recognised and
// refused rather than followed. A device context draws into a framebuffer of 0x00RRGGBB pixels
// through an origin and a clip rectangle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/api.h"

namespace zk::gdi {

using Pixel = std::uint32_t; // 0x00RRGGBB

constexpr Pixel ToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColorRef(Pixel p) {
    return ToPixel(p);
} // the swap is its own inverse

// A decoded bitmap: pixels in top-down rows, and the colour table of its source (empty for a
// true-colour source) so that a painter can tell the colours apart as the image's author did.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; // of the source
    std::vector<Pixel> palette;
    std::vector<Pixel> pixels;

    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// One image of an icon: its colours and where it is transparent (the AND mask).
struct IconImage {
    Bitmap colour;
    std::vector<std::uint8_t> transparent; // one per pixel, top-down; 1 = see through

    bool IsTransparent(int x, int y) const {
        return transparent[static_cast<std::size_t>(y) * colour.width + x] != 0;
    }
};

struct Icon {
    std::vector<IconImage> images;
    // The image of exactly that width, else the largest one; nullptr for an empty icon.
    const IconImage* ImageFor(int width) const;
};

// A value made when it is first asked for, once: pictures are decoded when they are first drawn,
// so that a run that never paints them (a script run) never decodes them.
template <typename T> class Deferred {
  public:
    explicit Deferred(T value) : value_(std::move(value)) {}
    explicit Deferred(std::function<T()> make) : make_(std::move(make)) {}

    const T& Get() const {
        if (!value_) value_.emplace(std::exchange(make_, nullptr)());
        return *value_;
    }
    bool IsMade() const { return value_.has_value(); }

  private:
    mutable std::function<T()> make_;
    mutable std::optional<T> value_;
};

// What a bitmap handle holds: the size, known at once, and the pixels, decoded on first use and
// shared with the image lists cut from it (which outlive the handle).
struct BitmapSource {
    int width = 0;
    int height = 0;
    std::shared_ptr<const Deferred<Bitmap>> bitmap;
};

struct Brush {
    std::optional<Pixel> colour; // nothing: the null brush, which paints nothing
};

// A face name, a size in points (0: the default 8) and a weight; gdi/text.h draws it.
struct Font {
    std::u16string face;
    int pointSize = 0;
    bool bold = false;

    bool operator==(const Font&) const = default;
};

// Registers a new object and gives its handle; DeleteObject releases it. Icons are shared (the
// module hands out one handle per icon resource) and live as long as the program.
// AddDeferredBitmap and AddDeferredIcon take what decodes the picture when it is first used;
// the caller has checked that it decodes.
HBITMAP AddBitmap(Bitmap bitmap);
HBITMAP AddDeferredBitmap(int width, int height, std::function<Bitmap()> decode);
HICON AddIcon(Icon icon);
HICON AddDeferredIcon(std::function<Icon()> decode);
HBRUSH AddBrush(Brush brush);
HFONT AddFont(Font font);

// The object behind a live handle of that kind, else nullptr.
// BitmapOf and IconOf decode a deferred picture.
const Bitmap* BitmapOf(HGDIOBJ object);
const BitmapSource* BitmapSourceOf(HGDIOBJ object);
const Icon* IconOf(HGDIOBJ object);
const Brush* BrushOf(HGDIOBJ object);
const Font* FontOf(HGDIOBJ object);
bool IsLiveObject(HGDIOBJ object);
std::size_t LiveObjectCount(); // stock objects included

// --- Framebuffers and device contexts ---------------------------------------------------------

// Whether a rectangle holds no pixel.
bool IsEmpty(const RECT& r);
// Whether two rectangles have the same edges.
bool SameRect(const RECT& a, const RECT& b);
// The smallest rectangle that holds both (an empty one adds nothing).
RECT Union(const RECT& a, const RECT& b);
// What the two share (empty, with its right and bottom not before its left and top, when they
// share nothing).
RECT Intersect(const RECT& a, const RECT& b);

// Pixels in top-down rows, `width` pixels to a row (the stride is the width). Drawing through a
// device context is in logical pixels, each of which covers scale x scale pixels here: a
// framebuffer of logical size w x h is (w * scale) x (h * scale) pixels.
struct Framebuffer {
    int width = 0;  // in pixels of the framebuffer
    int height = 0; // in pixels of the framebuffer
    int scale = 1;
    std::vector<Pixel> pixels; // top-down rows
    // Where device contexts drew since whoever reads it last emptied it (a bounding box, in
    // pixels of the framebuffer), so that the screen's composition takes over only that.
    RECT drawn{};

    Framebuffer(int logicalWidth, int logicalHeight, Pixel fill = 0, int scale = 1)
        : width(logicalWidth * scale), height(logicalHeight * scale), scale(scale),
          pixels(static_cast<std::size_t>(width) * height, fill) {}
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // The pixel at the top-left of logical pixel (x, y).
    Pixel AtLogical(int x, int y) const { return At(x * scale, y * scale); }
};

// A logical rectangle of a framebuffer in its pixels.
RECT ToDevice(const Framebuffer& target, RECT logical);
// The smallest logical rectangle that holds a rectangle of a framebuffer's pixels (empty for an
// empty one).
RECT ToLogical(const Framebuffer& target, RECT device);

// The handheld's whole screen, 240 x ScreenHeight() logical pixels at the current scale, which
// window device contexts draw into. Displays show the composed frame (screen/screen.h), not this.
Framebuffer& ScreenFramebuffer();

// The screen's height in logical pixels: look::kScreenHeight unless a display set another.
int ScreenHeight();
// Makes the screen `height` logical pixels tall (clamped to look::kScreenHeight ..
// look::kMaxScreenHeight) from now on. The screen starts over blank, as after SetScale (the
// shell places its parts and the windows again: screen::SetScreenHeight). Gives whether the
// height changed.
bool SetScreenHeight(int height);

inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 8;
// Draws the screen at `scale` (clamped to kMinScale..kMaxScale) from now on: text is rasterised
// at that size, rectangles and images are scaled. The screen starts over blank (the windows are
// painted again by screen::SetScale). 1 by default. Gives whether the scale changed.
bool SetScale(int scale);
int Scale();

// A device context for painting a window: its client area is at clientRectOnScreen; drawing is
// in client coordinates and clipped to the client area and to the screen. Release it with
// ReleaseWindowDC (BeginPaint/EndPaint and GetDC/ReleaseDC are built on these two).
HDC CreateWindowDC(HWND hwnd, RECT clientRectOnScreen);
void ReleaseWindowDC(HDC dc);

// A device context over any framebuffer: origin at area's top-left, clipped to area.
HDC CreateFramebufferDC(Framebuffer& target, RECT area);
// Narrows a DC's clip to what it shares with r (in the DC's coordinates).
void IntersectClip(HDC dc, RECT r);

bool IsLiveDC(HDC dc);
HWND WindowOfDC(HDC dc); // nullptr for a framebuffer DC or a released one

// The system font (8-point "System"), selected into every new DC.
HFONT SystemFont();
// The font selected into a live DC (the system font for a released DC).
const Font& FontOfDC(HDC dc);

// The character cell text is measured in when no font file can be found.
inline constexpr int kCharWidth = 6;
inline constexpr int kLineHeight = 13;

// --- Drawing the handheld's shapes ----------------------------------------------------------
// All in the DC's logical coordinates and clipped like FillRect; they draw at the target's scale,
// so a shape that a scaled rectangle would make jagged (an arrow) stays crisp.

void FillSolid(HDC dc, RECT r, COLORREF colour);
// A one-pixel frame just inside r.
void DrawFrame(HDC dc, RECT r, COLORREF colour);
// r filled from `top` at its top row to `bottom` at its bottom row.
void FillGradient(HDC dc, RECT r, COLORREF top, COLORREF bottom);

enum class ArrowDirection { Left, Right, Up, Down };
// A solid triangle pointing `direction`, centred in r, `size` logical pixels from its base to its
// tip (its base twice as long, less one pixel).
void FillArrow(HDC dc, RECT r, ArrowDirection direction, int size, COLORREF colour);

// One line of text drawn as DrawTextW draws it with DT_SINGLELINE | DT_NOPREFIX and `format`'s
// alignment. Gives the rectangle (in the DC's coordinates) holding every pixel its glyphs may have
// changed, empty when none: a control that draws the line again later knows what to clear.
RECT DrawTextLine(HDC dc, std::u16string_view text, RECT r, UINT format);

// Draws a bitmap with its top-left corner at (x, y), each pixel scale x scale pixels (images are
// pixel art: no smoothing).
void DrawBitmap(HDC dc, const Bitmap& bitmap, int x, int y);

} // namespace zk::gdi

// What HGDIOBJ points to.
struct ZkGdiObject {
    using Value = std::variant<zk::gdi::Brush, zk::gdi::BitmapSource,
                               zk::gdi::Deferred<zk::gdi::Icon>, zk::gdi::Font>;
    Value value;
    bool permanent = false; // stock objects and shared icons: DeleteObject leaves them
};

// What HDC points to.
struct ZkDeviceContext {
    zk::gdi::Framebuffer* target = nullptr;
    HWND window = nullptr;
    POINT origin{}; // target coordinates of the DC's (0, 0)
    RECT clip{};    // in target coordinates
    int bkMode = OPAQUE;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
};
