// What every calculator form shares: the opening steps, the menu commands Close, BackSpace and
// Decimal Point, the Back key, and the helpers a recompute is built from (reading fields,
// screening them, filling and reading spin selectors, writing results).
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frame/number_text.h"
#include "platform/api.h"

// Menu commands of the calculator forms and the catalogue.
inline constexpr int kCommandClose = 8;
inline constexpr int kCommandMenu = 40012;
inline constexpr int kCommandBackSpace = 40015;
inline constexpr int kCommandDecimalPoint = 40016;
inline constexpr int kCommandSelect = 40017;

// The menu bar of every calculator form.
inline constexpr int kCalculatorMenuBar = 137;

// Input fields are read through a buffer of this many characters, terminator included.
inline constexpr int kFieldBufferSize = 500;

// Handles the messages every calculator form treats alike. A calculator's dialog procedure calls
// it first and returns its value when it gives one:
// - WM_INITDIALOG: runs the frame's opening (menu bar 137, Back key override, full screen, input
//   panel raised). Gives -1 when the menu bar cannot be made (the calculator must then not run
//   its own initialisation); gives nothing on success, so that the calculator goes on with its
//   own initialisation and returns TRUE.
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

// Writes a result into an output field in the given format.
void WriteResult(HWND dialog, int controlId, double value,
                 const ResultFormat& format = kDefaultResultFormat);

// Empties and refills a spin selector's list and selects `selected`; the program's own changes
// never notify.
void FillList(HWND dialog, int listId, std::span<const std::u16string_view> entries,
              int selected = 0);
void FillList(HWND dialog, int listId, std::initializer_list<std::u16string_view> entries,
              int selected = 0);

// The selected index of a spin selector's list (-1 when none).
int ListSelection(HWND dialog, int listId);

// A unit list's factor: the first factor at selection 0, the second at any other selection.
double PairFactor(HWND dialog, int listId, double first, double second);
