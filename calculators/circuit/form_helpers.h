// Pieces the circuit calculators share: the shape of their dialog procedures, unit lists whose
// entries each stand for a factor, and the reading of a recompute's input fields as numbers once
// they have passed the screening.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frame/frame.h"
#include "platform/api.h"

namespace circuit {

// Handles one message of a circuit calculator's form: the frame's own messages first, then
// `open` on WM_INITDIALOG (giving TRUE) and `onNotification` for each control notification.
INT_PTR HandleCalculatorMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                void (*open)(HWND dialog),
                                void (*onNotification)(HWND dialog,
                                                       const ControlNotification& notification));

// One entry of a unit list: its text and the factor it stands for.
struct UnitEntry {
    std::u16string_view text;
    double factor;
};

// Empties and refills a unit list with the entries' texts, in order, and selects the first.
void FillUnitList(HWND dialog, int listId, std::span<const UnitEntry> entries);

// The factor of the entry selected in a unit list filled from `entries` (the first entry's
// factor when nothing is selected).
double SelectedFactor(HWND dialog, int listId, std::span<const UnitEntry> entries);

// Whether `controlId` is one of `controlIds`.
bool IsOneOf(std::span<const int> controlIds, int controlId);

// Reads the input fields in order and screens them; gives their numbers when the recompute may
// go on, and nothing when the screening has cleared a field or emptied `outputFields`.
template <std::size_t N>
std::optional<std::array<double, N>> ReadScreenedInputs(HWND dialog,
                                                        const std::array<int, N>& inputFields,
                                                        std::span<const int> outputFields) {
    std::array<std::u16string, N> texts;
    std::array<ScreenedField, N> screened;
    for (std::size_t i = 0; i < N; ++i) {
        texts[i] = ReadField(dialog, inputFields[i]);
        screened[i] = {inputFields[i], texts[i]};
    }
    if (!ScreenInputFields(dialog, screened, outputFields)) return std::nullopt;
    std::array<double, N> numbers;
    for (std::size_t i = 0; i < N; ++i)
        numbers[i] = ParseFieldNumber(texts[i]);
    return numbers;
}

} // namespace circuit
