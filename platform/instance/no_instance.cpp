// The web build has no instance registry: a page is never handed over to another instance, and
// every window stays the page's own.
#include "instance/instance.h"

namespace zk::instance {

void SetEnabled(bool) {}
void SetPlace(std::string_view) {}
void OnTopLevelWindowCreated(HWND, std::u16string_view, std::u16string_view) {}
void OnTopLevelWindowDestroyed(HWND) {}
HWND FindRunning(std::u16string_view, std::u16string_view) {
    return nullptr;
}
bool IsRemote(HWND) {
    return false;
}
bool BringRemoteToFront(HWND) {
    return false;
}
std::optional<Handover> HandedOver() {
    return std::nullopt;
}
int RequestDescriptor() {
    return -1;
}
void SetActivate(void (*)(HWND)) {}
void HandleRequests(void (*)()) {}

} // namespace zk::instance
