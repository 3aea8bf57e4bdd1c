/*
 * Implements the circuit calculators' shared helpers. A dialog procedure body passes each message
 * to the frame, then to the form's opening step or to its notification handler. The unit-list
 * helpers fill a list from a table of entries and read back the selected entry's factor by its
 * index in that same table.
 */
#include "calculators/circuit/form_helpers.h"

#include <algorithm>
#include <vector>

namespace circuit {

INT_PTR HandleCalculatorMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                void (*open)(HWND dialog),
                                void (*onNotification)(HWND dialog,
                                                       const ControlNotification& notification)) {
    // The frame handles a message first; a message it handles never reaches `open` or
    // `onNotification`.
    if (auto result = HandleFrameMessage(dialog, message, wParam, lParam)) return *result;
    if (message == WM_INITDIALOG) {
        open(dialog);
        return TRUE;
    }
    // Notifications, like every other message the frame leaves, end with FALSE.
    if (auto notification = AsControlNotification(message, wParam, lParam)) {
        onNotification(dialog, *notification);
    }
    return FALSE;
}

void FillUnitList(HWND dialog, int listId, std::span<const UnitEntry> entries) {
    // The views point at the entries' own texts, so nothing is copied before FillList.
    std::vector<std::u16string_view> texts;
    texts.reserve(entries.size());
    for (const UnitEntry& entry : entries)
        texts.push_back(entry.text);
    FillList(dialog, listId, texts);
}

double SelectedFactor(HWND dialog, int listId, std::span<const UnitEntry> entries) {
    const int selection = ListSelection(dialog, listId);
    // A selection of -1 (nothing selected), or an index past the table, falls back to the first
    // entry, so `entries` must not be empty.
    if (selection < 0 || static_cast<std::size_t>(selection) >= entries.size()) {
        return entries.front().factor;
    }
    return entries[static_cast<std::size_t>(selection)].factor;
}

bool IsOneOf(std::span<const int> controlIds, int controlId) {
    return std::ranges::find(controlIds, controlId) != controlIds.end();
}

} // namespace circuit
