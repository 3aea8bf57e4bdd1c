// Windows, classes and messages outside dialogs: creation and destruction, stale handles, bad
// arguments, re-entrant sending with its depth bound, the queue and the quit message.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "test_support.h"

namespace zk::test {
namespace {

// One entry per logged message: the window it went to and which of the four logged messages it
// was.
struct Logged {
    HWND hwnd;
    UINT message;
};
// LoggingProc and the tests share this log, and SetUp clears it so each test sees only its own
// messages.
std::vector<Logged> g_log;
// This is what LoggingProc answers to WM_CREATE. A test sets it to -1 to make creation fail, and
// SetUp puts it back to 0.
LRESULT g_createResult = 0;

LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only create, destroy, paint and WM_USER are logged, so tests can count exactly those without
    // the rest of DefWindowProcW's traffic.
    if (msg == WM_CREATE || msg == WM_DESTROY || msg == WM_PAINT || msg == WM_USER)
        g_log.push_back({hwnd, msg});
    if (msg == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // When the creator passed a CREATESTRUCTW pointer as its creation parameter, the structure
        // the window received is copied into it, so a test can read back the x, cy and name it was
        // made with.
        if (cs->lpCreateParams) *static_cast<CREATESTRUCTW*>(cs->lpCreateParams) = *cs;
        // Returning here keeps WM_CREATE away from DefWindowProcW, so g_createResult alone decides
        // whether creation goes on.
        return g_createResult;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class WindowTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_log.clear();
        g_createResult = 0;
        // A second RegisterClassW of the same name returns 0, as the first test checks, and the
        // class stays registered across tests, so it is registered once per run behind this static
        // flag.
        static bool registered = false;
        if (!registered) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = LoggingProc;
            wc.lpszClassName = u"ZkTestWindow";
            ASSERT_NE(RegisterClassW(&wc), 0);
            registered = true;
        }
    }
    // Makes a 30x40 window at (1, 2) of the logged class. With a parent it becomes a child with
    // identifier 7, which later tests look up through GetDlgItemTextW and GetDlgCtrlID.
    HWND Make(HWND parent = nullptr, DWORD style = WS_VISIBLE, LPVOID param = nullptr) {
        // The class name is in lower case while it was registered mixed-case, so every window made
        // here also relies on class lookup ignoring case.
        return CreateWindowExW(0, u"zktestwindow", u"Title", style | (parent ? WS_CHILD : 0), 1, 2,
                               30, 40, parent, reinterpret_cast<HMENU>(parent ? 7 : 0), nullptr,
                               param);
    }
};

TEST_F(WindowTest, ClassesAreFoundWithoutRegardToCaseAndRegisteredOnce) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = LoggingProc;
    wc.lpszClassName = u"ZKTESTWINDOW";
    // This name differs from the registered one only in case, so it counts as a duplicate.
    EXPECT_EQ(RegisterClassW(&wc), 0) << "a second class of the same name";
    wc.lpszClassName = u"edit";
    EXPECT_EQ(RegisterClassW(&wc), 0) << "a predefined class cannot be replaced";
    EXPECT_EQ(RegisterClassW(nullptr), 0);
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    EXPECT_EQ(
        CreateWindowExW(0, nullptr, nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
}

TEST_F(WindowTest, CreationSendsCreateWithTheCreationDataAndMinusOneFailsIt) {
    CREATESTRUCTW seen{};
    // Passing &seen makes LoggingProc copy the CREATESTRUCTW it receives into seen.
    HWND hwnd = Make(nullptr, WS_VISIBLE, &seen);
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(seen.x, 1);
    EXPECT_EQ(seen.cy, 40);
    EXPECT_EQ(std::u16string(seen.lpszName), u"Title");
    EXPECT_TRUE(IsWindowVisible(hwnd)) << "WS_VISIBLE shows a top-level window once it is made";
    EXPECT_EQ(GetActiveWindow(), hwnd);

    g_createResult = -1;
    g_log.clear();
    EXPECT_EQ(Make(), nullptr);
    // Two entries: the WM_CREATE that answered -1, then the WM_DESTROY that still follows it.
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_EQ(g_log[1].message, UINT{WM_DESTROY}) << "a failed creation still destroys";
}

TEST_F(WindowTest, ATopLevelWindowIsHiddenWhileItsCreationRuns) {
    // Static because Probe::Proc is a plain function and cannot capture. It starts true so the
    // check fails if WM_CREATE never arrives.
    static bool visibleDuringCreate = true;
    struct Probe {
        static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            if (msg == WM_CREATE) visibleDuringCreate = IsWindowVisible(hwnd);
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        }
    };
    WNDCLASSW wc{};
    wc.lpfnWndProc = Probe::Proc;
    wc.lpszClassName = u"ZkProbe";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, u"ZkProbe", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(visibleDuringCreate);
    RECT r{};
    GetWindowRect(hwnd, &r);
    // With CW_USEDEFAULT, the window is placed just below the navigation bar and spans the
    // screen's width.
    EXPECT_EQ(r.top, device::kNavigationBarHeight);
    EXPECT_EQ(r.right, device::kScreenWidth);
}

