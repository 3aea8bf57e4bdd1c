// The network calculators' shared form.
//
// Index
//   1. Controls and pages
//   2. The open form's state (slots and current page)
//   3. Network totals
//   4. Opening
//   5. Store and recompute, recompute only
//   6. Page display
//   7. Message dispatch
#include "calculators/network/network_form.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frame/frame.h"

namespace network {
namespace {

// ---- 1. Controls and pages ----------------------------------------------------------------------

constexpr int kFieldsPerPage = 4;
constexpr int kPageCount = 6;
constexpr int kSlotCount = kFieldsPerPage * kPageCount;

// Field k of a page (0 to 3): its edit, its unit list and its slot label.
constexpr std::array<int, kFieldsPerPage> kValueFields{IDC_NETWORK_VALUE1, IDC_NETWORK_VALUE2,
                                                       IDC_NETWORK_VALUE3, IDC_NETWORK_VALUE4};
constexpr std::array<int, kFieldsPerPage> kValueUnitLists{
    IDC_NETWORK_VALUE_UNITS1, IDC_NETWORK_VALUE_UNITS2, IDC_NETWORK_VALUE_UNITS3,
    IDC_NETWORK_VALUE_UNITS4};
constexpr std::array<int, kFieldsPerPage> kSlotLabels{
    IDC_NETWORK_SLOT_LABEL1, IDC_NETWORK_SLOT_LABEL2, IDC_NETWORK_SLOT_LABEL3,
    IDC_NETWORK_SLOT_LABEL4};
constexpr std::array<int, kFieldsPerPage + 1> kAllUnitLists{
    IDC_NETWORK_VALUE_UNITS1, IDC_NETWORK_VALUE_UNITS2, IDC_NETWORK_VALUE_UNITS3,
    IDC_NETWORK_VALUE_UNITS4, IDC_NETWORK_RESULT_UNITS};

// The button of page p (1 to 6) is entry p - 1.
constexpr std::array<int, kPageCount> kPageButtons{IDC_NETWORK_PAGE1, IDC_NETWORK_PAGE2,
                                                   IDC_NETWORK_PAGE3, IDC_NETWORK_PAGE4,
                                                   IDC_NETWORK_PAGE5, IDC_NETWORK_PAGE6};

constexpr int kParallelMode = 1;

// Where `id` stands in `ids`, or -1.
template <std::size_t N> int IndexOf(const std::array<int, N>& ids, int id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(std::distance(ids.begin(), found));
}

// The slot (0 to 23) that field k (0 to 3) shows on page p (1 to 6).
std::size_t SlotIndex(int page, int field) {
    const int slot = (page - 1) * kFieldsPerPage + field;
    return static_cast<std::size_t>(slot);
}

// ---- 2. The open form's state -------------------------------------------------------------------

// The 24 component values, in base units (0.0 marks a slot without a component), and the page
// on show.
struct NetworkState {
    std::array<double, kSlotCount> slots{};
    int page = 1;
};

// Each form keeps its state on its own window (DWLP_USER): opening makes it fresh, so nothing of
// an earlier opening survives, and the form's destruction frees it. A dialog that has not been
// opened as a network form has none.
NetworkState* StateOf(HWND dialog) {
    return reinterpret_cast<NetworkState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void ReleaseState(HWND dialog) {
    const std::unique_ptr<NetworkState> released(StateOf(dialog));
    SetWindowLongPtrW(dialog, DWLP_USER, 0);
}

void AttachFreshState(HWND dialog) {
    ReleaseState(dialog);
    SetWindowLongPtrW(dialog, DWLP_USER,
                      reinterpret_cast<LONG_PTR>(std::make_unique<NetworkState>().release()));
}

// ---- 3. Network totals --------------------------------------------------------------------------

using Slots = std::array<double, kSlotCount>;

// Both sums run over the slots in slot order, so that the rounding is always the same.
double PlainSum(const Slots& slots) {
    double sum = 0.0;
    for (double value : slots)
        sum = sum + value;
    return sum;
}

// Empty slots (0.0, and -0.0 with it) hold no component and are skipped; with none left the sum
// of reciprocals is 0 and the total infinite.
double ReciprocalSum(const Slots& slots) {
    double sum = 0.0;
    for (double value : slots)
        if (value != 0.0) sum = sum + 1.0 / value;
    return 1.0 / sum;
}

double NetworkTotal(const Slots& slots, Sum sum) {
    return sum == Sum::Plain ? PlainSum(slots) : ReciprocalSum(slots);
}

Sum SelectedSum(HWND dialog, const Component& component) {
    return ListSelection(dialog, IDC_NETWORK_MODE) == kParallelMode ? component.parallelSum
                                                                    : component.seriesSum;
}

// Writes the total of the slots, in the mode and output unit selected, into the output field.
void WriteNetworkTotal(HWND dialog, const NetworkState& state, const Component& component,
                       const ResultFormat& format) {
    const double total = NetworkTotal(state.slots, SelectedSum(dialog, component));
    const double shown =
        total * SelectedEntry(dialog, IDC_NETWORK_RESULT_UNITS, component.units).outputFactor;
    WriteResult(dialog, IDC_NETWORK_RESULT, shown, format);
}

// ---- 4. Opening ---------------------------------------------------------------------------------

std::u16string SlotLabel(std::u16string_view symbol, int slotNumber) {
    std::array<char, 8> digits{};
    const char* const first = digits.data();
    const char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(), slotNumber).ptr;
    std::u16string label(symbol);
    label.append(first, end);
    return label;
}

void SetSlotLabels(HWND dialog, const Component& component, int page) {
    for (int field = 0; field < kFieldsPerPage; ++field) {
        const auto slotNumber = static_cast<int>(SlotIndex(page, field)) + 1;
        SetDlgItemTextW(dialog, kSlotLabels[field],
                        SlotLabel(component.symbol, slotNumber).c_str());
    }
}

// The button of the page on show is disabled, the other five enabled.
void SetPageButtons(HWND dialog, int page) {
    for (int i = 0; i < kPageCount; ++i)
        EnableWindow(GetDlgItem(dialog, kPageButtons[i]), i + 1 != page);
}

void FillUnitLists(HWND dialog, const Component& component) {
    const std::vector<std::u16string_view> texts = EntryTexts(component.units);
    for (int list : kAllUnitLists)
        FillList(dialog, list, texts);
}

void OpenNetworkForm(HWND dialog, const Component& component) {
    AttachFreshState(dialog);
    SetWindowTextW(dialog, std::u16string(component.caption).c_str());
    SetControlText(dialog, IDC_NETWORK_SYMBOL, component.symbol);
    FillList(dialog, IDC_NETWORK_MODE, {u"Series", u"Parallel"});
    SetSlotLabels(dialog, component, 1);
    FillUnitLists(dialog, component);
    SetPageButtons(dialog, 1);
}

// ---- 5. Store and recompute, recompute only -----------------------------------------------------

// Reads value field k into its slot on the current page and writes the new total.
void StoreAndRecompute(HWND dialog, NetworkState& state, const Component& component, int field,
                       const ResultFormat& format) {
    const int fieldId = kValueFields[field];
    const std::u16string text = ReadField(dialog, fieldId);
    double& slot = state.slots[SlotIndex(state.page, field)];
    // An emptied field holds no component any more; its old value must not go on counting in the
    // total. (The screening then empties the output field.)
    if (text.empty()) slot = 0.0;
    if (!ScreenInputFields(dialog, {ScreenedField{fieldId, text}}, {IDC_NETWORK_RESULT})) return;

    slot = ParseFieldNumber(text) *
           SelectedEntry(dialog, kValueUnitLists[field], component.units).inputFactor;
    WriteNetworkTotal(dialog, state, component, format);
}

// A mode or output unit change: the total from the slots as they stand, whatever the fields hold.
void RecomputeOnly(HWND dialog, const NetworkState& state, const Component& component) {
    WriteNetworkTotal(dialog, state, component, kDefaultResultFormat);
}

// ---- 6. Page display ----------------------------------------------------------------------------

// The text a value field shows for a slot: empty for a slot without a component (0.0 or -0.0),
// so that typing into it starts a fresh number instead of editing "0.000000"; six decimals of the
// base unit when that text reads back as exactly the slot's value, else the shortest text that
// does (such as 4.7e-09 for a capacitance in farads). Infinities write as a number too large for
// a double, which reads back as that infinity. Since an emptied field empties its slot and every
// other text reads back exactly, showing a page never changes a slot.
std::u16string SlotText(double value) {
    if (value == 0.0) return u"";
    if (std::isinf(value)) return value > 0 ? u"1e999" : u"-1e999";
    std::u16string text = FixedNumberText(value, 6);
    if (ParseFieldNumber(text) == value) return text;
    return ShortestNumberText(value);
}

void ShowPage(HWND dialog, NetworkState& state, const Component& component, int page) {
    // Each field write below re-enters store and recompute, which must find the new page and the
    // base units already in force.
    state.page = page;
    for (int list : kAllUnitLists)
        SendDlgItemMessageW(dialog, list, LB_SETCURSEL, 0, 0);
    // The focus leaves the clicked button before that button is disabled.
    SetFocus(GetDlgItem(dialog, kValueFields[0]));
    SetPageButtons(dialog, page);
    SetSlotLabels(dialog, component, page);
    for (int field = 0; field < kFieldsPerPage; ++field)
        SetDlgItemTextW(dialog, kValueFields[field],
                        SlotText(state.slots[SlotIndex(page, field)]).c_str());
    // An empty slot's field writes the empty text, whose change notification empties the output;
    // the page still shows the network total.
    WriteNetworkTotal(dialog, state, component, kDefaultResultFormat);
}

// ---- 7. Message dispatch ------------------------------------------------------------------------

// Notifications reach only the form that the state belongs to.
void OnNotification(HWND dialog, const Component& component,
                    const ControlNotification& notification) {
    NetworkState* const state = StateOf(dialog);
    if (state == nullptr) return;
    const int id = notification.controlId;
    switch (notification.code) {
    case EN_CHANGE:
        if (const int field = IndexOf(kValueFields, id); field >= 0)
            StoreAndRecompute(dialog, *state, component, field, kDefaultResultFormat);
        break;
    case LBN_SELCHANGE:
        if (const int field = IndexOf(kValueUnitLists, id); field >= 0)
            StoreAndRecompute(dialog, *state, component, field,
                              field == 0 ? component.firstUnitChangeFormat : kDefaultResultFormat);
        else if (id == IDC_NETWORK_MODE || id == IDC_NETWORK_RESULT_UNITS)
            RecomputeOnly(dialog, *state, component);
        break;
    case BN_CLICKED:
        if (const int button = IndexOf(kPageButtons, id); button >= 0)
            ShowPage(dialog, *state, component, button + 1);
        break;
    default: break;
    }
}

} // namespace

INT_PTR NetworkDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                             const Component& component) {
    const INT_PTR result = HandleCalculatorMessage(dialog, message, wParam, lParam, component,
                                                   OpenNetworkForm, OnNotification);
    if (message == WM_DESTROY) ReleaseState(dialog);
    return result;
}

} // namespace network
