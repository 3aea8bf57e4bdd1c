/*
 * Implements the helpers that the energy and light calculators share. Unit lists are filled from
 * entry tables and read back as factors by the same index. A dialog message is routed first to the
 * frame, then to the calculator's initialise step or its notification handler. A notification can
 * be matched against a code and a set of control ids.
 */
#include "calculators/energy/energy_common.h"

#include <algorithm>
#include <vector>

namespace energy {

void FillUnitList(HWND dialog, int listId, std::span<const UnitEntry> entries, int selected) {
    std::vector<std::u16string_view> texts;
    texts.reserve(entries.size());
    for (const UnitEntry& entry : entries)
        texts.push_back(entry.text);
    // The explicit span picks the FillList that takes a selection, so `selected` reaches the list.
    FillList(dialog, listId, std::span<const std::u16string_view>(texts), selected);
}

double SelectedFactor(HWND dialog, int listId, std::span<const UnitEntry> entries) {
    const int selection = ListSelection(dialog, listId);
    // With two entries, a selection of -1 or 2 is not valid and gives index 0, so `entries` must
    // hold at least one entry.
    const bool valid = selection >= 0 && static_cast<std::size_t>(selection) < entries.size();
    return entries[valid ? static_cast<std::size_t>(selection) : 0].factor;
}

INT_PTR CalculatorMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                          void (*initialise)(HWND dialog),
                          void (*onNotification)(HWND dialog, const ControlNotification&)) {
    // A message the frame handles never reaches `initialise` or `onNotification`.
    if (auto result = HandleFrameMessage(dialog, message, wParam, lParam)) return *result;
    if (message == WM_INITDIALOG) {
        initialise(dialog);
        return TRUE;
    }
    if (auto notification = AsControlNotification(message, wParam, lParam))
        onNotification(dialog, *notification);
    return FALSE;
}

bool IsNotification(const ControlNotification& notification, WORD code,
                    std::initializer_list<int> controlIds) {
    // Both the code and the control id must match; an empty `controlIds` never matches.
    return notification.code == code && std::find(controlIds.begin(), controlIds.end(),
                                                  notification.controlId) != controlIds.end();
}

} // namespace energy
