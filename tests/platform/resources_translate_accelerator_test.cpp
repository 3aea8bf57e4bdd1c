// TranslateAcceleratorW in a message loop: key presses made through the device become commands
// to the window, with the accelerator flag in the high word, and are then not dispatched.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using zk::device::Key;

struct Received {
    std::vector<WPARAM> commands;
    std::vector<WPARAM> keysDown; // key presses that reached the window procedure
};
Received received;

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) received.commands.push_back(wParam);
    if (msg == WM_KEYDOWN) received.keysDown.push_back(wParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class TranslateAccelerator : public zk::test::PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        received = {};
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"AcceleratorTest";
        RegisterClassW(&wc); // already there after the first test
        window = CreateWindowExW(0, u"AcceleratorTest", u"", WS_VISIBLE, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        SetFocus(window);
    }

    // The main loop as the program runs it, until the display has no more input.
    void RunLoop(HACCEL table) {
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0)) {
            if (!TranslateAcceleratorW(msg.hwnd, table, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }

    HWND window = nullptr;
};

TEST_F(TranslateAccelerator, KeysWithControlBecomeCommands) {
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9007));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(window, nullptr);
    display.Then([] {
        zk::device::PressKey(Key::CtrlA);
        zk::device::ReleaseKey(Key::CtrlA);
    });
    display.Then([] {
        zk::device::PressKey(Key::CtrlQ);
        zk::device::ReleaseKey(Key::CtrlQ);
    });
    display.Then([] {
        zk::device::PressKey(Key::CtrlC); // no entry for it
        zk::device::ReleaseKey(Key::CtrlC);
    });
    RunLoop(table);
    EXPECT_EQ(received.commands, (std::vector<WPARAM>{MAKEWPARAM(40003, 1), MAKEWPARAM(1, 1)}));
    // Translated presses are not dispatched; the others are (Ctrl itself three times, and C).
    EXPECT_EQ(received.keysDown, (std::vector<WPARAM>{VK_CONTROL, VK_CONTROL, VK_CONTROL, 'C'}));
}

TEST_F(TranslateAccelerator, NothingWithoutATableOrAWindow) {
    MSG msg{window, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_EQ(TranslateAcceleratorW(window, nullptr, &msg), 0);
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9007));
    EXPECT_EQ(TranslateAcceleratorW(nullptr, table, &msg), 0);
    EXPECT_EQ(TranslateAcceleratorW(window, table, nullptr), 0);
    EXPECT_TRUE(received.commands.empty());
}

} // namespace