// Focus messages: WM_KILLFOCUS to the window losing the focus (wParam: the one gaining it), then
// WM_SETFOCUS to the one gaining it (wParam: the one losing it). When the window losing it moves
// the focus on or destroys the window meant to gain it, that window gets no WM_SETFOCUS.
class FocusTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        for (HWND& w : windows)
            w = CreateWindowExW(0, WindowRecorder::kRecordingClass, u"", WS_VISIBLE, 0, 0, 10, 10,
                                nullptr, nullptr, nullptr, nullptr);
        // Focus starts on a and the recorder restarts afterwards, so the setup's own focus
        // messages are not recorded.
        SetFocus(a);
        windowRecorder.Restart({WM_KILLFOCUS, WM_SETFOCUS});
    }
    // Runs `act` once, from inside the first WM_KILLFOCUS that `a` receives.
    void OnceWhenALosesTheFocus(std::function<void()> act) {
        windowRecorder.SetHandler([this, act = std::move(act)](HWND hwnd, UINT msg, WPARAM,
                                                               LPARAM) -> std::optional<LRESULT> {
            // The acted flag makes act run only once, even if a hears of losing the focus again
            // while act runs.
            if (hwnd == a && msg == WM_KILLFOCUS && !acted) {
                acted = true;
                act();
            }
            return std::nullopt;
        });
    }
    // Focus messages carry the other window's handle in wParam, and this converts a handle to
    // compare with them.
    static WPARAM W(HWND hwnd) { return reinterpret_cast<WPARAM>(hwnd); }

    // a, b and c below are references into this array, so the loop in SetUp fills them.
    HWND windows[3]{};
    HWND& a = windows[0];
    HWND& b = windows[1];
    HWND& c = windows[2];
    bool acted = false;
};

