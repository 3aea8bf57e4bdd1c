/*
 * Reads a window's text as UTF-16, and narrows UTF-16 text to ASCII for failure messages.
 */
#include "text.h"

#include <algorithm>

namespace zk::test {

std::u16string WindowTextOf(HWND hwnd) {
    // One slot past the reported length holds the terminator GetWindowTextW writes; the resize
    // then keeps only the characters it copied.
    std::u16string text(static_cast<std::size_t>(std::max(GetWindowTextLengthW(hwnd), 0)) + 1,
                        u'\0');
    text.resize(static_cast<std::size_t>(
        std::max(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (char16_t ch : text)
        narrow += ch < 0x80 ? static_cast<char>(ch) : '?';
    return narrow;
}

} // namespace zk::test
