// The dialog manager: building from templates, dialog units, the default focus and the tab
// order, the modal loop (EndDialog, nesting, the quit message and the program's stop), the owner's
// enabled state, and dialogs that misbehave.
#include <algorithm>

#include "core/core.h"
#include "test_support.h"

namespace zk::test {
namespace {

constexpr int kForm = 100;
constexpr int kInner = 102;
constexpr int kBroken = 103;
constexpr int kPlain = 104;
// The first field of every form: the digits-only field in kForm.
constexpr int kFirstField = kDigitsField;

using DialogTest = PlatformTest;
using core::SetActive;

TEST_F(DialogTest, EndDialogsValueIsTheResultAndTheLoopEndsAfterTheCurrentMessage) {
    bool ranAfterEndDialog = false;
    // The handler ends the dialog on a tap of kButton1 and then checks that the window still
    // exists, because the loop ends only after the current message.
    recorder.SetHandler([&](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && LOWORD(wParam) == kButton1) {
            EndDialog(dialog, 41);
            EndDialog(dialog, 42); // twice: the later value holds
            ranAfterEndDialog = IsWindow(dialog) != FALSE;
        }
        return FALSE;
    });
    display.Then([&] { device::TapWindow(Item(kButton1)); });
    // The later EndDialog value, 42, is the result.
    EXPECT_EQ(RunDialog(kForm), 42);
    EXPECT_EQ(display.waits(), 1) << "the dialog asked for input after it had ended";
    EXPECT_TRUE(ranAfterEndDialog);
    EXPECT_FALSE(IsWindow(recorder.dialogs().at(0))) << "the dialog is destroyed at the end";
}

TEST_F(DialogTest, EndDialogDuringInitialisationSkipsTheLoop) {
    recorder.SetHandler([](HWND dialog, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        // Ending in WM_INITDIALOG returns 5 without the loop waiting for input even once.
        if (msg == WM_INITDIALOG) EndDialog(dialog, 5);
        return FALSE;
    });
    EXPECT_EQ(RunDialog(kForm), 5);
    EXPECT_EQ(display.waits(), 0);
}

TEST_F(DialogTest, TemplatesThatCannotBeBuiltFailWithMinusOne) {
    // No template at all, and a zeroed template not taken from a resource, both give -1.
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, nullptr, nullptr, DialogRecorder::Proc, 0), -1);
    const DLGTEMPLATE notInAResource{};
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &notInAResource, nullptr, DialogRecorder::Proc, 0),
              -1);
    HWND stale = reinterpret_cast<HWND>(0x10);
    EXPECT_EQ(RunDialog(kForm, stale), -1) << "an owner that is no window";
    EXPECT_EQ(RunDialog(kBroken), -1) << "a control of an unknown class";
    // Failed builds never call the dialog procedure and leave no window active.
    EXPECT_TRUE(recorder.dialogs().empty()) << "no dialog procedure ran";
    EXPECT_EQ(device::ActiveWindow(), nullptr);
}

TEST_F(DialogTest, ControlsAreMadeInTemplateOrderAndPlacedInDialogUnitsOfTheFont) {
    display.Then([&] {
        const auto controls = device::Controls(Dialog());
        // Thirteen controls come in template order: the digits field first, a list at 4 with its
        // up-down at 5, a button at 10, and the static "R1" last.
        ASSERT_EQ(controls.size(), 13u);
        EXPECT_EQ(controls[0].id, kFirstField);
        EXPECT_EQ(controls[0].kind, device::ControlKind::Edit);
        EXPECT_EQ(controls[4].kind, device::ControlKind::List);
        EXPECT_EQ(controls[5].kind, device::ControlKind::UpDown);
        EXPECT_EQ(controls[10].kind, device::ControlKind::Button);
        EXPECT_EQ(controls[12].kind, device::ControlKind::Static);
        EXPECT_EQ(controls[12].text, u"R1");
        // 8 points: 6 x 13 pixel cells; x 23 -> 34.5, y 2 -> 3.25; 62 x 12 -> 93 x 19.5.
        RECT client{};
        // `dialog` holds the first field's screen rectangle and `client` the dialog window's, so
        // the differences are the field's offsets inside the dialog: 34.5 rounds to 35 and 3.25 to
        // 3.
        RECT dialog = controls[0].screenRect;
        GetWindowRect(Dialog(), &client);
        EXPECT_EQ(dialog.left - client.left, 35);
        EXPECT_EQ(dialog.top - client.top, 3);
        EXPECT_EQ(dialog.right - client.left, 128); // (23 + 62) * 6 / 4 = 127.5
        EXPECT_EQ(dialog.bottom - client.top, 23);  // (2 + 12) * 13 / 8 = 22.75
        // Worked: 4 * 6 / 4 = 6, 8 * 13 / 8 = 13, 138 * 6 / 4 = 207, and 115 * 13 / 8 = 186.875,
        // rounded to 187.
        RECT units{4, 8, 138, 115};
        ASSERT_TRUE(MapDialogRect(Dialog(), &units));
        EXPECT_EQ(units.left, 6);
        EXPECT_EQ(units.top, 13);
        EXPECT_EQ(units.right, 207);
        EXPECT_EQ(units.bottom, 187);
        EXPECT_EQ(device::Controls(Dialog()).size(), 13u) << "reading the state changes nothing";
    });
    RunDialog(kForm);
    EXPECT_FALSE(HasFailure());
}

