// Spin selectors: a one-line list box with an up-down control as its arrows. Program changes
// never notify; each step by the user does, and a step that goes nowhere sends nothing.
#include "test_support.h"

namespace zk::test {
namespace {

// Checks list boxes stepped by up-down arrows on one form: taps on the arrows, arrow keys on a
// focused list and program messages, and which of these notify the dialog. SpinTest::Run queues a
// step that fills the three lists and clears the recorder, then queues the test's steps, runs the
// form and returns what the dialog received. A step's taps are read in the next step. Selected
// reads a list's current selection, and Spin taps an arrows control a number of times.
constexpr int kForm = 100;

class SpinTest : public PlatformTest {
  protected:
    // Fills the lists, then runs `steps`; gives what the dialog received after the filling.
    std::vector<Recorded> Run(std::vector<std::function<void()>> steps) {
        // Each list starts with entry 0 selected: kList holds three entries, and kWrapList and
        // kQuietList hold two each. The recorder is cleared so the filling's messages stay out of
        // the log.
        display.Then([&] {
            Fill(Item(kList), {u"Volts", u"KVolts", u"mVolts"}, 0);
            Fill(Item(kWrapList), {u"I", u"R"}, 0);
            Fill(Item(kQuietList), {u"a", u"b"}, 0);
            recorder.Clear();
        });
        for (auto& step : steps)
            display.Then(std::move(step));
        RunDialog(kForm);
        return recorder.Take();
    }
    int Selected(int id) { return static_cast<int>(SendMessageW(Item(id), LB_GETCURSEL, 0, 0)); }
    // Taps one arrows control `times` times within one step, toward the next entry when `next` is
    // true.
    void Spin(int arrows, bool next, int times = 1) {
        for (int i = 0; i < times; ++i)
            device::TapSpinArrow(Item(arrows), next);
    }
};

// Selecting, clearing the selection, adding, emptying and refilling by message all leave the log
// empty.
TEST_F(SpinTest, ProgramChangesToAListNeverNotify) {
    const auto log = Run({[&] {
        HWND list = Item(kList);
        SendMessageW(list, LB_SETCURSEL, 2, 0);
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"MVolts"));
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        Fill(list, {u"x", u"y"}, 1);
    }});
    EXPECT_TRUE(log.empty());
}

TEST_F(SpinTest, EachStepNotifiesAndAStepPastTheEndSendsNothing) {
    std::vector<int> selections;
    const auto log = Run({
        [&] { Spin(kArrows, true); },
        [&] {
            selections.push_back(Selected(kList));
            Spin(kArrows, true);
        },
        [&] {
            selections.push_back(Selected(kList));
            Spin(kArrows, true);
        }, // at the end
        [&] {
            selections.push_back(Selected(kList));
            // Three steps back from 2 reach 0 on the second, so the third sends nothing.
            Spin(kArrows, false, 3);
        },
        [&] {
            selections.push_back(Selected(kList));
            Spin(kArrows, false);
        }, // at the start
        [&] { selections.push_back(Selected(kList)); },
    });
    // From 0 the selection goes to 1, then 2, stays at 2, goes back to 0 and stays at 0. The four
    // notifications are the two steps forward and the two steps back that moved.
    EXPECT_EQ(selections, (std::vector<int>{1, 2, 2, 0, 0}));
    ExpectSequence(log, {Notification(kList, LBN_SELCHANGE), Notification(kList, LBN_SELCHANGE),
                         Notification(kList, LBN_SELCHANGE), Notification(kList, LBN_SELCHANGE)});
}

