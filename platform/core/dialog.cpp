// The dialog manager: modal dialogs built from dialog templates, the dialog window's own
// procedure around the program's dialog procedure, the modal loop with its keyboard navigation,
// and the dialog item calls.
//
// Dialog units. A template's positions are in dialog units: a quarter of the average character
// width horizontally and an eighth of the character height vertically. Text is laid out in cells
// of 6 x 13 pixels for an 8-point font (96 dots per inch), and a font of p points scales that
// cell: width round(6p / 8), height round(13p / 8) pixels. So for the 8-point fonts of the
// program's templates x pixels = x * 6 / 4 and y pixels = y * 13 / 8, rounded to the nearest.
// A template without a font uses 8 points.
//
// Index
//   1. The dialog record and the dialog window procedure
//   2. Building a dialog from its template
//   3. The modal loop and its keyboard navigation
//   4. DialogBoxIndirectParamW, EndDialog
//   5. Dialog items
#include <algorithm>
#include <utility>

#include "core/core.h"
#include "core/dialog.h"
#include "core/paint.h"
#include "core/run_state.h"
#include "gdi/look.h"
#include "platform/classes.h"
#include "resources/dialog_template.h"
#include "resources/module.h"

namespace zk::core {

// 1. The dialog record and the dialog window procedure ------------------------------------------

namespace {

constexpr int kDefaultFontPoints = 8;
// Modal dialogs nested deeper than this are refused: a program that opens a dialog from every
// dialog's initialisation fails instead of exhausting the stack.
constexpr std::size_t kMaxModalDepth = 32;

struct ModalState {
    HWND dialog = nullptr;
    bool ended = false;
    INT_PTR result = 0;
};

struct DialogData final : WindowData {
    DLGPROC proc = nullptr;
    LONG msgResult = 0;
    LONG_PTR user = 0; // DWLP_USER
    int baseX = 6;     // pixels per 4 horizontal dialog units
    int baseY = 13;    // pixels per 8 vertical dialog units
    ModalState* modal = nullptr;
    HWND disabledOwner = nullptr; // the owner this dialog disabled, until it is enabled again
};

std::vector<ModalState*>& ModalStack() {
    static std::vector<ModalState*> stack;
    return stack;
}

void ResetDialogs() {
    ModalStack().clear();
}

[[maybe_unused]] const bool dialogsResetRegistered = AddRunStateReset(ResetDialogs);

// Counts the dialog calls in progress, including those still in their initialisation.
class NestingGuard {
  public:
    NestingGuard() : ok_(depth_ < kMaxModalDepth) {
        if (ok_) ++depth_;
    }
    ~NestingGuard() {
        if (ok_) --depth_;
    }
    bool ok() const { return ok_; }

  private:
    static inline std::size_t depth_ = 0;
    bool ok_;
};

// Messages whose dialog-procedure result is the window procedure's result itself; for every
// other message a dialog procedure that handles it leaves its result in DWL_MSGRESULT.
bool ResultIsDirect(UINT msg) {
    return msg == WM_INITDIALOG;
}

LRESULT DefDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE:
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogData* d = DataOf<DialogData>(hwnd);
    if (!d || !d->proc) return DefDialogProc(hwnd, msg, wParam, lParam);
    const INT_PTR handled = d->proc(hwnd, msg, wParam, lParam);
    d = DataOf<DialogData>(hwnd); // the procedure may have destroyed its dialog
    if (ResultIsDirect(msg)) return handled;
    if (handled) return d ? d->msgResult : 0;
    return d ? DefDialogProc(hwnd, msg, wParam, lParam) : 0;
}

} // namespace

void RegisterDialogClass() {
    WindowClass cls;
    cls.name = classes::kDialog;
    cls.proc = DialogWindowProc;
    cls.background = GetStockObject(WHITE_BRUSH);
    cls.internal = true;
    RegisterSystemClass(std::move(cls));
}

LONG* DialogMessageResult(HWND hwnd) {
    DialogData* d = DataOf<DialogData>(hwnd);
    return d ? &d->msgResult : nullptr;
}

LONG_PTR* DialogUserData(HWND hwnd) {
    DialogData* d = DataOf<DialogData>(hwnd);
    return d ? &d->user : nullptr;
}

