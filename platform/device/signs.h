// What the displays that show pixels (the window, the page) show alike around the screen: the
// title they give the window or tab, and the sign of a refused key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/api.h"

namespace zk::device {

// The title of the window or tab: the active form's, then the program's name, so that task
// bars and tab strips tell the forms apart; the program's name alone where the form bears it
// (the catalogue) or has none. `dash` stands between the two ("\u2014", or "-" where the
// window system cannot show a dash).
std::string ScreenTitle(std::string_view program, std::string_view dash);

// The sign of a refused key: the field shows inverted for a moment, as the handheld beeps.
// Times are the display's own clock, in milliseconds.
class RefusedSign {
  public:
    static constexpr std::uint32_t kShowMs = 300;

    // Puts the sign on the control's field, if the control is on the active form.
    void Start(HWND control, std::uint32_t now);
    // The field that shows the sign, on the screen in its pixels; none when no sign shows.
    std::optional<RECT> Field() const { return field_; }
    // How long the sign still shows at `now` (0: its time is up, or no sign shows).
    std::uint32_t Left(std::uint32_t now) const;
    void End() { field_.reset(); }

  private:
    std::optional<RECT> field_;
    std::uint32_t until_ = 0;
};

// Turns the colours of the pixels of `area` (clipped to the picture) to their opposites, in a
// picture of 32-bit pixels whose colour is in the low three bytes (0x00RRGGBB, or R, G, B, A in
// memory), `stride` pixels a row.
void InvertPixels(std::uint32_t* pixels, int width, int height, int stride, RECT area);

} // namespace zk::device
