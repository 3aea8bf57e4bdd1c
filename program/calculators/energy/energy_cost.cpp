// Energy cost calculator: what a load costs to run per day, week, month and year, from its power,
// its hours of use per day and the price of energy.
#include <array>

#include "calculators/calculators.h"
#include "frame/frame.h"
#include "resources/energy_ids.h"

namespace {

constexpr std::array<int, 3> kInputFields{IDC_COST_POWER, IDC_COST_HOURS, IDC_COST_PRICE};
constexpr std::array<int, 4> kOutputFields{IDC_COST_PER_DAY, IDC_COST_PER_WEEK, IDC_COST_PER_MONTH,
                                           IDC_COST_PER_YEAR};

// Power is multiplied into watts.
constexpr std::array<UnitEntry, 2> kPowerUnits{{{u"Watts", 1}, {u"KWatts", 1000}}};
// The price is per watt-hour or per kilowatt-hour: it is divided by these into a price per
// watt-hour (the one unit list whose factor divides).
constexpr std::array<UnitEntry, 2> kPriceUnits{{{u"Watts", 1}, {u"KWatts", 1000}}};
// Days in the month; the list opens on 30.
constexpr std::array<UnitEntry, 4> kMonthLengths{
    {{u"28", 28}, {u"29", 29}, {u"30", 30}, {u"31", 31}}};
constexpr int kInitialMonthLength = 2;

constexpr double kDaysPerWeek = 7;
// The year always counts 365 days, whatever the month length.
constexpr double kDaysPerYear = 365;

void Open(HWND dialog) {
    FillUnitList(dialog, IDC_COST_POWER_UNITS, kPowerUnits);
    FillUnitList(dialog, IDC_COST_PRICE_UNITS, kPriceUnits);
    FillUnitList(dialog, IDC_COST_MONTH_LENGTH, kMonthLengths, kInitialMonthLength);
}

void Recompute(HWND dialog) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, kOutputFields);
    if (!inputs) return;
    const auto [watts, hours, price] = *inputs;
    const double powerMultiplier = SelectedFactor(dialog, IDC_COST_POWER_UNITS, kPowerUnits);
    const double priceDivisor = SelectedFactor(dialog, IDC_COST_PRICE_UNITS, kPriceUnits);
    const double monthDays = SelectedFactor(dialog, IDC_COST_MONTH_LENGTH, kMonthLengths);

    const double power = watts * powerMultiplier;
    double perDay = price / priceDivisor;
    perDay = perDay * hours;
    perDay = perDay * power;

    WriteResult(dialog, IDC_COST_PER_DAY, perDay, kTwoDecimalResultFormat);
    WriteResult(dialog, IDC_COST_PER_WEEK, perDay * kDaysPerWeek, kTwoDecimalResultFormat);
    WriteResult(dialog, IDC_COST_PER_MONTH, perDay * monthDays, kTwoDecimalResultFormat);
    WriteResult(dialog, IDC_COST_PER_YEAR, perDay * kDaysPerYear, kTwoDecimalResultFormat);
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields,
                            {IDC_COST_POWER_UNITS, IDC_COST_PRICE_UNITS, IDC_COST_MONTH_LENGTH}))
        Recompute(dialog);
}

} // namespace

INT_PTR EnergyCostDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