HWND ActiveModalDialog() {
    auto& stack = ModalStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (!(*it)->ended && Live((*it)->dialog)) return (*it)->dialog;
    return nullptr;
}

// 2. Building a dialog from its template -----------------------------------------------------

namespace {

void SetBaseUnits(DialogData& d, int fontPoints) {
    const int points = fontPoints > 0 ? fontPoints : kDefaultFontPoints;
    d.baseX = std::max(1, MulDivRound(points, 6, 8));
    d.baseY = std::max(1, MulDivRound(points, 13, 8));
}

RECT ToPixels(const DialogData& d, short x, short y, short cx, short cy) {
    return {MulDivRound(x, d.baseX, 4), MulDivRound(y, d.baseY, 8), MulDivRound(x + cx, d.baseX, 4),
            MulDivRound(y + cy, d.baseY, 8)};
}

// Creates the dialog window (hidden) and its controls in template order; nullptr when the
// window or any control cannot be made.
HWND CreateDialogWindow(const res::DialogTemplate& t, HINSTANCE instance, HWND owner) {
    auto data = std::make_unique<DialogData>();
    SetBaseUnits(*data, t.fontPointSize);
    const RECT r = ToPixels(*data, t.x, t.y, t.cx, t.cy);
    const DWORD style = (t.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
    HWND dialog =
        CreateWindowWithData(t.exStyle, classes::kDialog, t.caption.c_str(), style, r.left,
                             r.top + look::kNavigationBarHeight, Width(r), Height(r), owner,
                             nullptr, instance, nullptr, std::move(data));
    if (!dialog) return nullptr;
    SetDialogFont(dialog, t.fontName, t.fontPointSize);
    const DialogData& d = *DataOf<DialogData>(dialog);
    for (const auto& item : t.items) {
        const RECT ir = ToPixels(d, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowExW(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, ir.left,
            ir.top, Width(ir), Height(ir), dialog,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), instance, nullptr);
        if (!control || !Live(dialog)) {
            DestroyWindow(dialog);
            return nullptr;
        }
    }
    return dialog;
}

} // namespace

// 3. The modal loop and its keyboard navigation ------------------------------------------------

HWND NextTabStop(HWND dialog, HWND from, bool backward) {
    ZkWindow* d = Live(dialog);
    if (!d) return nullptr;
    std::vector<HWND> stops;
    for (HWND child : d->children) {
        ZkWindow* c = Live(child);
        if (c && (c->style & WS_TABSTOP) && !(c->style & WS_DISABLED) && (c->style & WS_VISIBLE))
            stops.push_back(child);
    }
    if (stops.empty()) return nullptr;
    // The control of the dialog that holds `from` (from may be deeper, or elsewhere).
    HWND current = nullptr;
    for (HWND child : d->children)
        if (IsDescendant(child, from)) current = child;
    const auto& order = d->children;
    auto pos = std::find(order.begin(), order.end(), current);
    if (pos == order.end()) return backward ? stops.back() : stops.front();
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const auto start = pos - order.begin();
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        const auto i = ((start + (backward ? -step : step)) % n + n) % n;
        if (std::find(stops.begin(), stops.end(), order[i]) != stops.end()) return order[i];
    }
    return nullptr;
}

void FocusDialogControl(HWND control) {
    if (!control) return;
    SetFocus(control);
    if (GetFocus() == control && IsClass(control, classes::kEdit))
        SendMessageW(control, EM_SETSEL, 0, -1);
}

