// The calculator forms' shared frame: opening, the menu commands and the Back key, and the helpers
// every recompute is built from.
//
// Index
//   1. Opening
//   2. Editing commands (BackSpace, Decimal Point, the Back key)
//   3. Message dispatch and control notifications
//   4. Recompute helpers (fields, screening, results, spin selectors, unit lists)
#include "frame/frame.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// ---- 1. Opening ---------------------------------------------------------------------------------

// Makes the form's menu bar, takes over the Back key, sizes the form to the screen and raises the
// input panel. False when the menu bar cannot be made; nothing else is done then.
bool OpenCalculatorFrame(HWND dialog) {
    HWND menuBar = CreateFormMenuBar(dialog, GetModuleHandleW(nullptr), IDR_CALCULATOR_MENU);
    if (!menuBar) return false;

    // The Back key loses its default action and reaches the form as WM_HOTKEY, on press and on
    // release.
    constexpr WORD kOverride = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
    SendMessageW(menuBar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(kOverride, kOverride));

    SizeFormToScreen(dialog);
    SHSipPreference(dialog, SIP_UP);
    return true;
}

// ---- 2. Editing commands ------------------------------------------------------------------------

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Where the character that ends just before `pos` starts: one code unit back, or two when it is
// a surrogate pair (so that no half of a character is ever left behind).
std::size_t CharacterStartBefore(std::u16string_view text, std::size_t pos) {
    if (pos >= 2 && IsLowSurrogate(text[pos - 1]) && IsHighSurrogate(text[pos - 2])) return pos - 2;
    return pos - 1;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// The focused control when it is an edit whose text the user may change: the editing commands
// change nothing in a read-only field (a displayed result), in a spin selector or without focus.
HWND FocusedWritableEdit() {
    HWND focus = GetFocus();
    if (focus == nullptr) return nullptr;
    WCHAR className[16]{};
    const int length = GetClassNameW(focus, className, static_cast<int>(std::size(className)));
    if (!EqualsIgnoringAsciiCase({className, static_cast<std::size_t>(std::max(length, 0))},
                                 u"Edit"))
        return nullptr;
    if (static_cast<DWORD>(GetWindowLongW(focus, GWL_STYLE)) & ES_READONLY) return nullptr;
    return focus;
}

// The whole text of a window, however long.
std::u16string WholeText(HWND hwnd) {
    std::vector<WCHAR> buffer(static_cast<std::size_t>(std::max(GetWindowTextLengthW(hwnd), 0)) +
                              1);
    const int length = GetWindowTextW(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    return {buffer.data(), static_cast<std::size_t>(std::max(length, 0))};
}

// Replaces an edit's text (its change notification follows at once) and puts the caret at the end.
void SetTextWithCaretAtEnd(HWND edit, const std::u16string& text) {
    SetWindowTextW(edit, text.c_str());
    SendMessageW(edit, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
}

// BackSpace: removes the last character of the focused field, wherever its caret stands.
void BackSpace() {
    HWND edit = FocusedWritableEdit();
    if (edit == nullptr) return;
    std::u16string text = WholeText(edit);
    if (text.empty()) return;
    text.resize(CharacterStartBefore(text, text.size()));
    SetTextWithCaretAtEnd(edit, text);
}

// Decimal Point: appends "." to the focused field unless its text already holds one.
void DecimalPoint() {
    HWND edit = FocusedWritableEdit();
    if (edit == nullptr) return;
    std::u16string text = WholeText(edit);
    if (text.find(u'.') != std::u16string::npos) return;
    text += u'.';
    SetTextWithCaretAtEnd(edit, text);
}

// The Back key: deletes the selection of the focused field, or else the character before its
// caret.
void BackKey() {
    HWND edit = FocusedWritableEdit();
    if (edit == nullptr) return;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start == end) {
        if (start == 0) return;
        const std::u16string text = WholeText(edit);
        const std::size_t caret = std::min<std::size_t>(start, text.size());
        if (caret == 0) return;
        SendMessageW(edit, EM_SETSEL, CharacterStartBefore(text, caret),
                     static_cast<LPARAM>(caret));
    }
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u""));
}

bool IsBackKeyRelease(LPARAM lParam) {
    return HIWORD(static_cast<std::uintptr_t>(lParam)) == VK_TBACK &&
           (LOWORD(static_cast<std::uintptr_t>(lParam)) & MOD_KEYUP) != 0;
}

bool IsBackKey(LPARAM lParam) {
    return HIWORD(static_cast<std::uintptr_t>(lParam)) == VK_TBACK;
}

} // namespace

// ---- 3. Message dispatch and control notifications ----------------------------------------------

HWND CreateFormMenuBar(HWND dialog, HINSTANCE module, int menuBarId) {
    SHMENUBARINFO menuBar{};
    menuBar.cbSize = sizeof(SHMENUBARINFO);
    menuBar.hwndParent = dialog;
    menuBar.dwFlags = 0;
    menuBar.nToolBarId = static_cast<UINT>(menuBarId);
    menuBar.hInstRes = module;
    menuBar.nBmpId = 0;
    menuBar.cBmpImages = 0;
    return SHCreateMenuBar(&menuBar) ? menuBar.hwndMB : nullptr;
}

void SizeFormToScreen(HWND dialog) {
    SHINITDLGINFO fullScreen{};
    fullScreen.dwMask = SHIDIM_FLAGS;
    fullScreen.hDlg = dialog;
    fullScreen.dwFlags = SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
    SHInitDialog(&fullScreen);
}

