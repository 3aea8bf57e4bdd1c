// Resistance network calculator: the total of up to 24 resistances in series (their sum) or in
// parallel (one over the sum of their reciprocals), in ohms or kilohms.
#include <array>

#include "calculators/calculators.h"
#include "calculators/network/network_form.h"

namespace {

constexpr std::array<network::Unit, 2> kUnits{{
    {u"Ohm", 1.0, 1.0},
    {u"KOhm", 1000.0, 0.001},
}};

// The window title is spelt "Resistnace", as the form has always shown it; the catalogue row
// reads "Resistance Calculator".
constexpr network::Component kResistance{
    u"Resistnace Calculator", u"R", kUnits, network::Sum::Plain, network::Sum::Reciprocal,
    kDefaultResultFormat};

} // namespace

INT_PTR ResistanceNetworkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return network::NetworkDialogMessage(dialog, message, wParam, lParam, kResistance);
}
