// The whole program in-process, driven through the device layer as every display drives it: what
// one keystroke in a calculator costs (the character, the field's change notification, the
// recompute, the write of every result, and, for a display that shows pixels, the repaint of
// what changed), what opening and closing a calculator costs, and a start of the program up to
// its catalogue and out again.
//
// The benchmark's own display runs a fixed set-up (open a calculator, fill its fields), then
// hands every later wait for input to the benchmark: one iteration is one input given and carried
// out completely, with every message it causes, up to the program's next wait for input.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "device/device.h"
#include "instance/instance.h"
#include "platform/api.h"
#include "program_fixture.h"
#include "resources/app_ids.h"
#include "resources/energy_ids.h"
#include "resources/network_ids.h"
#include "resources/power_ids.h"
#include "step_display.h"

namespace {

using zk::device::Key;

// ---- Driving the program ----------------------------------------------------------------------

using zk::test::Item;
using zk::test::Step;
using zk::test::TextOf;

enum class Screen { Painted, Unpainted };

void RunProgram(std::vector<Step> setup, std::function<bool()> round,
                Screen screen = Screen::Painted) {
    zk::instance::SetEnabled(false);
    // `setup` one step per wait for input, then `round` at every wait until it gives false.
    zk::test::StepDisplay display(std::move(setup));
    display.WhileRounds(std::move(round));
    display.ShowPaintedScreen(screen == Screen::Painted);
    zk::device::SetDisplay(&display);
    std::u16string commandLine;
    WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
    zk::device::Reset();
}

bool CatalogueIsActive() {
    return Item(IDC_CATALOGUE_LIST) != nullptr;
}

// Opening a calculator from the catalogue: a tap on its row, then "Select".
void AddOpen(std::vector<Step>& steps, int row) {
    steps.push_back([row] { zk::device::TapListRow(Item(IDC_CATALOGUE_LIST), row); });
    steps.push_back([] { zk::device::TapSoftKey(1); });
}

// A tap on a field, then its text typed.
void AddEntry(std::vector<Step>& steps, int id, std::u16string_view text) {
    steps.push_back([id] { zk::device::TapWindow(Item(id)); });
    steps.push_back([text = std::u16string(text)] {
        for (char16_t ch : text)
            zk::device::InputChar(ch);
    });
}

// ---- Benchmarks -------------------------------------------------------------------------------

struct Entry {
    int id;
    std::u16string_view text;
};

struct KeystrokeCase {
    int row;                    // the calculator's row in the catalogue
    std::vector<Entry> entries; // filled first; the last one is the field typed into
    int output;                 // a result the typing recomputes
};

// One keystroke in a field that feeds a result: a digit and Backspace by turns, so that the text
// keeps its length. With Screen::Painted the windows it changed are painted again before the next
// key, as in the desktop window and the page; with Screen::Unpainted nothing is painted, as in a
// script run and the terminal, which show the controls' state and not pixels.
void Keystroke(benchmark::State& state, const KeystrokeCase& c, Screen screen) {
    std::vector<Step> setup;
    AddOpen(setup, c.row);
    for (const Entry& entry : c.entries)
        AddEntry(setup, entry.id, entry.text);
    bool digitNext = true;
    std::u16string lastResult;
    RunProgram(
        std::move(setup),
        [&] {
            if (!state.KeepRunning()) {
                lastResult = TextOf(c.output);
                return false;
            }
            if (digitNext) {
                zk::device::InputChar(u'7');
            } else {
                zk::device::PressKey(Key::Backspace);
                zk::device::ReleaseKey(Key::Backspace);
            }
            digitNext = !digitNext;
            return true;
        },
        screen);
    if (lastResult.empty()) state.SkipWithError("the typing computed no result");
}

const KeystrokeCase kOhmsLaw{
    0, {{IDC_OHMS_FIRST, u"12"}, {IDC_OHMS_SECOND, u"5"}}, IDC_OHMS_RESULT};
// Four results written at every keystroke.
const KeystrokeCase kEnergyCost{
    8,
    {{IDC_COST_POWER, u"1500"}, {IDC_COST_HOURS, u"8"}, {IDC_COST_PRICE, u"0.25"}},
    IDC_COST_PER_YEAR};
// The largest form: 24 component slots summed at every keystroke.
const KeystrokeCase kResistanceNetwork{
    17,
    {{IDC_NETWORK_VALUE1, u"100"}, {IDC_NETWORK_VALUE2, u"220"}, {IDC_NETWORK_VALUE3, u"47"}},
    IDC_NETWORK_RESULT};

BENCHMARK_CAPTURE(Keystroke, ohms_law, kOhmsLaw, Screen::Painted)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Keystroke, energy_cost, kEnergyCost, Screen::Painted)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Keystroke, resistance_network, kResistanceNetwork, Screen::Painted)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Keystroke, ohms_law_unpainted, kOhmsLaw, Screen::Unpainted)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Keystroke, energy_cost_unpainted, kEnergyCost, Screen::Unpainted)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Keystroke, resistance_network_unpainted, kResistanceNetwork, Screen::Unpainted)
    ->Unit(benchmark::kMicrosecond);

// A calculator opened from the catalogue ("Select") and closed again ("Close").
void OpenAndClose(benchmark::State& state, int row) {
    RunProgram({}, [&] {
        if (!CatalogueIsActive()) {
            zk::device::TapSoftKey(0);
            return true;
        }
        if (!state.KeepRunning()) return false;
        zk::device::TapListRow(Item(IDC_CATALOGUE_LIST), row);
        zk::device::TapSoftKey(1);
        return true;
    });
}

BENCHMARK_CAPTURE(OpenAndClose, ohms_law, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenAndClose, resistance_network, 17)->Unit(benchmark::kMicrosecond);

// The program started in-process up to its catalogue, then closed: its own start-up without the
// process's (see tools/run-benchmarks.sh for a whole run of the executable).
void StartAndClose(benchmark::State& state) {
    for (auto _ : state)
        RunProgram({}, [] {
            zk::device::TapSoftKey(0);
            return true;
        });
}

BENCHMARK(StartAndClose)->Unit(benchmark::kMicrosecond);

} // namespace
