// Star-delta conversion: three star resistances (terminal to star point) to the equivalent delta
// (between terminals), or the reverse. The fields stay put; the mode only renames them.
#include <array>
#include <optional>

#include "calculators/calculators.h"
#include "frame/frame.h"
#include "resources/circuit_ids.h"

namespace {

constexpr std::array<int, 3> kInputFields{IDC_STAR_DELTA_IN1, IDC_STAR_DELTA_IN2,
                                          IDC_STAR_DELTA_IN3};
constexpr std::array<int, 3> kOutputFields{IDC_STAR_DELTA_OUT1, IDC_STAR_DELTA_OUT2,
                                           IDC_STAR_DELTA_OUT3};
// The labels beside the three inputs, then beside the three outputs.
constexpr std::array<int, 6> kLabels{IDC_STAR_DELTA_IN1_LABEL,  IDC_STAR_DELTA_IN2_LABEL,
                                     IDC_STAR_DELTA_IN3_LABEL,  IDC_STAR_DELTA_OUT1_LABEL,
                                     IDC_STAR_DELTA_OUT2_LABEL, IDC_STAR_DELTA_OUT3_LABEL};

enum Mode { kStarToDelta = 0, kDeltaToStar = 1 };

constexpr std::array<std::u16string_view, 2> kModeEntries{u"Star Delta", u"Delta Star"};

// Label texts per mode, in the order of kLabels.
constexpr std::array<std::array<const char16_t*, 6>, 2> kLabelTexts{{
    {u"Ran", u"Rbn", u"Rcn", u"Rab", u"Rbc", u"Rac"},
    {u"Rab", u"Rbc", u"Rac", u"Ran", u"Rbn", u"Rcn"},
}};

using Resistances = std::array<double, 3>;

// Ran, Rbn, Rcn to Rab, Rbc, Rac: the sum of the pairwise products over the opposite resistance.
Resistances StarToDelta(const Resistances& star) {
    const double ran = star[0], rbn = star[1], rcn = star[2];
    double sum = rcn * rbn;
    sum = sum + rcn * ran;
    sum = sum + rbn * ran;
    return {sum / rcn, sum / ran, sum / rbn};
}

// Rab, Rbc, Rac to Ran, Rbn, Rcn: the product of the two adjacent resistances over the delta's
// sum, taken as one reciprocal multiplied in.
Resistances DeltaToStar(const Resistances& delta) {
    const double rab = delta[0], rbc = delta[1], rac = delta[2];
    double sum = rac + rbc;
    sum = sum + rab;
    const double reciprocal = 1.0 / sum;
    return {(rac * rab) * reciprocal, (rbc * rab) * reciprocal, (rac * rbc) * reciprocal};
}

Mode SelectedMode(HWND dialog) {
    return ListSelection(dialog, IDC_STAR_DELTA_MODE) == kDeltaToStar ? kDeltaToStar : kStarToDelta;
}

void ShowLabelsOf(HWND dialog, Mode mode) {
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        SetDlgItemTextW(dialog, kLabels[i], kLabelTexts[mode][i]);
    }
}

void Recompute(HWND dialog) {
    const Mode mode = SelectedMode(dialog);
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, kOutputFields);
    if (!inputs) return;
    const Resistances results = mode == kDeltaToStar ? DeltaToStar(*inputs) : StarToDelta(*inputs);
    for (std::size_t i = 0; i < kOutputFields.size(); ++i) {
        WriteResult(dialog, kOutputFields[i], results[i]);
    }
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsNotification(notification, EN_CHANGE, kInputFields)) {
        Recompute(dialog);
    } else if (IsNotification(notification, LBN_SELCHANGE, {IDC_STAR_DELTA_MODE})) {
        ShowLabelsOf(dialog, SelectedMode(dialog));
        Recompute(dialog);
    }
}

void Open(HWND dialog) {
    // The template's labels are those of the first mode.
    FillList(dialog, IDC_STAR_DELTA_MODE, kModeEntries);
}

} // namespace

INT_PTR StarDeltaDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
