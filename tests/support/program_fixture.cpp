/*
 * Runs the whole program or one dialog template under a fresh StepDisplay that is fed the steps,
 * and gives tests short ways to read and drive the active window. WithDisplay resets the device
 * and installs the display only for the length of the run. Afterwards it fails the test when the
 * steps ran out before the program ended, or when steps were left over.
 */
#include "program_fixture.h"

#include "dialog_template.h"

namespace zk::test {

namespace {

// Set only while WithDisplay's run is under way, so RefusedControls outside a run gives an empty
// list.
const StepDisplay* runningDisplay = nullptr;

// Each run starts on a core as it is at start: an earlier run in the same process leaves its
// quit behind, which would end this one before its first step.
template <typename Run> auto WithDisplay(std::vector<Step> steps, Run run) {
    device::Reset();
    StepDisplay display(std::move(steps));
    device::SetDisplay(&display);
    runningDisplay = &display;
    const auto result = run();
    runningDisplay = nullptr;
    device::SetDisplay(nullptr);
    EXPECT_FALSE(display.ranOut()) << "the steps ended before the program did";
    ExpectNoStepsLeft(display);
    return result;
}

} // namespace

INT_PTR RunDialogSteps(int templateId, DLGPROC dialogProc, std::vector<Step> steps) {
    return WithDisplay(std::move(steps), [&] { return RunTemplate(templateId, dialogProc); });
}

int RunProgramSteps(std::vector<Step> steps) {
    return WithDisplay(std::move(steps), [] {
        return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
    });
}

std::vector<int> RefusedControls() {
    return runningDisplay ? runningDisplay->refused() : std::vector<int>{};
}

HWND Active() {
    return device::ActiveWindow();
}

HWND Item(int id) {
    return GetDlgItem(Active(), id);
}

std::u16string TextOf(int id) {
    const auto control = device::Control(Active(), id);
    // A missing control gives the marker text "<no control>" rather than an empty string.
    return control ? control->text : u"<no control>";
}

void TapItem(int id) {
    device::TapWindow(Item(id));
}

void Type(std::u16string_view text) {
    for (char16_t ch : text)
        device::InputChar(ch);
}

void PressAndRelease(device::Key key) {
    device::PressKey(key);
    device::ReleaseKey(key);
}

void ChooseMenuItem(std::u16string_view text) {
    device::TapSoftKey(1);
    EXPECT_TRUE(device::TapPopupItem(text)) << Narrow(text);
}

void SetSelection(int start, int end) {
    device::SelectInFocusedEdit(start, end);
}

std::pair<int, int> SelectionOf(int id) {
    const auto control = device::Control(Active(), id);
    // Gives (-1, -1) when the active window has no control with this id.
    return control ? std::pair{control->selStart, control->selEnd} : std::pair{-1, -1};
}

} // namespace zk::test
