// The Pocket PC shell subset's internals that the core and the device interface use: the menu
// bar of a window, its soft keys and pop-up, and the hardware Back key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"

namespace zk::shell {

void RegisterShellClasses();

// The menu bar made for a window by SHCreateMenuBar (the latest one), or nullptr.
HWND MenuBarOf(HWND owner);

struct SoftKey {
    std::u16string text;
    bool enabled = false;
    bool opensPopup = false;
};
std::vector<SoftKey> SoftKeysOf(HWND menuBar);
// Where to tap soft key `index` of a menu bar, in its client coordinates.
std::optional<POINT> SoftKeyPoint(HWND menuBar, int index);

// The open pop-up window, or nullptr.
HWND OpenPopup();
std::vector<std::u16string> PopupItemTexts(HWND popup);
// Where to tap the pop-up's item with this text, in its client coordinates.
std::optional<POINT> PopupItemPoint(HWND popup, std::u16string_view text);
void ClosePopup();

// The WM_COMMAND that the enabled pop-up item with this text of the window's menu bar sends to
// the window, or nothing when its menu bar has no such item.
std::optional<MSG> PopupItemCommand(HWND owner, std::u16string_view text);

// What a press or release of the Back key becomes for the window the user works in: WM_HOTKEY
// to the menu bar's owner when the menu bar overrides the key with notification, else nothing
// (the key has no default action in this shell).
std::optional<MSG> BackKeyMessage(HWND activeWindow, bool released);

// Places the shell's parts and the windows it sized after the screen's height changed, as the
// handheld's shell does on a taller screen: menu bars along the new bottom, full-screen forms
// (and top-level windows that filled `formAreaBefore`, the default place) over the new form
// area; an open pop-up is closed.
void FollowScreen(RECT formAreaBefore);

} // namespace zk::shell
