// Capacitance network calculator: the total of up to 24 capacitances in series (one over the sum
// of their reciprocals) or in parallel (their sum), from farads down to picofarads.
#include <array>

#include "calculators/calculators.h"
#include "calculators/network/network_form.h"

namespace {

// Values are converted by multiplying only: the output factors are exact powers of ten, not the
// reciprocals of the input factors.
constexpr std::array<network::Unit, 5> kUnits{{
    {u"Farad", 1.0, 1.0},
    {u"mFarad", 0.001, 1000.0},
    {u"micFarad", 0.000001, 1000000.0},
    {u"nFarad", 1e-9, 1e9},
    {u"pFarad", 1e-12, 1e12},
}};

// A change of the first field's unit shows the total with twelve decimals, so that small
// capacitances in the larger units stay readable.
constexpr network::Component kCapacitance{
    u"Capacitance Calculator", u"C", kUnits, network::Sum::Reciprocal, network::Sum::Plain,
    kTwelveDecimalResultFormat};

} // namespace

INT_PTR CapacitanceNetworkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return network::NetworkDialogMessage(dialog, message, wParam, lParam, kCapacitance);
}
