// The message loop's side of accelerators: a matching key press becomes a command to the window.
#include "resources/accelerators.h"

namespace {
constexpr int kVirtualKeyAlt = 0x12;
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg) {
    if (hwnd == nullptr || table == nullptr || msg == nullptr) return 0;
    const zk::res::Modifiers down{GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                                  GetKeyState(kVirtualKeyAlt) < 0};
    auto command = zk::res::AcceleratorCommand(table->entries, msg->message, msg->wParam, down);
    if (!command) return 0;
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(*command, 1), 0);
    return 1;
}