TEST_F(DialogTest, InitialisationGetsTheFirstTabStopAndTheParameter) {
    HWND wParamSeen = nullptr;
    LPARAM lParamSeen = 0;
    recorder.SetHandler([&](HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (msg == WM_INITDIALOG) {
            // WM_INITDIALOG's wParam is the first tab stop, and lParam is the value passed to
            // RunDialog.
            wParamSeen = reinterpret_cast<HWND>(wParam);
            lParamSeen = lParam;
            EXPECT_EQ(wParamSeen, GetDlgItem(dialog, kFirstField));
        }
        return FALSE;
    });
    RunDialog(kForm, nullptr, 1234);
    EXPECT_NE(wParamSeen, nullptr);
    EXPECT_EQ(lParamSeen, 1234);
}

// Any non-zero result of WM_INITDIALOG (TRUE, -1) focuses the first tab stop; FALSE leaves the
// focus alone.
class InitialFocusTest : public DialogTest, public testing::WithParamInterface<INT_PTR> {};

TEST_P(InitialFocusTest, TrueFromInitialisationFocusesTheFirstTabStopFalseLeavesTheFocusAlone) {
    const INT_PTR init = GetParam();
    recorder.SetInitResult(init);
    int focused = -1;
    display.Then([&] { focused = GetDlgCtrlID(GetFocus()); });
    RunDialog(kForm);
    // With FALSE no control of the form has the focus, so the id read is 0.
    EXPECT_EQ(focused, init ? kFirstField : 0);
}

INSTANTIATE_TEST_SUITE_P(DialogTest, InitialFocusTest,
                         testing::Values(INT_PTR{TRUE}, INT_PTR{-1}, INT_PTR{FALSE}));

TEST_F(DialogTest, TabAndShiftTabGoThroughTabStopsThatAreEnabledAndVisible) {
    std::vector<int> forward, backward;
    // Hiding kQuietList takes it out of the tab order before any Tab is pressed.
    display.Then([&] { ShowWindow(Item(kQuietList), SW_HIDE); });
    // Each step reads the focus and then tabs, so six reads see the first field and five moves.
    // The sixth Tab wraps back to the first field, where the backward reads start.
    for (int i = 0; i < 6; ++i)
        display.Then([&] {
            forward.push_back(GetDlgCtrlID(GetFocus()));
            device::PressKey(Key::Tab);
            device::ReleaseKey(Key::Tab);
        });
    for (int i = 0; i < 3; ++i)
        display.Then([&] {
            backward.push_back(GetDlgCtrlID(GetFocus()));
            device::PressKey(Key::ShiftTab);
            device::ReleaseKey(Key::ShiftTab);
        });
    RunDialog(kForm);
    // The disabled field and the read-only output (no tab stop) are passed over, kQuietList is
    // hidden; the order wraps around.
    EXPECT_EQ(forward,
              (std::vector<int>{kFirstField, kPlainField, kList, kWrapList, kButton1, kButton5}));
    EXPECT_EQ(backward, (std::vector<int>{kFirstField, kButton5, kButton1}));
}

TEST_F(DialogTest, TabbingIntoAnEditSelectsItsText) {
    display.Then([&] {
        // The Tab lands on kPlainField, whose whole text, 0 to 3, is then selected.
        SetDlgItemTextW(Dialog(), kPlainField, u"abc");
        device::PressKey(Key::Tab);
    });
    display.Then([&] {
        EXPECT_EQ(GetFocus(), Item(kPlainField));
        EXPECT_EQ(Selection(Item(kPlainField)), (std::pair{0, 3}));
    });
    RunDialog(kForm);
}

