#include "step_display.h"

namespace zk::test {

StepDisplay::StepDisplay(std::vector<Step> steps, int stopCode)
    : steps_(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end())),
      stopCode_(stopCode) {}

void StepDisplay::WaitForInput() {
    ++waits_;
    if (!steps_.empty()) {
        // Taken off the queue before it runs: the step may queue more.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return;
    }
    if (round_ && round_()) return;
    ranOut_ = true;
    device::RequestStop(stopCode_);
}

} // namespace zk::test