TEST_F(FocusTest, TheOldWindowHearsOfItBeforeTheNewOne) {
    SetFocus(b);
    const std::vector<Recorded> focusFromAToB = {Sent(a, WM_KILLFOCUS, W(b)),
                                                 Sent(b, WM_SETFOCUS, W(a))};
    ExpectSequence(windowRecorder.Take(), focusFromAToB);
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(FocusTest, AWindowLosingTheFocusMayMoveItOn) {
    OnceWhenALosesTheFocus([&] { SetFocus(c); });
    SetFocus(b);
    // b holds the focus while a hears of losing it, so b is the one that loses it to c; both of
    // those messages are sent from inside a's WM_KILLFOCUS.
    const std::vector<Recorded> movedOnToC = {Sent(a, WM_KILLFOCUS, W(b)),
                                              Sent(b, WM_KILLFOCUS, W(c), 0, 1),
                                              Sent(c, WM_SETFOCUS, W(b), 0, 1)};
    ExpectSequence(windowRecorder.Take(), movedOnToC);
    EXPECT_EQ(GetFocus(), c);
}

TEST_F(FocusTest, AWindowLosingTheFocusMayDestroyTheOneGainingIt) {
    // b is destroyed while a's WM_KILLFOCUS runs, before b could be told that it gains the focus.
    OnceWhenALosesTheFocus([&] { DestroyWindow(b); });
    SetFocus(b);
    const std::vector<Recorded> onlyTheLoss = {Sent(a, WM_KILLFOCUS, W(b))};
    ExpectSequence(windowRecorder.Take(), onlyTheLoss);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, DestroyTellsTheWindowBeforeItsChildrenAndLeavesStaleHandles) {
    const auto make = [](HWND parent) {
        return CreateWindowExW(0, WindowRecorder::kRecordingClass, u"", WS_VISIBLE | WS_CHILD, 0, 0,
                               10, 10, parent, nullptr, nullptr, nullptr);
    };
    HWND parent = CreateWindowExW(0, WindowRecorder::kRecordingClass, u"", WS_VISIBLE, 0, 0, 10, 10,
                                  nullptr, nullptr, nullptr, nullptr);
    HWND child = make(parent);
    HWND grandchild = make(child);
    // Restarting after all three windows exist means only the destruction's WM_DESTROY messages
    // are recorded.
    windowRecorder.Restart({WM_DESTROY});
    ASSERT_TRUE(DestroyWindow(parent));
    const std::vector<Recorded> parentFirst = {Sent(parent, WM_DESTROY), Sent(child, WM_DESTROY),
                                               Sent(grandchild, WM_DESTROY)};
    ExpectSequence(windowRecorder.Take(), parentFirst);
    // Each call on a destroyed handle fails and answers false, 0 or null instead of acting on
    // another window.
    for (HWND stale : {parent, child, grandchild}) {
        EXPECT_FALSE(IsWindow(stale));
        EXPECT_FALSE(DestroyWindow(stale));
        EXPECT_EQ(SendMessageW(stale, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessageW(stale, WM_USER, 0, 0));
        EXPECT_EQ(GetParent(stale), nullptr);
        EXPECT_FALSE(SetWindowTextW(stale, u"x"));
    }
}

TEST_F(WindowTest, ANewWindowNeverTakesTheHandleOfARecentlyDestroyedOne) {
    std::vector<HWND> destroyed;
    // 200 handles are made and destroyed in turn, so each creation comes right after a
    // destruction.
    for (int i = 0; i < 200; ++i) {
        HWND hwnd = Make();
        destroyed.push_back(hwnd);
        DestroyWindow(hwnd);
    }
    for (int i = 0; i < 200; ++i) {
        HWND hwnd = Make();
        // None of the 200 new handles may equal any destroyed one, or a stale handle would reach a
        // live window.
        EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), hwnd), 0);
    }
    for (HWND stale : destroyed)
        EXPECT_FALSE(IsWindow(stale));
}

TEST_F(WindowTest, CallsTolerateBadArguments) {
    HWND hwnd = Make();
    // The buffer is filled with 'x' so the test can see whether a call wrote to it.
    WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(GetWindowTextW(hwnd, nullptr, 10), 0);
    EXPECT_EQ(GetWindowTextW(hwnd, buffer, 0), 0);
    EXPECT_EQ(buffer[0], u'x') << "a zero-sized buffer is not written";
    EXPECT_EQ(GetWindowTextW(hwnd, buffer, -3), 0);
    // With room for 3, two characters of "Title" are copied and the third place takes the
    // terminator. The count returned excludes the terminator.
    EXPECT_EQ(GetWindowTextW(hwnd, buffer, 3), 2);
    EXPECT_EQ(std::u16string(buffer), u"Ti");
    EXPECT_EQ(GetWindowTextW(nullptr, buffer, 4), 0);
    // A null window still writes an empty text when the buffer has room.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(GetClassNameW(hwnd, nullptr, 5), 0);
    EXPECT_FALSE(GetClientRect(hwnd, nullptr));
    EXPECT_FALSE(GetWindowRect(nullptr, nullptr));
    EXPECT_FALSE(SetWindowTextW(nullptr, u"x"));
    // A null text is accepted and makes the text empty, as the length then shows.
    EXPECT_TRUE(SetWindowTextW(hwnd, nullptr));
    EXPECT_EQ(GetWindowTextLengthW(hwnd), 0);
    // GetMessageW answers -1 for a null MSG, which is distinct from the 0 that means quit.
    EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
    EXPECT_FALSE(TranslateMessage(nullptr));
    EXPECT_EQ(DispatchMessageW(nullptr), 0);
    EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x1234)), nullptr);
    EXPECT_EQ(GetDlgItem(hwnd, 1), nullptr);
    EXPECT_EQ(SendDlgItemMessageW(nullptr, 1, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetWindowLongW(hwnd, 12345), 0);
    EXPECT_FALSE(EndDialog(hwnd, 1)) << "not a dialog";
    EXPECT_FALSE(MapDialogRect(hwnd, nullptr));
}