TEST_F(DialogTest, EnterPushesTheFocusedButton) {
    display.Then([&] {
        SetFocus(Item(kButton5));
        device::PressKey(Key::Enter);
    });
    RunDialog(kForm);
    auto log = recorder.Take();
    // The first entry of the log is skipped; after it, only kButton5's click may follow.
    ExpectSequence({log.begin() + 1, log.end()}, {Notification(kButton5, BN_CLICKED)},
                   "focused button");
}

TEST_F(DialogTest, EnterInAFieldPushesTheDefaultButton) {
    display.Then([&] { device::PressKey(Key::Enter); }); // the focus is in the edit
    RunDialog(kPlain);
    const auto log = recorder.Take();
    ExpectSequence({log.begin() + 1, log.end()}, {Notification(IDOK, BN_CLICKED)},
                   "default button");
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileTheDialogRunsAndItsFocusComesBack) {
    HWND owner = nullptr;
    bool ownerEnabledInside = true;
    display.Then([&] {
        owner = Dialog();
        SetFocus(Item(kPlainField));
    });
    display.Then([&] { device::TapWindow(Item(kButton1)); });
    // The handler opens the inner form from the outer form's kButton1. It queues a step that runs
    // in the inner loop, reads the owner's enabled state and ends the inner dialog with 3.
    recorder.SetHandler([&](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && LOWORD(wParam) == kButton1 && dialog == owner) {
            display.Then([&] {
                ownerEnabledInside = IsWindowEnabled(owner) != FALSE;
                EndDialog(Dialog(), 3);
            });
            EXPECT_EQ(RunDialog(kInner, dialog), 3);
            // Once the inner dialog has ended, the owner is enabled again and active, and its
            // focus is back on the button that was tapped.
            EXPECT_TRUE(IsWindowEnabled(dialog));
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kButton1)) << "the focus comes back";
            EXPECT_EQ(device::ActiveWindow(), dialog);
        }
        return FALSE;
    });
    RunDialog(kForm);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_FALSE(HasFailure());
}

TEST_F(DialogTest, TapsOnTheOwnerWhileANestedDialogRunsAreDropped) {
    // The tap on the outer form's kButton5 is made while the inner form runs.
    RunNested(kForm, kInner, {[&] { device::TapWindow(GetDlgItem(outerDialog, kButton5)); }});
    for (const auto& r : recorder.Take())
        EXPECT_FALSE(r.message == WM_COMMAND && r.id == kButton5 && r.code == BN_CLICKED)
            << "the outer form is disabled";
}

// Opens the inner form from the outer one's button, then ends the program from the inner loop.
TEST_F(DialogTest, QuitEndsNestedLoopsFromTheInnermostOutAndTheMainLoopGetsTheCode) {
    const INT_PTR outerResult = RunNested(kForm, kInner, {[&] {
                                              EXPECT_NE(Dialog(), outerDialog);
                                              PostQuitMessage(6);
                                          }});
    // Quitting must end the inner and then the outer loop without either one asking for input
    // again.
    EXPECT_EQ(display.waits(), 2) << "input was asked for while unwinding";
    MSG msg{};
    // The quit is left for the main loop: GetMessageW answers 0 with the code 6.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, UINT{WM_QUIT});
    EXPECT_EQ(msg.wParam, 6u);
    // Both loops end with 0, and no window is left active.
    EXPECT_EQ(innerResults, (std::vector<INT_PTR>{0}));
    EXPECT_EQ(outerResult, 0);
    EXPECT_EQ(device::ActiveWindow(), nullptr);
}

TEST_F(DialogTest, TheProgramsStopEndsEveryLoopWithItsCodeAndHoldsAfterwards) {
    // The stop ends the inner and outer loops alike.
    RunNested(kForm, kInner, {[] { device::RequestStop(3); }});
    EXPECT_EQ(innerResults.size(), 1u);
    // The loop runs twice to show that the stop holds: each GetMessageW still answers 0 with code
    // 3.
    for (int i = 0; i < 2; ++i) {
        MSG msg{};
        EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 0);
        EXPECT_EQ(msg.wParam, 3u);
    }
    recorder.Clear();
    EXPECT_EQ(RunDialog(kInner), 0) << "a dialog opened after the stop ends at once";
}

TEST_F(DialogTest, ADialogProcedureThatDestroysItsOwnDialogEndsTheLoopSafely) {
    recorder.SetHandler([](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && LOWORD(wParam) == kButton1) {
            // Destroying the dialog inside its own procedure, then calling on the stale handle,
            // leaves the result of the first EndDialog, 8.
            EndDialog(dialog, 8);
            DestroyWindow(dialog);
            EndDialog(dialog, 9); // a stale handle now
            SetDlgItemTextW(dialog, kFirstField, u"x");
        }
        return FALSE;
    });
    display.Then([&] { device::TapWindow(Item(kButton1)); });
    EXPECT_EQ(RunDialog(kForm), 8);
}

