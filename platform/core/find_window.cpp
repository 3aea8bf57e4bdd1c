// FindWindowW: a top-level window of this process, or else the main window of another running
// instance of the program, found through the per-user instance registry.
#include <string_view>

#include "core/core.h"
#include "instance/instance.h"

namespace {

// A missing class name or title matches any.
bool Matches(const ZkWindow& window, LPCWSTR className, LPCWSTR windowName) {
    return (className == nullptr || zk::core::SameClassName(window.cls->name, className)) &&
           (windowName == nullptr || window.text == windowName);
}

} // namespace

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    // The platform has no class atoms for a caller to name a class by.
    if (className != nullptr && IS_INTRESOURCE(className)) return nullptr;
    for (HWND hwnd : zk::core::TopLevelWindows()) {
        const ZkWindow* window = zk::core::Live(hwnd);
        if (window != nullptr && Matches(*window, className, windowName)) return hwnd;
    }
    // Other instances publish their main window under its class name and title.
    if (className == nullptr || windowName == nullptr) return nullptr;
    return zk::instance::FindRunning(className, windowName);
}
