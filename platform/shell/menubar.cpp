// The menu bar (SHCreateMenuBar) and its pop-up.
//
// A menu bar is a window of its own, owned by the window it serves and laid along the bottom of
// the screen; its soft keys share its width equally, left to right. A soft key either sends its
// command to the owner at once (WM_COMMAND, command in the low word, 0 in the high word, lParam
// 0) or opens a pop-up: a window above the menu bar at the right edge whose items, one row each,
// send theirs the same way. The pop-up closes when an item is tapped, when its key is tapped
// again, or when any other input arrives (that input is then used up, as a menu's is).
//
// SHCMBM_OVERRIDEKEY to the menu bar changes what the Back key does while the owner is the
// window the user works in (see BackKeyMessage).
#include <algorithm>
#include <utility>

#include "controls/controls.h"
#include "core/core.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "platform/classes.h"
#include "resources/menus.h"
#include "resources/module.h"
#include "shell/shell.h"

namespace zk::shell {

namespace {

constexpr int kPopupWidth = 140;
constexpr int kPopupRowHeight = 20;

struct Command {
    std::u16string text;
    WORD command = 0;
    bool enabled = true;
};

struct Key {
    Command command;
    bool opensPopup = false;
    std::vector<Command> popup;
};

struct MenuBarState final : core::WindowData {
    std::vector<Key> keys;
    DWORD backKeyFlags = 0; // SHMBOF_* in force for the Back key
    int pressedKey = -1;
};

struct PopupState final : core::WindowData {
    HWND menuBar = nullptr;
    std::vector<Command> items;
    int pressedItem = -1;
};

HWND& OpenPopupHandle() {
    static HWND popup = nullptr;
    return popup;
}

HWND OwnerOf(HWND menuBar) {
    return GetWindow(menuBar, GW_OWNER);
}

// Sends a menu command to the owner; the menu bar may be gone afterwards.
void SendCommand(HWND menuBar, WORD command) {
    SendMessageW(OwnerOf(menuBar), WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

int KeyAt(HWND menuBar, const MenuBarState& bar, LPARAM point) {
    RECT client{};
    GetClientRect(menuBar, &client);
    const int x = static_cast<short>(LOWORD(point));
    if (bar.keys.empty() || x < 0 || x >= core::Width(client)) return -1;
    return x * static_cast<int>(bar.keys.size()) / core::Width(client);
}

void OpenPopupFor(HWND menuBar, const Key& key) {
    ClosePopup();
    auto state = std::make_unique<PopupState>();
    state->menuBar = menuBar;
    state->items = key.popup;
    const int height = kPopupRowHeight * static_cast<int>(key.popup.size());
    const int bottom = core::FormArea().bottom;
    OpenPopupHandle() = core::CreateWindowWithData(
        0, classes::kPopupMenu, nullptr, WS_POPUP | WS_VISIBLE | WS_BORDER,
        look::kScreenWidth - kPopupWidth, bottom - height, kPopupWidth, height, menuBar, nullptr,
        nullptr, nullptr, std::move(state));
}

void OnKeyTapped(HWND menuBar, const Key& key) {
    if (!key.command.enabled) return;
    if (key.opensPopup) {
        HWND open = OpenPopup();
        const bool sameKey = open && core::DataOf<PopupState>(open)->menuBar == menuBar;
        if (sameKey)
            ClosePopup();
        else
            OpenPopupFor(menuBar, key);
        return;
    }
    ClosePopup();
    SendCommand(menuBar, key.command.command);
}

// A dark blue band with a light line along its top; each soft key's text is centred in its share
// of the width, and a thin line parts neighbouring keys.
void PaintMenuBar(HWND hwnd, const MenuBarState& bar) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    gdi::FillGradient(dc, client, look::kBarTop, look::kBarBottom);
    gdi::FillSolid(dc, {client.left, client.top, client.right, client.top + 1}, look::kBarLine);
    const int n = static_cast<int>(bar.keys.size());
    for (int i = 0; i < n; ++i) {
        RECT r{core::Width(client) * i / n, 0, core::Width(client) * (i + 1) / n, client.bottom};
        if (i > 0)
            gdi::FillSolid(dc, {r.left, r.top + 5, r.left + 1, r.bottom - 4}, look::kBarLine);
        const Command& key = bar.keys[static_cast<std::size_t>(i)].command;
        controls::DrawLine(dc, key.text, r, DT_CENTER,
                           key.enabled ? look::kBarText : look::kBarGreyText);
    }
    EndPaint(hwnd, &ps);
}

LRESULT MenuBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* bar = core::DataOf<MenuBarState>(hwnd);
    if (!bar) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case SHCMBM_OVERRIDEKEY: {
        if (wParam != VK_TBACK) return FALSE;
        const DWORD mask = LOWORD(static_cast<std::uintptr_t>(lParam));
        const DWORD state = HIWORD(static_cast<std::uintptr_t>(lParam));
        bar->backKeyFlags = (bar->backKeyFlags & ~mask) | (state & mask);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: bar->pressedKey = KeyAt(hwnd, *bar, lParam); return 0;
    case WM_LBUTTONUP: {
        const int key = std::exchange(bar->pressedKey, -1);
        if (key >= 0 && key == KeyAt(hwnd, *bar, lParam))
            OnKeyTapped(hwnd, Key(bar->keys[static_cast<std::size_t>(key)]));
        return 0;
    }
    case WM_PAINT: PaintMenuBar(hwnd, *bar); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

int ItemAt(const PopupState& popup, LPARAM point) {
    const int y = static_cast<short>(HIWORD(point));
    const int row = y / kPopupRowHeight;
    return (y >= 0 && row < static_cast<int>(popup.items.size())) ? row : -1;
}

// A white list of the items in a dark outline, one row each.
void PaintPopup(HWND hwnd, const PopupState& popup) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    gdi::FillSolid(dc, client, look::kWindow);
    gdi::DrawFrame(dc, client, look::kBorder);
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
        const int top = static_cast<int>(i) * kPopupRowHeight;
        RECT r{8, top, client.right - 1, top + kPopupRowHeight};
        controls::DrawLine(dc, popup.items[i].text, r, DT_LEFT,
                           controls::TextColour(popup.items[i].enabled));
    }
    EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* popup = core::DataOf<PopupState>(hwnd);
    if (!popup) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: popup->pressedItem = ItemAt(*popup, lParam); return 0;
    case WM_LBUTTONUP: {
        const int item = std::exchange(popup->pressedItem, -1);
        if (item < 0 || item != ItemAt(*popup, lParam)) return 0;
        const Command chosen = popup->items[static_cast<std::size_t>(item)];
        if (!chosen.enabled) return 0;
        HWND menuBar = popup->menuBar;
        ClosePopup();
        SendCommand(menuBar, chosen.command);
        return 0;
    }
    case WM_DESTROY:
        if (OpenPopupHandle() == hwnd) OpenPopupHandle() = nullptr;
        return 0;
    case WM_PAINT: PaintPopup(hwnd, *popup); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// --- Reading the resources ---------------------------------------------------------------------

std::vector<Command> PopupCommands(const res::MenuItem& popup) {
    std::vector<Command> commands;
    for (const auto& item : popup.children)
        if (!item.IsPopup() && !item.IsSeparator())
            commands.push_back({item.text, item.command, !(item.flags & res::kMenuGrayed)});
    return commands;
}

std::optional<std::u16string> LoadText(HINSTANCE module, UINT id) {
    WCHAR buffer[256] = {};
    const int length = LoadStringW(module, id, buffer, 256);
    if (length <= 0) return std::nullopt;
    return std::u16string(buffer, static_cast<std::size_t>(length));
}

// The soft keys of a menu-bar resource and the menu it names, or nothing when either resource is
// missing or malformed, or a text cannot be loaded.
std::optional<std::vector<Key>> LoadKeys(HINSTANCE module, UINT menuBarId) {
    const ZkModule& source = module ? *module : res::ProgramModule();
    const auto barBytes = res::FindData(source, MAKEINTRESOURCEW(menuBarId), RT_MENUBAR_NAME);
    if (!barBytes) return std::nullopt;
    const auto bar = res::ParseMenuBar(*barBytes);
    if (!bar || bar->buttons.empty()) return std::nullopt;
    const auto menuBytes = res::FindData(source, MAKEINTRESOURCEW(bar->menuId), RT_MENU);
    if (!menuBytes) return std::nullopt;
    const auto menu = res::ParseMenu(*menuBytes);
    if (!menu) return std::nullopt;
    std::vector<Key> keys;
    for (const auto& button : bar->buttons) {
        const auto text = LoadText(const_cast<ZkModule*>(&source), button.stringId);
        if (!text) return std::nullopt;
        Key key{{*text, button.command, button.Enabled()}, button.opensPopup, {}};
        if (button.opensPopup) {
            const res::MenuItem* popup = res::PopupOf(*menu, button);
            if (!popup) return std::nullopt;
            key.popup = PopupCommands(*popup);
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

} // namespace

void RegisterShellClasses() {
    core::WindowClass bar;
    bar.name = classes::kMenuBar;
    bar.proc = MenuBarProc;
    bar.internal = true;
    bar.takesActivation = false;
    core::RegisterSystemClass(bar);
    core::WindowClass popup = bar;
    popup.name = classes::kPopupMenu;
    popup.proc = PopupProc;
    core::RegisterSystemClass(popup);
}

HWND MenuBarOf(HWND owner) {
    if (!owner) return nullptr;
    HWND found = nullptr;
    for (HWND top : core::TopLevelWindows())
        if (core::IsClass(top, classes::kMenuBar) && OwnerOf(top) == owner) found = top;
    return found;
}

std::vector<SoftKey> SoftKeysOf(HWND menuBar) {
    std::vector<SoftKey> keys;
    if (auto* bar = core::DataOf<MenuBarState>(menuBar))
        for (const auto& key : bar->keys)
            keys.push_back({key.command.text, key.command.enabled, key.opensPopup});
    return keys;
}

std::optional<POINT> SoftKeyPoint(HWND menuBar, int index) {
    auto* bar = core::DataOf<MenuBarState>(menuBar);
    if (!bar || index < 0 || index >= static_cast<int>(bar->keys.size())) return std::nullopt;
    RECT client{};
    GetClientRect(menuBar, &client);
    const int n = static_cast<int>(bar->keys.size());
    return POINT{core::Width(client) * (2 * index + 1) / (2 * n), core::Height(client) / 2};
}

HWND OpenPopup() {
    HWND popup = OpenPopupHandle();
    return core::DataOf<PopupState>(popup) ? popup : nullptr;
}

std::vector<std::u16string> PopupItemTexts(HWND popup) {
    std::vector<std::u16string> texts;
    if (auto* state = core::DataOf<PopupState>(popup))
        for (const auto& item : state->items)
            texts.push_back(item.text);
    return texts;
}

std::optional<POINT> PopupItemPoint(HWND popup, std::u16string_view text) {
    auto* state = core::DataOf<PopupState>(popup);
    if (!state) return std::nullopt;
    for (std::size_t i = 0; i < state->items.size(); ++i)
        if (state->items[i].text == text)
            return POINT{kPopupWidth / 2,
                         static_cast<LONG>(i) * kPopupRowHeight + kPopupRowHeight / 2};
    return std::nullopt;
}

void ClosePopup() {
    if (HWND popup = std::exchange(OpenPopupHandle(), nullptr)) DestroyWindow(popup);
}

std::optional<MSG> PopupItemCommand(HWND owner, std::u16string_view text) {
    const auto* bar = core::DataOf<MenuBarState>(MenuBarOf(owner));
    if (!bar) return std::nullopt;
    for (const Key& key : bar->keys)
        for (const Command& item : key.popup)
            if (item.enabled && item.text == text)
                return MSG{owner, WM_COMMAND, MAKEWPARAM(item.command, 0), 0, 0, {}};
    return std::nullopt;
}

std::optional<MSG> BackKeyMessage(HWND activeWindow, bool released) {
    HWND menuBar = MenuBarOf(activeWindow);
    auto* bar = core::DataOf<MenuBarState>(menuBar);
    if (!bar || !(bar->backKeyFlags & SHMBOF_NOTIFY)) return std::nullopt;
    const WORD modifiers = released ? static_cast<WORD>(MOD_KEYUP) : WORD{0};
    return MSG{activeWindow, WM_HOTKEY, VK_TBACK, MAKELPARAM(modifiers, VK_TBACK), 0, {}};
}

} // namespace zk::shell

using namespace zk;

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    if (!info || info->cbSize != sizeof(SHMENUBARINFO)) return FALSE;
    info->hwndMB = nullptr;
    if (!IsWindow(info->hwndParent)) return FALSE;
    auto keys = shell::LoadKeys(info->hInstRes, info->nToolBarId);
    if (!keys) return FALSE;
    auto state = std::make_unique<shell::MenuBarState>();
    state->keys = std::move(*keys);
    const int top = core::FormArea().bottom;
    info->hwndMB = core::CreateWindowWithData(
        0, classes::kMenuBar, nullptr, WS_POPUP | WS_VISIBLE, 0, top, look::kScreenWidth,
        look::kMenuBarHeight, info->hwndParent, nullptr, info->hInstRes, nullptr, std::move(state));
    return info->hwndMB ? TRUE : FALSE;
}
