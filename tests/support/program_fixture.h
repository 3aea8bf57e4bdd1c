// Runs the program's forms in-process, driven step by step as a user would: each step is one
// piece of input (or a check), run when the platform waits for input, after everything the
// previous step caused has been carried out.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/api.h"
#include "device/device.h"

namespace zk::test {

using Step = std::function<void()>;

// A display that hands the platform one step at a time. When the steps run out while the program
// still waits for input, the test has failed to end it; the program is then stopped.
class StepDisplay final : public device::Display {
  public:
    explicit StepDisplay(std::vector<Step> steps) : steps_(std::move(steps)) {}
    void WaitForInput() override;
    void InputRefused(HWND control) override { refused_.push_back(GetDlgCtrlID(control)); }
    bool ranOut() const { return ranOut_; }
    const std::vector<int>& refused() const { return refused_; }

  private:
    std::vector<Step> steps_;
    std::vector<int> refused_; // the controls that refused a typed character, in order
    std::size_t next_ = 0;
    bool ranOut_ = false;
};

// Runs a dialog template of the program's resources with the given procedure, feeding it the
// steps. Gives the dialog's result.
INT_PTR RunDialogSteps(int templateId, DLGPROC dialogProc, std::vector<Step> steps);

// Runs the whole program (WinMain), feeding it the steps. Gives its exit code.
int RunProgramSteps(std::vector<Step> steps);

// The controls (by identifier) that have refused a typed character so far in this run.
std::vector<int> RefusedControls();

// Reading and driving the active window.
HWND Active();
HWND Item(int id);
std::u16string TextOf(int id);
void TapItem(int id);
void Type(std::u16string_view text);
void PressAndRelease(device::Key key);
void ChooseMenuItem(std::u16string_view text); // the right soft key's pop-up item
void SetSelection(int start, int end);
std::pair<int, int> SelectionOf(int id);

std::string Narrow(std::u16string_view text);

} // namespace zk::test