std::optional<INT_PTR> HandleFrameMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (!OpenCalculatorFrame(dialog)) return -1;
        return std::nullopt;
    case WM_COMMAND:
        // Command numbers never coincide with control identifiers, so the low word alone tells
        // a menu command from a control's notification.
        switch (LOWORD(wParam)) {
        case IDM_CLOSE: EndDialog(dialog, 0); return FALSE;
        case IDM_BACKSPACE: BackSpace(); return FALSE;
        case IDM_DECIMAL_POINT: DecimalPoint(); return FALSE;
        default: return std::nullopt;
        }
    case WM_HOTKEY:
        if (!IsBackKey(lParam)) return std::nullopt;
        // The press does nothing; the release deletes, so one press deletes one character.
        if (IsBackKeyRelease(lParam)) BackKey();
        return FALSE;
    default: return std::nullopt;
    }
}

std::optional<ControlNotification> AsControlNotification(UINT message, WPARAM wParam,
                                                         LPARAM lParam) {
    if (message != WM_COMMAND || lParam == 0) return std::nullopt;
    return ControlNotification{LOWORD(wParam), HIWORD(wParam)};
}

bool ControlIds::Contains(int controlId) const {
    return std::find(ids_.begin(), ids_.end(), controlId) != ids_.end();
}

bool IsNotification(const ControlNotification& notification, WORD code, ControlIds controlIds) {
    return notification.code == code && controlIds.Contains(notification.controlId);
}

bool IsFieldOrListChange(const ControlNotification& notification, ControlIds inputIds,
                         ControlIds listIds) {
    return IsNotification(notification, EN_CHANGE, inputIds) ||
           IsNotification(notification, LBN_SELCHANGE, listIds);
}

// ---- 4. Recompute helpers -----------------------------------------------------------------------

std::u16string ReadField(HWND dialog, int controlId) {
    WCHAR buffer[kFieldBufferSize]{};
    const UINT length = GetDlgItemTextW(dialog, controlId, buffer, kFieldBufferSize);
    return {buffer, std::min<std::size_t>(length, kFieldBufferSize - 1)};
}

namespace {

bool IsLoneClearedCharacter(std::u16string_view text) {
    return text.size() == 1 && (text[0] == u' ' || text[0] == u'e' || text[0] == u'E');
}

// Selects a field's whole text and cuts it: the field empties (its change notification starts a
// new recompute) and the character goes to the clipboard.
void CutWholeField(HWND dialog, int controlId) {
    SendDlgItemMessageW(dialog, controlId, EM_SETSEL, 0, -1);
    SendDlgItemMessageW(dialog, controlId, WM_CUT, 0, 0);
}

} // namespace

bool ScreenInputFields(HWND dialog, std::span<const ScreenedField> fields,
                       std::span<const int> outputFields) {
    for (const ScreenedField& field : fields) {
        if (IsLoneClearedCharacter(field.text)) {
            CutWholeField(dialog, field.controlId);
            return false;
        }
    }
    const bool anyEmpty = std::any_of(fields.begin(), fields.end(), [](const ScreenedField& field) {
        return field.text.empty();
    });
    if (!anyEmpty) return true;
    for (int output : outputFields)
        SetDlgItemTextW(dialog, output, u"");
    return false;
}

bool ScreenInputFields(HWND dialog, std::initializer_list<ScreenedField> fields,
                       std::initializer_list<int> outputFields) {
    return ScreenInputFields(dialog, std::span<const ScreenedField>(fields.begin(), fields.size()),
                             std::span<const int>(outputFields.begin(), outputFields.size()));
}

void WriteResult(HWND dialog, int controlId, double value, const ResultFormat& format) {
    SetDlgItemTextW(dialog, controlId, FormatResultText(value, format).c_str());
}

void SetControlText(HWND dialog, int controlId, std::u16string_view text) {
    SetDlgItemTextW(dialog, controlId, std::u16string(text).c_str());
}

void FillList(HWND dialog, int listId, std::span<const std::u16string_view> entries, int selected) {
    SendDlgItemMessageW(dialog, listId, LB_RESETCONTENT, 0, 0);
    for (std::u16string_view entry : entries) {
        const std::u16string terminated(entry);
        SendDlgItemMessageW(dialog, listId, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(terminated.c_str()));
    }
    SendDlgItemMessageW(dialog, listId, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void FillList(HWND dialog, int listId, std::initializer_list<std::u16string_view> entries,
              int selected) {
    FillList(dialog, listId, std::span<const std::u16string_view>(entries.begin(), entries.size()),
             selected);
}

int ListSelection(HWND dialog, int listId) {
    return static_cast<int>(SendDlgItemMessageW(dialog, listId, LB_GETCURSEL, 0, 0));
}

std::size_t SelectedIndex(HWND dialog, int listId, std::size_t count) {
    const int selection = ListSelection(dialog, listId);
    if (count == 2) return selection == 0 ? 0 : 1;
    const bool valid = selection >= 0 && static_cast<std::size_t>(selection) < count;
    return valid ? static_cast<std::size_t>(selection) : 0;
}

double PairFactor(HWND dialog, int listId, double first, double second) {
    return SelectedIndex(dialog, listId, 2) == 0 ? first : second;
}

void FillUnitList(HWND dialog, int listId, std::span<const UnitEntry> units, int selected) {
    FillList(dialog, listId, EntryTexts(units), selected);
}

double SelectedFactor(HWND dialog, int listId, std::span<const UnitEntry> units) {
    return SelectedEntry(dialog, listId, units).factor;
}
