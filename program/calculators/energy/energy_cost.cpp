// Energy cost calculator: what a load costs to run per day, week, month and year, from its power,
// its hours of use per day and the price of energy.
#include <array>

#include "calculators/calculators.h"
#include "frame/frame.h"

namespace {

constexpr int kPowerField = 1144;
constexpr int kHoursField = 1145;
constexpr int kPriceField = 1146;
constexpr int kCostPerDay = 1147;
constexpr int kCostPerWeek = 1148;
constexpr int kCostPerMonth = 1149;
constexpr int kCostPerYear = 1150;
constexpr int kPowerUnitList = 1160;
constexpr int kPriceUnitList = 1161;
constexpr int kMonthLengthList = 1162;
constexpr std::array<int, 3> kInputFields{kPowerField, kHoursField, kPriceField};
constexpr std::array<int, 4> kOutputFields{kCostPerDay, kCostPerWeek, kCostPerMonth, kCostPerYear};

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
    FillUnitList(dialog, kPowerUnitList, kPowerUnits);
    FillUnitList(dialog, kPriceUnitList, kPriceUnits);
    FillUnitList(dialog, kMonthLengthList, kMonthLengths, kInitialMonthLength);
}

void Recompute(HWND dialog) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, kOutputFields);
    if (!inputs) return;
    const auto [watts, hours, price] = *inputs;
    const double powerMultiplier = SelectedFactor(dialog, kPowerUnitList, kPowerUnits);
    const double priceDivisor = SelectedFactor(dialog, kPriceUnitList, kPriceUnits);
    const double monthDays = SelectedFactor(dialog, kMonthLengthList, kMonthLengths);

    const double power = watts * powerMultiplier;
    double perDay = price / priceDivisor;
    perDay = perDay * hours;
    perDay = perDay * power;

    WriteResult(dialog, kCostPerDay, perDay, kTwoDecimalResultFormat);
    WriteResult(dialog, kCostPerWeek, perDay * kDaysPerWeek, kTwoDecimalResultFormat);
    WriteResult(dialog, kCostPerMonth, perDay * monthDays, kTwoDecimalResultFormat);
    WriteResult(dialog, kCostPerYear, perDay * kDaysPerYear, kTwoDecimalResultFormat);
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields,
                            {kPowerUnitList, kPriceUnitList, kMonthLengthList}))
        Recompute(dialog);
}

} // namespace

INT_PTR EnergyCostDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
