// Push buttons: a tap clicks an enabled button and gives it the focus; a disabled one ignores
// taps and clicks; a click may destroy the dialog.
#include "test_support.h"

namespace zk::test {
namespace {

constexpr int kForm = 100;

using ButtonTest = PlatformTest;

TEST_F(ButtonTest, ATapClicksAnEnabledButtonAndADisabledOneIgnoresIt) {
    display.Then([&] {
        device::TapWindow(Item(kButton1));
        EnableWindow(Item(kButton5), FALSE);
        device::TapWindow(Item(kButton5));
        SendMessageW(Item(kButton5), BM_CLICK, 0, 0);
    });
    display.Then([&] {
        EXPECT_EQ(GetFocus(), Item(kButton1)) << "a tap also gives a button the focus";
        device::TapWindow(Item(kButton1), POINT{1, 1});
    });
    RunDialog(kForm);
    const auto log = recorder.Take();
    ExpectSequence({log.begin() + 1, log.end()},
                   {Notification(kButton1, BN_CLICKED), Notification(kButton1, BN_CLICKED)});
}

TEST_F(ButtonTest, AButtonThatDestroysTheDialogFromItsClickIsSafe) {
    recorder.SetHandler([](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && wParam == MAKEWPARAM(kButton1, BN_CLICKED)) DestroyWindow(dialog);
        return FALSE;
    });
    display.Then([&] {
        device::DoubleTapWindow(Item(kButton1)); // the later taps find no window
    });
    EXPECT_EQ(RunDialog(kForm), 0);
}

} // namespace
} // namespace zk::test
