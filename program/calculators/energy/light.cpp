// Light calculator: luminous intensity, luminous flux and solid angle, related by LI = LF / SA.
// The mode list picks the quantity solved for; the other two are typed.
#include <array>
#include <string_view>

#include "calculators/calculators.h"
#include "frame/frame.h"
#include "resources/energy_ids.h"

namespace {

constexpr std::array<int, 2> kInputFields{IDC_LIGHT_FIRST, IDC_LIGHT_SECOND};

// What each mode shows beside the two inputs and the result.
struct ModeLabels {
    std::u16string_view text; // of the mode list
    std::u16string_view first;
    std::u16string_view second;
    std::u16string_view result;
};

constexpr std::array<ModeLabels, 3> kModes{{
    {u"Luminous Intensity", u"LF", u"SA", u"LI"}, // LI = LF / SA
    {u"Luminous Flux", u"LI", u"SA", u"LF"},      // LF = LI × SA
    {u"Solid Angle", u"LF", u"LI", u"SA"},        // SA = LF / LI
}};
constexpr int kFluxMode = 1;

// Shows the labels of the selected mode; the typed texts stay.
void Relabel(HWND dialog) {
    const int mode = ListSelection(dialog, IDC_LIGHT_MODE);
    if (mode < 0 || mode >= static_cast<int>(kModes.size())) return;
    const ModeLabels& labels = kModes[static_cast<std::size_t>(mode)];
    SetControlText(dialog, IDC_LIGHT_FIRST_LABEL, labels.first);
    SetControlText(dialog, IDC_LIGHT_SECOND_LABEL, labels.second);
    SetControlText(dialog, IDC_LIGHT_RESULT_LABEL, labels.result);
}

void Open(HWND dialog) {
    FillList(dialog, IDC_LIGHT_MODE, EntryTexts(kModes));
    Relabel(dialog);
}

void Recompute(HWND dialog) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, {IDC_LIGHT_RESULT});
    if (!inputs) return;
    const auto [a, b] = *inputs;
    const double result = ListSelection(dialog, IDC_LIGHT_MODE) == kFluxMode ? b * a : a / b;
    WriteResult(dialog, IDC_LIGHT_RESULT, result);
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsNotification(notification, LBN_SELCHANGE, {IDC_LIGHT_MODE})) {
        Relabel(dialog);
        Recompute(dialog);
    } else if (IsNotification(notification, EN_CHANGE, kInputFields)) {
        Recompute(dialog);
    }
}

} // namespace

INT_PTR LightDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
