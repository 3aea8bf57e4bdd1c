// FindWindowW: the program looks for the main window of its running instance before it creates
// any window of its own, so the answer comes from the per-user instance registry.
#include "instance/instance.h"

#include <string_view>

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    // Windows are found by class name and title text; a class given as an atom, or a missing
    // name, finds nothing.
    if (className == nullptr || windowName == nullptr || IS_INTRESOURCE(className)) return nullptr;
    return zk::instance::FindRunning(className, windowName);
}
