#include "calculators/circuit/form_helpers.h"

#include <algorithm>
#include <vector>

void FillUnitList(HWND dialog, int listId, std::span<const UnitEntry> entries) {
    std::vector<std::u16string_view> texts;
    texts.reserve(entries.size());
    for (const UnitEntry& entry : entries)
        texts.push_back(entry.text);
    FillList(dialog, listId, texts);
}

double SelectedFactor(HWND dialog, int listId, std::span<const UnitEntry> entries) {
    const int selection = ListSelection(dialog, listId);
    if (selection < 0 || static_cast<std::size_t>(selection) >= entries.size()) {
        return entries.front().factor;
    }
    return entries[static_cast<std::size_t>(selection)].factor;
}

bool IsOneOf(std::span<const int> controlIds, int controlId) {
    return std::ranges::find(controlIds, controlId) != controlIds.end();
}
