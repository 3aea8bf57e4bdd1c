/*
 * Builds the window or tab title from the active form's text, times the inverted flash on a
 * refused field against the display's millisecond clock, and inverts the colours of a clipped area
 * of a picture.
 */
#include "device/signs.h"

#include <algorithm>
#include <cstddef>

#include "core/core.h"
#include "device/inspection.h"
#include "unicode/unicode.h"

namespace zk::device {

std::string ScreenTitle(std::string_view program, std::string_view dash) {
    const HWND active = ActiveWindow();
    const std::string form = unicode::Utf16ToUtf8(active ? core::WindowText(active) : u"");
    if (form.empty() || form == program) return std::string(program);
    return form + " " + std::string(dash) + " " + std::string(program);
}

void RefusedSign::Start(HWND control, std::uint32_t now) {
    if (!IsWindow(control) || GetParent(control) != ActiveWindow()) return;
    field_ = core::ScreenRect(control);
    until_ = now + kShowMs;
}

std::uint32_t RefusedSign::Left(std::uint32_t now) const {
    if (!field_) return 0;
    // Subtracting unsigned before the signed cast keeps this right across the clock's wrap: until_
    // 100 at now 4294967200 gives 196, and a past deadline turns negative, so 0.
    const auto left = static_cast<std::int32_t>(until_ - now);
    return left > 0 ? static_cast<std::uint32_t>(left) : 0;
}

void InvertPixels(std::uint32_t* pixels, int width, int height, int stride, RECT area) {
    const int left = std::max(0, area.left), right = std::min(width, area.right);
    // XOR with 0xFFFFFF flips only the three colour bytes and leaves the top byte as it was.
    for (int y = std::max(0, area.top); y < std::min(height, area.bottom); ++y)
        for (int x = left; x < right; ++x)
            pixels[static_cast<std::ptrdiff_t>(y) * stride + x] ^= 0xFFFFFFu;
}

} // namespace zk::device
