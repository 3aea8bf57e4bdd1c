// What every calculator form shares: the opening steps, the menu commands Close, BackSpace and
// Decimal Point, the Back key, the shape of a calculator's dialog procedure, and the helpers a
// recompute is built from (telling its notifications, reading and screening fields, unit lists
// and other spin selectors, writing results).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/number_text.h"
#include "platform/api.h"
#include "resources/app_ids.h"

// Input fields are read through a buffer of this many characters, terminator included.
inline constexpr int kFieldBufferSize = 500;

// Gives the full-screen form `dialog` the menu bar `menuBarId` of `module`'s resources: the menu
// bar's window, or nullptr when it cannot be made.
HWND CreateFormMenuBar(HWND dialog, HINSTANCE module, int menuBarId);

// Sizes the form to the whole screen, input panel down.
void SizeFormToScreen(HWND dialog);

// Handles the messages every calculator form treats alike. A calculator's dialog procedure calls
// it first and returns its value when it gives one:
// - WM_INITDIALOG: runs the frame's opening (menu bar IDR_CALCULATOR_MENU, Back key override,
//   full screen, input panel raised). Gives -1 when the menu bar cannot be made (the calculator
//   must then not run its own initialisation); gives nothing on success, so that the calculator
//   goes on with its own initialisation and returns TRUE.
// - WM_COMMAND Close, BackSpace, Decimal Point, and WM_HOTKEY of the Back key: carries them out
//   and gives FALSE.
// - anything else: gives nothing.
std::optional<INT_PTR> HandleFrameMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The notification code and control of a WM_COMMAND, when it is a control's notification.
struct ControlNotification {
    int controlId;
    WORD code;
};
std::optional<ControlNotification> AsControlNotification(UINT message, WPARAM wParam,
                                                         LPARAM lParam);

// The shape of a calculator's dialog procedure: the frame's own messages first
// (HandleFrameMessage); then `open(dialog)` on WM_INITDIALOG, giving TRUE;
// `onNotification(dialog, notification)` for each control notification, giving FALSE; FALSE for
// everything else.
template <class Open, class OnNotification>
INT_PTR HandleCalculatorMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                Open&& open, OnNotification&& onNotification) {
    if (auto result = HandleFrameMessage(dialog, message, wParam, lParam)) return *result;
    if (message == WM_INITDIALOG) {
        open(dialog);
        return TRUE;
    }
    if (auto notification = AsControlNotification(message, wParam, lParam))
        onNotification(dialog, *notification);
    return FALSE;
}

// The same shape for a form that several calculators share, each giving its own description of
// it: `open(dialog, form)` on WM_INITDIALOG, `onNotification(dialog, form, notification)` for each
// control notification.
template <class Form>
INT_PTR HandleCalculatorMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                const Form& form, void (*open)(HWND, const Form&),
                                void (*onNotification)(HWND, const Form&,
                                                       const ControlNotification&)) {
    return HandleCalculatorMessage(
        dialog, message, wParam, lParam, [&](HWND d) { open(d, form); },
        [&](HWND d, const ControlNotification& notification) {
            onNotification(d, form, notification);
        });
}

// Control identifiers, written in place ({IDC_A, IDC_B}) or kept in an array. It only views them,
// so it serves as a parameter and is never kept.
class ControlIds {
  public:
    ControlIds(std::initializer_list<int> ids) : ids_(ids.begin(), ids.size()) {}
    template <std::size_t N> ControlIds(const std::array<int, N>& ids) : ids_(ids) {}

    bool Contains(int controlId) const;
    std::span<const int> Span() const { return ids_; }

  private:
    std::span<const int> ids_;
};

// Whether the notification is `code` from one of `controlIds`.
bool IsNotification(const ControlNotification& notification, WORD code, ControlIds controlIds);

// Whether the notification is an edit of one of the input fields or a step of one of the lists:
// the changes that recompute most forms.
bool IsFieldOrListChange(const ControlNotification& notification, ControlIds inputIds,
                         ControlIds listIds);

// Reads a field's text through the 500-character buffer (at most 499 characters).
std::u16string ReadField(HWND dialog, int controlId);

struct ScreenedField {
    int controlId;
    std::u16string_view text; // as read by ReadField
};

// Screens a recompute's input fields in order. A field holding exactly " ", "e" or "E" is
// cleared (selected and cut) and the recompute ends; otherwise an empty field empties every
// output field and the recompute ends. Gives true when the recompute may go on.
bool ScreenInputFields(HWND dialog, std::span<const ScreenedField> fields,
                       std::span<const int> outputFields);
bool ScreenInputFields(HWND dialog, std::initializer_list<ScreenedField> fields,
                       std::initializer_list<int> outputFields);

// Reads a recompute's input fields, screens them in this order (ScreenInputFields, emptying
// `outputIds`) and gives their numbers; gives nothing when the screening ended the recompute.
template <std::size_t N>
std::optional<std::array<double, N>>
ReadScreenedInputs(HWND dialog, const std::array<int, N>& inputIds, ControlIds outputIds) {
    std::array<std::u16string, N> texts;
    std::array<ScreenedField, N> fields;
    for (std::size_t i = 0; i < N; ++i) {
        texts[i] = ReadField(dialog, inputIds[i]);
        fields[i] = {inputIds[i], texts[i]};
    }
    if (!ScreenInputFields(dialog, fields, outputIds.Span())) return std::nullopt;
    std::array<double, N> numbers;
    for (std::size_t i = 0; i < N; ++i)
        numbers[i] = ParseFieldNumber(texts[i]);
    return numbers;
}

// Writes a result into an output field in the given format.
void WriteResult(HWND dialog, int controlId, double value,
                 const ResultFormat& format = kDefaultResultFormat);

// Empties and refills a spin selector's list and selects `selected`; the program's own changes
// never notify.
void FillList(HWND dialog, int listId, std::span<const std::u16string_view> entries,
              int selected = 0);
void FillList(HWND dialog, int listId, std::initializer_list<std::u16string_view> entries,
              int selected = 0);

// Sets a control's text (a label, say).
void SetControlText(HWND dialog, int controlId, std::u16string_view text);

// The selected index of a spin selector's list (-1 when none).
int ListSelection(HWND dialog, int listId);

// Which of the `count` entries of a list filled from a table is selected. A two-entry list reads
// as a switch: its first entry at selection 0, its second at any other. A longer list gives its
// selected entry, or its first when nothing valid is selected.
std::size_t SelectedIndex(HWND dialog, int listId, std::size_t count);

// The entry of a table (an array or span) that is selected in the list filled from it.
template <class Table> const auto& SelectedEntry(HWND dialog, int listId, const Table& table) {
    return table[SelectedIndex(dialog, listId, std::size(table))];
}

// The texts of a table's entries (each has a `text`), in order: what a list filled from the
// table shows.
template <class Table> std::vector<std::u16string_view> EntryTexts(const Table& table) {
    std::vector<std::u16string_view> texts;
    texts.reserve(std::size(table));
    for (const auto& entry : table)
        texts.push_back(entry.text);
    return texts;
}

// A two-entry list's value: `first` at selection 0, `second` at any other.
double PairFactor(HWND dialog, int listId, double first, double second);

// One entry of a unit list: its text and the factor it stands for.
struct UnitEntry {
    std::u16string_view text;
    double factor;
};

// Fills a unit list with its entries' texts and selects `selected`.
void FillUnitList(HWND dialog, int listId, std::span<const UnitEntry> units, int selected = 0);

// The factor of a unit list's selected entry (chosen as SelectedIndex says).
double SelectedFactor(HWND dialog, int listId, std::span<const UnitEntry> units);