TEST_F(WindowTest, GetDlgItemTextCopiesAtMostOneLessThanTheBuffer) {
    HWND parent = Make();
    HWND child = Make(parent);
    // The child got identifier 7 from Make, so GetDlgItemTextW(parent, 7, ...) reads its text.
    SetWindowTextW(child, u"12345");
    const struct {
        int maxCount;
        UINT copied;
        std::u16string text;
    } cases[] = {{10, 5, u"12345"}, {6, 5, u"12345"}, {5, 4, u"1234"}, {1, 0, u""}};
    for (const auto& c : cases) {
        WCHAR buffer[10] = {};
        // The rest of the buffer stays '#', so a terminator written in the wrong place would
        // change the text compared.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(GetDlgItemTextW(parent, 7, buffer, c.maxCount), c.copied) << c.maxCount;
        EXPECT_EQ(std::u16string(buffer), c.text) << c.maxCount;
    }
    WCHAR untouched[2] = {u'#', 0};
    // Size 0 writes nothing, not even a terminator.
    EXPECT_EQ(GetDlgItemTextW(parent, 7, untouched, 0), 0u);
    EXPECT_EQ(untouched[0], u'#');
    // An identifier with no child still writes a terminator when there is room.
    EXPECT_EQ(GetDlgItemTextW(parent, 99, untouched, 2), 0u);
    EXPECT_EQ(untouched[0], 0) << "a missing item gives an empty text";
}

TEST_F(WindowTest, ChildrenKeepTheirOrderIdentifiersAndScreenPlace) {
    HWND parent = Make();
    HWND first = Make(parent);
    HWND second = Make(parent);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetParent(first), parent);
    EXPECT_EQ(GetDlgCtrlID(first), 7);
    EXPECT_EQ(GetWindowLongW(first, GWL_ID), 7);
    RECT r{};
    GetWindowRect(first, &r);
    // The child's x of 1 is added to the parent's left of 1, giving 2. Likewise top is 2 + 2 = 4.
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 4) << "a child's place is relative to its parent's";
}

// A procedure that answers every message by sending itself another one.
int g_depthReached = 0;
LRESULT BottomlessProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_USER) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // Keeps the deepest wParam seen, which counts how many sends are nested.
    g_depthReached = std::max(g_depthReached, static_cast<int>(wParam));
    // Each level answers one more than the level inside it, so the outermost answer counts the
    // levels that ran.
    return SendMessageW(hwnd, WM_USER, wParam + 1, 0) + 1;
}

TEST_F(WindowTest, EndlessReentrySendingFailsAtTheDepthBoundInsteadOfOverflowing) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BottomlessProc;
    wc.lpszClassName = u"ZkBottomless";
    RegisterClassW(&wc);
    HWND hwnd =
        CreateWindowExW(0, u"ZkBottomless", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Starting at 1, level n gets wParam n. If the deepest level to run is D, the send for D + 1
    // fails with 0, level D answers 1 and level 1 answers D.
    const LRESULT answered = SendMessageW(hwnd, WM_USER, 1, 0);
    // The test bounds the depth limit from both sides without fixing its exact value.
    EXPECT_GT(g_depthReached, 50);
    EXPECT_LT(g_depthReached, 1000);
    EXPECT_EQ(answered, g_depthReached) << "the call past the bound answers 0";
    EXPECT_EQ(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"ok")), TRUE)
        << "sending works again afterwards";
}

TEST_F(WindowTest, PostedMessagesComeInOrderAndTheQuitMessageEndsTheLoopWithItsCode) {
    HWND hwnd = Make();
    PostMessageW(hwnd, WM_USER, 1, 0);
    PostMessageW(hwnd, WM_USER, 2, 0);
    // The quit is posted last, and it is delivered after both WM_USER messages.
    PostQuitMessage(9);
    std::vector<WPARAM> seen;
    MSG msg{};
    BOOL got = FALSE;
    // GetMessageW answers 0 for WM_QUIT and -1 on error, so the > 0 test stops on either.
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0)
        if (msg.message == WM_USER) seen.push_back(msg.wParam);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(msg.message, UINT{WM_QUIT});
    EXPECT_EQ(msg.wParam, 9u);
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2})) << "the quit message waits for the queue";
}