// With two entries, a step back from 0 wraps to 1 and a step forward from 1 wraps to 0, and each
// notifies.
TEST_F(SpinTest, AWrappingSelectorWrapsAroundBothWays) {
    std::vector<int> selections;
    const auto log = Run({
        [&] { Spin(kWrapArrows, false); },
        [&] {
            selections.push_back(Selected(kWrapList));
            Spin(kWrapArrows, true);
        },
        [&] { selections.push_back(Selected(kWrapList)); },
    });
    EXPECT_EQ(selections, (std::vector<int>{1, 0}));
    ExpectSequence(
        log, {Notification(kWrapList, LBN_SELCHANGE), Notification(kWrapList, LBN_SELCHANGE)});
}

TEST_F(SpinTest, NoSelectionStepsToTheFirstEntryAndAnEmptyListDoesNothing) {
    std::vector<int> selections;
    const auto log = Run({
        [&] {
            SendMessageW(Item(kList), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            Spin(kArrows, false); // nothing before "no selection"
            // From no selection, a step forward selects entry 0 and notifies.
            Spin(kArrows, true);
        },
        [&] {
            selections.push_back(Selected(kList));
            // An emptied list stays at -1 whichever way it is stepped, and sends nothing.
            SendMessageW(Item(kWrapList), LB_RESETCONTENT, 0, 0);
            Spin(kWrapArrows, true);
            Spin(kWrapArrows, false);
        },
        [&] { selections.push_back(Selected(kWrapList)); },
    });
    EXPECT_EQ(selections, (std::vector<int>{0, -1}));
    ExpectSequence(log, {Notification(kList, LBN_SELCHANGE)});
}

TEST_F(SpinTest, AListWithoutNotifyStepsSilently) {
    int selected = -1;
    const auto log =
        Run({[&] { Spin(kQuietArrows, true); }, [&] { selected = Selected(kQuietList); }});
    // kQuietList moves to 1, yet the dialog is told nothing.
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SpinTest, NothingHappensWhileTheArrowsOrTheListAreDisabled) {
    std::vector<int> selections;
    const auto log = Run({
        [&] {
            EnableWindow(Item(kArrows), FALSE);
            // Disabled arrows leave the list at 0.
            Spin(kArrows, true);
        },
        [&] {
            selections.push_back(Selected(kList));
            EnableWindow(Item(kArrows), TRUE);
            // Enabled arrows beside a disabled list do not step it either.
            EnableWindow(Item(kList), FALSE);
            Spin(kArrows, true);
            SendMessageW(Item(kArrows), WM_LBUTTONDOWN, 0, MAKELPARAM(10, 5)); // even sent directly
        },
        [&] { selections.push_back(Selected(kList)); },
    });
    EXPECT_EQ(selections, (std::vector<int>{0, 0}));
    EXPECT_TRUE(log.empty());
}

TEST_F(SpinTest, TheArrowsTakeTheListBeforeThemAndSitAtItsRightEdge) {
    HWND buddy = nullptr;
    RECT list{}, arrows{};
    Run({[&] {
        // The arrows report kList, the control before them, as their buddy.
        buddy = reinterpret_cast<HWND>(SendMessageW(Item(kArrows), UDM_GETBUDDY, 0, 0));
        GetWindowRect(Item(kList), &list);
        GetWindowRect(Item(kArrows), &arrows);
        EXPECT_EQ(buddy, Item(kList));
    }});
    // The list was 87..136 dialog units wide (130.5..204 px); the arrows keep their 15 px width
    // and take the list's height; the list gives that width up.
    EXPECT_EQ(arrows.right, list.right + 15);
    EXPECT_EQ(arrows.left, list.right);
    EXPECT_EQ(arrows.top, list.top);
    EXPECT_EQ(arrows.bottom, list.bottom);
    EXPECT_EQ(arrows.right - arrows.left, 15);
}

TEST_F(SpinTest, SetBuddyAnswersThePreviousBuddyAndMovesTheArrows) {
    std::vector<int> selections;
    Run({[&] {
             // Setting a buddy answers the old one. Taps then step the new buddy, kWrapList, from
             // 0 to 1, while kList stays at 0.
             HWND previous = reinterpret_cast<HWND>(SendMessageW(
                 Item(kArrows), UDM_SETBUDDY, reinterpret_cast<WPARAM>(Item(kWrapList)), 0));
             EXPECT_EQ(previous, Item(kList));
             Spin(kArrows, true);
         },
         [&] {
             selections = {Selected(kList), Selected(kWrapList)};
             // Setting no buddy answers the one before it, kWrapList.
             EXPECT_EQ(SendMessageW(Item(kArrows), UDM_SETBUDDY, 0, 0),
                       reinterpret_cast<LRESULT>(Item(kWrapList)));
             Spin(kArrows, true); // no buddy: nothing to step
         }});
    EXPECT_EQ(selections, (std::vector<int>{0, 1}));
}

TEST_F(SpinTest, ArrowKeysOnAFocusedListStepItThroughItsArrows) {
    std::vector<int> selections;
    const auto press = [](Key key) {
        device::PressKey(key);
        device::ReleaseKey(key);
    };
    const auto log = Run({
        [&] {
            // The tap focuses kWrapList, so the arrow keys go to it.
            device::TapWindow(Item(kWrapList));
            press(Key::Up); // wraps: the arrows' style applies
        },
        [&] {
            selections.push_back(Selected(kWrapList));
            press(Key::Right);
        },
        [&] { selections.push_back(Selected(kWrapList)); },
    });
    // With two entries that wrap, each key moves 0 to 1 or 1 back to 0 whichever way it steps, and
    // each step notifies.
    EXPECT_EQ(selections, (std::vector<int>{1, 0}));
    ExpectSequence(
        log, {Notification(kWrapList, LBN_SELCHANGE), Notification(kWrapList, LBN_SELCHANGE)});
}

TEST_F(SpinTest, AListRefilledFromItsOwnNotificationStaysConsistent) {
    // Refills kList with a single entry from inside its own change notification, and returns
    // FALSE.
    recorder.SetHandler([&](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && wParam == MAKEWPARAM(kList, LBN_SELCHANGE)) {
            HWND list = GetDlgItem(dialog, kList);
            Fill(list, {u"only"}, 0);
        }
        return FALSE;
    });
    int count = 0, selected = -1;
    const auto log = Run({[&] { Spin(kArrows, true); },
                          [&] {
                              count =
                                  static_cast<int>(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0));
                              selected = Selected(kList);
                              Spin(kArrows, true); // one entry: nowhere to go
                          }});
    // After the refill the list has one entry, selected, and a second tap has nowhere to go, so
    // only the first notification arrives.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(selected, 0);
    ExpectSequence(log, {Notification(kList, LBN_SELCHANGE)});
}