namespace {

bool IsPushButton(HWND hwnd) {
    return IsClass(hwnd, classes::kButton) && IsWindowEnabled(hwnd) && IsWindowVisible(hwnd);
}

HWND DefaultPushButton(HWND dialog) {
    ZkWindow* d = Live(dialog);
    if (!d) return nullptr;
    for (HWND child : d->children)
        if (IsPushButton(child) && (Live(child)->style & 0xF) == BS_DEFPUSHBUTTON) return child;
    return nullptr;
}

// The dialog's own keys, taken before the control sees them: Tab and Shift+Tab move through the
// tab stops; Enter pushes the focused button, else the default push button. Gives true when the
// key was used.
bool HandleDialogKey(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !IsDescendant(dialog, msg.hwnd)) return false;
    if (msg.wParam == VK_TAB) {
        const bool backward = GetKeyState(VK_SHIFT) < 0;
        FocusDialogControl(NextTabStop(dialog, GetFocus(), backward));
        return true;
    }
    if (msg.wParam == VK_RETURN) {
        HWND focus = GetFocus();
        HWND button =
            IsDescendant(dialog, focus) && IsPushButton(focus) ? focus : DefaultPushButton(dialog);
        if (!button) return false;
        SendMessageW(button, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

// Runs messages until the dialog ends or goes away. A quit message ends the loop and is posted
// again, so that every enclosing loop ends in turn.
void RunModalLoop(ModalState& state) {
    while (!state.ended && Live(state.dialog)) {
        MSG msg{};
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got < 0) return;
        if (HandleDialogKey(state.dialog, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void EnableOwnerAgain(DialogData& d) {
    if (HWND owner = std::exchange(d.disabledOwner, nullptr); Live(owner))
        EnableWindow(owner, TRUE);
}

bool CanTakeFocusBack(HWND hwnd) {
    return Live(hwnd) && IsWindowVisible(hwnd) && AcceptsInput(hwnd);
}

} // namespace

} // namespace zk::core

using namespace zk::core;

// 4. DialogBoxIndirectParamW, EndDialog --------------------------------------------------------

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam) {
    if (!dialogTemplate || (owner && !Live(owner))) return -1;
    NestingGuard nesting;
    if (!nesting.ok()) return -1;
    const auto bytes = zk::res::ResourceSpanContaining(dialogTemplate);
    if (!bytes) return -1;
    const auto parsed = zk::res::ParseDialogTemplate(*bytes);
    if (!parsed) return -1;

    HWND focusBefore = GetFocus();
    HWND dialog = CreateDialogWindow(*parsed, instance, owner);
    if (!dialog) return -1;
    ZkWindow* w = Live(dialog);
    Pin pin(w);
    ModalState state{dialog};
    DataOf<DialogData>(dialog)->proc = dialogProc;
    DataOf<DialogData>(dialog)->modal = &state;

    const LRESULT init =
        SendMessageW(dialog, WM_INITDIALOG,
                     reinterpret_cast<WPARAM>(NextTabStop(dialog, nullptr, false)), initParam);
    // TRUE (any non-zero result) asks for the default focus: the first control that can take it.
    if (init && Live(dialog) && !state.ended)
        FocusDialogControl(NextTabStop(dialog, nullptr, false));

    if (Live(dialog) && !state.ended) {
        if (HWND top = w->owner; Live(top) && IsWindowEnabled(top)) {
            DataOf<DialogData>(dialog)->disabledOwner = top;
            EnableWindow(top, FALSE);
        }
        if (parsed->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
        ModalStack().push_back(&state);
        RunModalLoop(state);
        std::erase(ModalStack(), &state);
    }

    if (DialogData* d = DataOf<DialogData>(dialog)) {
        d->modal = nullptr;
        EnableOwnerAgain(*d);
    }
    DestroyWindow(dialog);
    if (CanTakeFocusBack(focusBefore)) SetFocus(focusBefore);
    return state.result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogData* d = DataOf<DialogData>(dialog);
    if (!d) return FALSE;
    if (d->modal) {
        d->modal->ended = true;
        d->modal->result = result;
    }
    // The owner works again at once and the dialog leaves the screen; the loop ends after the
    // message being handled.
    EnableOwnerAgain(*d);
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

// 5. Dialog items -------------------------------------------------------------------------------

HWND GetDlgItem(HWND dialog, int id) {
    ZkWindow* d = Live(dialog);
    if (!d) return nullptr;
    for (HWND child : d->children)
        if (Live(child)->id == id) return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    ZkWindow* w = Live(hwnd);
    return (w && w->parent) ? w->id : 0;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount) {
    if (buffer && maxCount > 0) buffer[0] = 0;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    return static_cast<UINT>(GetWindowTextW(item, buffer, maxCount));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, msg, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    DialogData* d = DataOf<DialogData>(dialog);
    if (!d || !rect) return FALSE;
    *rect = {MulDivRound(rect->left, d->baseX, 4), MulDivRound(rect->top, d->baseY, 8),
             MulDivRound(rect->right, d->baseX, 4), MulDivRound(rect->bottom, d->baseY, 8)};
    return TRUE;
}