TEST_F(WindowTest, IdlePaintsInvalidWindowsOnceAndWithoutADisplayTheLoopStops) {
    // With no display, the loop ends once the window has painted and nothing else is waiting.
    device::SetDisplay(nullptr);
    HWND hwnd = Make();
    g_log.clear();
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    EXPECT_EQ(msg.wParam, 0u) << "no display: the program stops with 0";
    // A new window starts invalid and is painted once while the loop is idle. Painting validates
    // it, so no second WM_PAINT comes.
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0].message, UINT{WM_PAINT});
    EXPECT_EQ(g_log[0].hwnd, hwnd);
}

TEST_F(WindowTest, UpdateWindowPaintsOnlyWhenInvalid) {
    HWND hwnd = Make();
    g_log.clear();
    // The first call paints the new window; the second finds it valid and sends nothing.
    UpdateWindow(hwnd);
    UpdateWindow(hwnd);
    EXPECT_EQ(g_log.size(), 1u);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    EXPECT_EQ(g_log.size(), 2u);
}

// A parent marked again after one of its children painted on its own marks that child again,
// though nothing else changed since the parent was last marked.
TEST_F(WindowTest, InvalidatingAParentAgainMarksAChildThatPaintedSince) {
    HWND parent = Make();
    HWND child = Make(parent);
    UpdateWindow(parent);
    InvalidateRect(parent, nullptr, TRUE);
    // The child paints on its own here while the parent stays invalid.
    UpdateWindow(child);
    g_log.clear();
    InvalidateRect(parent, nullptr, TRUE);
    UpdateWindow(parent);
    // The parent paints first, then the child it marked again.
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_EQ(g_log[0].hwnd, parent);
    EXPECT_EQ(g_log[1].hwnd, child);
}

TEST_F(WindowTest, TranslateMessageTypesCharactersAndControlCharactersWithCtrl) {
    HWND hwnd = Make();
    const struct {
        Key key;
        WPARAM expected;
    } cases[] = {{Key::CtrlA, 0x01}, {Key::CtrlC, 0x03}, {Key::Backspace, 0x08}};
    for (const auto& c : cases) {
        SetFocus(hwnd);
        device::PressKey(c.key);
        device::ReleaseKey(c.key);
        std::vector<MSG> chars;
        MSG msg{};
        // The loop gathers the WM_CHAR messages that TranslateMessage makes from the key messages
        // it is given.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            if (msg.message == WM_CHAR) chars.push_back(msg);
        }
        // Resetting the device and restoring the fixture's display prepares the next case, and a
        // fresh window is made for it after the reset.
        device::Reset();
        device::SetDisplay(&display);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].wParam, c.expected);
        hwnd = Make();
    }
}

TEST_F(WindowTest, KeyStateFollowsTheKeysAsTheyAreTaken) {
    HWND hwnd = Make();
    SetFocus(hwnd);
    std::vector<bool> ctrlDownAtA;
    device::PressKey(Key::CtrlQ);
    device::ReleaseKey(Key::CtrlQ);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        if (msg.wParam == 'Q') ctrlDownAtA.push_back(GetKeyState(VK_CONTROL) < 0);
    // Two messages carry 'Q', and Ctrl reads as held at both.
    EXPECT_EQ(ctrlDownAtA, (std::vector<bool>{true, true}));
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "released at the end";
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocusAndDisabledWindowsRefuseIt) {
    HWND parent = Make();
    HWND a = Make(parent);
    HWND b = Make(parent);
    // SetFocus answers the window that held the focus before, which is null at first.
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
    EXPECT_EQ(SetFocus(b), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    // EnableWindow answers nonzero because the window had been disabled.
    EXPECT_TRUE(EnableWindow(b, TRUE)) << "reports that it was disabled";
    SetFocus(a);
    DestroyWindow(a);
    // Destroying the focused window leaves no window with the focus.
    EXPECT_EQ(GetFocus(), nullptr);
}

} // namespace
} // namespace zk::test
