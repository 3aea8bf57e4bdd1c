// The web build writes no PNG files (libpng is not built for the browser): the page shows the
// screen itself, and a script's "screenshot" says why it cannot be taken.
#include "screen/screen.h"

namespace zk::screen {

std::optional<std::string> SaveScreenshot(const std::string& path) {
    return "cannot write " + path + ": screenshots are not available in the browser";
}

} // namespace zk::screen