TEST_F(DialogTest, DialogsOpeningDialogsWithoutEndAreRefusedPastADepth) {
    int opened = 0;
    std::vector<INT_PTR> results;
    recorder.SetHandler([&](HWND dialog, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        // Each new dialog opens another from its initialisation before ending itself with 1, so
        // the nesting deepens until a RunDialog is refused.
        if (msg == WM_INITDIALOG) {
            ++opened;
            results.push_back(RunDialog(kInner, dialog));
            EndDialog(dialog, 1);
        }
        return FALSE;
    });
    EXPECT_EQ(RunDialog(kInner), 1);
    EXPECT_GT(opened, 8);
    EXPECT_LT(opened, 100);
    ASSERT_FALSE(results.empty());
    // The deepest attempt returns first, so its -1 is the first result pushed. Every other opened
    // dialog's attempt ran and ended with 1, making opened - 1 in all.
    EXPECT_EQ(results.front(), -1) << "the innermost attempt is refused";
    EXPECT_EQ(std::count(results.begin(), results.end(), 1), opened - 1) << "the others ran";
}

TEST_F(DialogTest, BringingTheOwnerForwardWithTheLowBitActivatesItsInnermostDialog) {
    HWND activated = nullptr;
    RunNested(kForm, kInner, {[&] {
                  // The outer form is made active first, so the call below can be seen to move the
                  // activation.
                  SetActive(outerDialog);
                  // The outer form's handle with its lowest bit set.
                  const auto flagged = reinterpret_cast<std::uintptr_t>(outerDialog) | 1;
                  EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(flagged)));
                  activated = GetActiveWindow();
                  EXPECT_NE(activated, outerDialog);
                  EXPECT_EQ(activated, Dialog());
                  // A value that names no window is refused.
                  EXPECT_FALSE(SetForegroundWindow(reinterpret_cast<HWND>(0x31)));
              }});
    EXPECT_NE(activated, nullptr);
}

// The outer form behind the inner one: after `arrange` runs, the outer form is made to need
// painting; gives which forms were painted then, in order (1 the outer, 2 the inner).
class PaintOrderTest : public DialogTest {
  protected:
    // Runs three steps in the inner loop: `arrange`, the invalidation of the outer form, and
    // ending the inner dialog. The handler records each WM_PAINT that a dialog procedure sees.
    std::vector<UINT> PaintsAfterInvalidatingTheOuterForm(std::function<void()> arrange) {
        std::vector<UINT> paints;
        RunNested(kForm, kInner,
                  {std::move(arrange),
                   [&] {
                       // Paints from opening the forms and from `arrange` are forgotten, leaving
                       // only those that the invalidation causes.
                       paints.clear();
                       InvalidateRect(outerDialog, nullptr, TRUE);
                   },
                   [&] { EndDialog(Dialog(), 0); }},
                  [&](HWND dialog, UINT msg, WPARAM, LPARAM) -> INT_PTR {
                      if (msg == WM_PAINT) paints.push_back(dialog == outerDialog ? 1 : 2);
                      return FALSE;
                  });
        return paints;
    }
};

TEST_F(PaintOrderTest, PaintingAWindowBehindRepaintsTheWindowsInFrontOfIt) {
    const std::vector<UINT> paints = PaintsAfterInvalidatingTheOuterForm([] {});
    ASSERT_GE(paints.size(), 2u);
    EXPECT_EQ(paints[0], 1u);
    EXPECT_EQ(paints[1], 2u) << "the inner dialog, in front, is painted after the outer one";
}

TEST_F(PaintOrderTest, AWindowInFrontThatDoesNotOverlapIsNotPaintedAgain) {
    const std::vector<UINT> paints = PaintsAfterInvalidatingTheOuterForm([&] {
        RECT outer{};
        GetWindowRect(outerDialog, &outer);
        MoveWindow(Dialog(), outer.left, outer.bottom, 40, 20, FALSE); // just below
    });
    EXPECT_NE(std::count(paints.begin(), paints.end(), 1u), 0);
    EXPECT_EQ(std::count(paints.begin(), paints.end(), 2u), 0)
        << "the inner dialog, beside the outer one, keeps what it shows";
}

