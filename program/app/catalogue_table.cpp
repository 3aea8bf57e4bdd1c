// The catalogue's twenty rows: what each shows, which template its form is built from and which
// calculator runs it. Several calculators share a template; each has its own procedure.
#include "app/application.h"
#include "calculators/calculators.h"
#include "resources/circuit_ids.h"
#include "resources/energy_ids.h"
#include "resources/network_ids.h"
#include "resources/power_ids.h"

namespace {

// Each row's text fits a slot of 32 characters, terminator included.
constexpr bool FitsRowSlot(const std::array<CatalogueEntry, kCatalogueSize>& rows) {
    for (const CatalogueEntry& row : rows)
        if (row.text.size() > 31) return false;
    return true;
}

constexpr std::array<CatalogueEntry, kCatalogueSize> kRows{{
    {u"Ohm's Law Calculator", IDD_OHMS_LAW, OhmsLawDialogProc},
    {u"Power Calculator", IDD_POWER, PowerDialogProc},
    {u"Current Calculator", IDD_POWER, CurrentDialogProc},
    {u"HorsePower", IDD_HORSEPOWER, HorsePowerDialogProc},
    {u"HP Current Calculator", IDD_HP_CURRENT, HpCurrentDialogProc},
    {u"HP Efficiency Calculator", IDD_HP_EFFICIENCY, HpEfficiencyDialogProc},
    {u"PowerFactor", IDD_POWER_FACTOR, PowerFactorDialogProc},
    {u"Light Calculator", IDD_LIGHT, LightDialogProc},
    {u"Energy Cost Calculator", IDD_ENERGY_COST, EnergyCostDialogProc},
    {u"R Energy Storage", IDD_RESISTANCE_ENERGY, ResistanceEnergyDialogProc},
    {u"L Energy Storage", IDD_INDUCTANCE_ENERGY, InductanceEnergyDialogProc},
    {u"C Energy Storage", IDD_CAPACITANCE_ENERGY, CapacitanceEnergyDialogProc},
    {u"Star - Delta", IDD_STAR_DELTA, StarDeltaDialogProc},
    {u"Reactance Calculator", IDD_REACTANCE, ReactanceDialogProc},
    {u"Resonant Frequency", IDD_RESONANT_FREQUENCY, ResonantFrequencyDialogProc},
    {u"Inductor Sizing", IDD_INDUCTOR_SIZING, InductorSizingDialogProc},
    {u"Capacitor Sizing", IDD_CAPACITOR_SIZING, CapacitorSizingDialogProc},
    {u"Resistance Calculator", IDD_NETWORK, ResistanceNetworkDialogProc},
    {u"Capacitance Calculator", IDD_NETWORK, CapacitanceNetworkDialogProc},
    {u"Inductance Calculator ", IDD_NETWORK, InductanceNetworkDialogProc},
}};

static_assert(FitsRowSlot(kRows));

} // namespace

const std::array<CatalogueEntry, kCatalogueSize> kCatalogue = kRows;