TEST_F(SpinTest, ListQueriesAnswerLikeTheirWin32Counterparts) {
    Run({[&] {
        HWND list = Item(kList);
        WCHAR text[16] = {};
        // LB_GETTEXT answers the length copied: 6 for "KVolts".
        EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 6);
        EXPECT_EQ(std::u16string(text), u"KVolts");
        EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 2, 0), 6);
        // Index 3 is past the three entries and a null buffer is refused, each with LB_ERR, as is
        // a length request for index -1.
        EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(text)), LB_ERR);
        EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 0, 0), LB_ERR);
        EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(-1), 0), LB_ERR);
        EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 2, 0), 2);
        EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 3, 0), LB_ERR);
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2) << "a refused index changes nothing";
        // Clearing the selection with -1 also answers LB_ERR, after which there is no selection.
        EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_EQ(SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"A")), 3)
            << "appended, not sorted";
        const auto state = device::Control(Dialog(), kList);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->entries,
                  (std::vector<std::u16string>{u"Volts", u"KVolts", u"mVolts", u"A"}));
        // With no selection, the control's text is empty.
        EXPECT_EQ(state->text, u"");
        EXPECT_EQ(state->selection, -1);
    }});
    EXPECT_FALSE(HasFailure());
}

} // namespace
} // namespace zk::test
