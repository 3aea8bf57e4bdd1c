// Pieces the energy and light calculators share: the shape of their dialog procedures, unit lists
// kept as tables of entries with their factors, reading a recompute's input fields as numbers, and
// telling which notifications start a recompute.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frame/frame.h"
#include "frame/number_text.h"
#include "platform/api.h"

namespace energy {

// One entry of a unit list: its text and the factor it stands for.
struct UnitEntry {
    std::u16string_view text;
    double factor;
};

// Fills a unit list with its entries' texts and selects `selected`.
void FillUnitList(HWND dialog, int listId, std::span<const UnitEntry> entries, int selected = 0);

// The factor of the selected entry; the first entry's when the list has no valid selection.
double SelectedFactor(HWND dialog, int listId, std::span<const UnitEntry> entries);

// Handles one message of a calculator's dialog: the frame's own messages first, then
// `initialise` on opening (which then gives TRUE) and `onNotification` for each notification of
// a control (which gives FALSE, as does everything else).
INT_PTR CalculatorMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                          void (*initialise)(HWND dialog),
                          void (*onNotification)(HWND dialog, const ControlNotification&));

// True when the notification is `code` from one of `controlIds`.
bool IsNotification(const ControlNotification& notification, WORD code,
                    std::initializer_list<int> controlIds);

// Reads the input fields, screens them in this order and gives their numbers; gives nothing when
// the screening ended the recompute (a lone " ", "e" or "E" was cleared, or an empty field
// emptied every output field).
template <std::size_t N>
std::optional<std::array<double, N>> ReadScreenedInputs(HWND dialog,
                                                        const std::array<int, N>& inputIds,
                                                        std::initializer_list<int> outputIds) {
    std::array<std::u16string, N> texts;
    std::array<ScreenedField, N> fields;
    for (std::size_t i = 0; i < N; ++i) {
        texts[i] = ReadField(dialog, inputIds[i]);
        fields[i] = {inputIds[i], texts[i]};
    }
    if (!ScreenInputFields(dialog, fields,
                           std::span<const int>(outputIds.begin(), outputIds.size())))
        return std::nullopt;
    std::array<double, N> values;
    for (std::size_t i = 0; i < N; ++i)
        values[i] = ParseFieldNumber(texts[i]);
    return values;
}

} // namespace energy