TEST_F(DialogTest, InputWithoutAnyWindowIsHarmless) {
    device::InputChar(u'1');
    device::PressKey(Key::Back);
    device::PressKey(Key::Tab);
    device::TapScreen({10, 10});
    device::TapSoftKey(0);
    EXPECT_FALSE(device::TapPopupItem(u"BackSpace"));
    device::SelectInFocusedEdit(0, 1);
    MSG msg{};
    // Pumps messages until GetMessageW answers 0 or less, then checks the code the loop ended with
    // and that no window is active or has controls.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(kStoppedByDisplay));
    EXPECT_EQ(device::ActiveWindow(), nullptr);
    EXPECT_TRUE(device::Controls(nullptr).empty());
}

TEST_F(DialogTest, ADialogsWindowResultForNotificationsComesFromMsgResult) {
    display.Then([&] {
        // A header as a control would send it, with NM_CLICK.
        NMHDR header{Item(kFirstField), kFirstField, NM_CLICK};
        recorder.SetHandler([](HWND dialog, UINT msg, WPARAM, LPARAM) -> INT_PTR {
            if (msg != WM_NOTIFY) return FALSE;
            // The answer for the sender goes into DWL_MSGRESULT, and returning TRUE says the
            // message was handled.
            SetWindowLongW(dialog, DWL_MSGRESULT, 77);
            return TRUE;
        });
        EXPECT_EQ(SendMessageW(Dialog(), WM_NOTIFY, kFirstField, reinterpret_cast<LPARAM>(&header)),
                  77);
        EXPECT_EQ(GetWindowLongW(Dialog(), DWL_MSGRESULT), 77);
        // Without a handler the procedure returns FALSE, and the notification answers 0.
        recorder.SetHandler(nullptr);
        EXPECT_EQ(SendMessageW(Dialog(), WM_NOTIFY, kFirstField, reinterpret_cast<LPARAM>(&header)),
                  0)
            << "an unhandled notification answers 0";
    });
    RunDialog(kForm);
    EXPECT_FALSE(HasFailure());
}

// A dialog procedure keeps its own value on the dialog (DWLP_USER); every window keeps one of the
// program's (GWLP_USERDATA). Each setter answers the value before; a control has no DWLP_USER.
TEST_F(DialogTest, DialogsAndWindowsKeepThePointerSizedValuesTheProgramGivesThem) {
    display.Then([&] {
        int held = 0;
        const auto pointer = reinterpret_cast<LONG_PTR>(&held);
        EXPECT_EQ(GetWindowLongPtrW(Dialog(), DWLP_USER), 0) << "nothing before the first set";
        EXPECT_EQ(SetWindowLongPtrW(Dialog(), DWLP_USER, pointer), 0);
        EXPECT_EQ(SetWindowLongPtrW(Dialog(), GWLP_USERDATA, 5), 0);
        EXPECT_EQ(GetWindowLongPtrW(Dialog(), DWLP_USER), pointer);
        EXPECT_EQ(GetWindowLongPtrW(Dialog(), GWLP_USERDATA), 5) << "the two slots are apart";
        EXPECT_EQ(SetWindowLongPtrW(Dialog(), DWLP_USER, 0), pointer);

        EXPECT_EQ(SetWindowLongPtrW(Item(kFirstField), GWLP_USERDATA, pointer), 0);
        EXPECT_EQ(GetWindowLongPtrW(Item(kFirstField), GWLP_USERDATA), pointer);
        EXPECT_EQ(SetWindowLongPtrW(Item(kFirstField), DWLP_USER, 1), 0) << "not a dialog";
        EXPECT_EQ(GetWindowLongPtrW(Item(kFirstField), DWLP_USER), 0);
        EXPECT_EQ(GetWindowLongPtrW(nullptr, GWLP_USERDATA), 0);
        EXPECT_EQ(GetWindowLongPtrW(Item(kFirstField), GWL_ID), kFirstField)
            << "the other indexes as GetWindowLongW reads them";
    });
    RunDialog(kForm);
    EXPECT_FALSE(HasFailure());
}

TEST_F(DialogTest, TheCaptionIsTheDialogsTextAndTheActiveWindowIsTheInnermostDialog) {
    display.Then([&] {
        // The caption starts as the template's text, "Form".
        EXPECT_EQ(WindowTextOf(Dialog()), u"Form");
        SetWindowTextW(Dialog(), u"Ohm's Law");
        EXPECT_EQ(WindowTextOf(Dialog()), u"Ohm's Law");
        EXPECT_EQ(GetActiveWindow(), Dialog());
        WCHAR name[16] = {};
        GetClassNameW(Dialog(), name, 16);
        // Dialogs belong to the standard dialog class, "#32770".
        EXPECT_EQ(std::u16string(name), u"#32770");
    });
    RunDialog(kForm);
    EXPECT_FALSE(HasFailure());
}

} // namespace
} // namespace zk::test
