// The calculator frame, driven through a small form of its own over a calculator template: two
// screened inputs whose sum (and its double) are written to two read-only outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame.h"
#include "program_fixture.h"

namespace zk::test {
namespace {

// Resource numbers of the template and of its controls; the form and the tests reach controls only
// through these.
constexpr int kTemplate = 175;
constexpr int kFirstInput = 1144;
constexpr int kSecondInput = 1145;
constexpr int kOutput = 1146;
constexpr int kSecondOutput = 1160; // a read-only field of the template, used as an output
// A spin selector that the form fills with two entries when it opens.
constexpr int kList = 1150;

// What the form's recomputes did, for the checks.
struct SumForm {
    // Counts every call to Recompute, early returns included, so a test can tell how often an edit
    // triggered it; SetUp resets both fields because statics outlive a test.
    static inline int recomputes = 0;
    // When false, Recompute only counts, so a test can set fields and call the screening by hand
    // without the form reacting first.
    static inline bool recomputing = true;
};

// Reads both inputs and screens them; when the screening refuses, no output is written and the
// screening's own change to a field brings the next call. Otherwise it writes the sum and its
// double: 3 and 4 give "7.000000" and "14.000000", and "." or "ee" parse as zero.
void Recompute(HWND dialog) {
    ++SumForm::recomputes;
    if (!SumForm::recomputing) return;
    const std::u16string first = ReadField(dialog, kFirstInput);
    const std::u16string second = ReadField(dialog, kSecondInput);
    // The outputs passed here are the ones the screening may empty, so an emptied input leaves
    // both of them blank.
    if (!ScreenInputFields(dialog, {{kFirstInput, first}, {kSecondInput, second}},
                           {kOutput, kSecondOutput}))
        return;
    const double sum = ParseFieldNumber(first) + ParseFieldNumber(second);
    WriteResult(dialog, kOutput, sum);
    WriteResult(dialog, kSecondOutput, sum * 2);
}

// The frame gets each message first; only what it leaves unhandled reaches the form's own code.
INT_PTR SumFormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto handled = HandleFrameMessage(dialog, message, wParam, lParam)) return *handled;
    if (message == WM_INITDIALOG) {
        // No selection index is passed, so "Sum", the first entry, is shown on opening.
        FillList(dialog, kList, {u"Sum", u"Twice"});
        // TRUE lets the dialog manager set the first focus as usual.
        return TRUE;
    }
    // Empty for any message that is not a control notification.
    const auto notification = AsControlNotification(message, wParam, lParam);
    // Only a change to one of the two inputs recomputes; writing the outputs changes read-only
    // fields, which are filtered out here, so a recompute never triggers another.
    if (notification && notification->code == EN_CHANGE &&
        (notification->controlId == kFirstInput || notification->controlId == kSecondInput))
        Recompute(dialog);
    return FALSE;
}

void Command(int command) {
    // A command id in the low word with notification code 0, as a menu item sends it; SendMessageW
    // returns only after the frame has handled it.
    SendMessageW(Active(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
}

void Close() {
    // The frame's close command ends the form, with the end code that Run expects to be 0.
    Command(kCommandClose);
}

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SumForm::recomputes = 0;
        SumForm::recomputing = true;
    }
    // Runs the form with the steps, which must end it with Close.
    void Run(const std::vector<Step>& steps) {
        // RunDialogSteps returns the form's end code, so a run whose steps never close it cannot
        // pass.
        EXPECT_EQ(RunDialogSteps(kTemplate, SumFormProc, steps), 0);
    }
};

// Everything is checked in one step, before any input, and the form is then closed with its first
// soft key.
TEST_F(FrameTest, OpeningMakesAFullScreenFormWithMenuBarAndRaisedInputPanel) {
    Run({[] {
        const std::vector<device::SoftKeyInfo> keys = device::SoftKeys();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].text, u"Close");
        EXPECT_EQ(keys[1].text, u"Menu");
        EXPECT_TRUE(device::FullScreen(Active()));
        EXPECT_TRUE(device::InputPanelRaised());
        EXPECT_EQ(TextOf(kList), u"Sum");
        EXPECT_EQ(TextOf(kOutput), u"");
        EXPECT_EQ(SumForm::recomputes, 0) << "nothing is computed on opening";
        device::TapSoftKey(0); // Close
    }});
}

// ---- Editing commands -------------------------------------------------------------------------

enum class Action { BackSpace, DecimalPoint, BackKey };

// One editing case: text put in a field, where the caret or selection is placed, one action, and
// the text and caret expected after it.
struct EditCase {
    const char* name;
    int field;
    std::u16string text;
    // These are passed to SetSelection as given; 0 and -1 select the whole text, as with an edit
    // control's set-selection message.
    int selStart, selEnd; // where the caret or selection is put first
    Action action;
    std::u16string expectedText;
    int expectedCaret; // the caret after the action (-1: the selection is not checked)
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// BackSpace and Decimal Point are sent as frame commands; Back is pressed and released like the
// hardware key, which acts only on release.
void Perform(Action action) {
    switch (action) {
    case Action::BackSpace: Command(kCommandBackSpace); break;
    case Action::DecimalPoint: Command(kCommandDecimalPoint); break;
    case Action::BackKey: PressAndRelease(device::Key::Back); break;
    }
}

// The fixture's reset and Run together with one case of the table below.
class EditCommandTest : public FrameTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditCommandTest, ChangesTheFocusedField) {
    const EditCase& c = GetParam();
    std::u16string before;
    int recomputesBefore = 0;
    Run({
        [&] {
            // Setting the text already notifies and recomputes, so the count used in the check is
            // taken only just before the action.
            SetDlgItemTextW(Active(), c.field, c.text.c_str());
            TapItem(c.field);
        },
        [&] { SetSelection(c.selStart, c.selEnd); },
        [&] {
            // The text just before the action, so a no-op action is seen as no change even though
            // the earlier setup did change the field.
            before = TextOf(c.field);
            recomputesBefore = SumForm::recomputes;
            Perform(c.action);
        },
        [&] {
            // Narrowed so a failing case prints readable text.
            EXPECT_EQ(Narrow(TextOf(c.field)), Narrow(c.expectedText));
            // A negative caret skips the check, for the case whose selection is left in place.
            if (c.expectedCaret >= 0) {
                EXPECT_EQ(SelectionOf(c.field), std::pair(c.expectedCaret, c.expectedCaret));
            }
            // An input field that changed recomputes once; an unchanged one not at all.
            const bool inputChanged = c.field != kOutput && c.expectedText != before;
            EXPECT_EQ(SumForm::recomputes - recomputesBefore, inputChanged ? 1 : 0);
            Close();
        },
    });
}

// 150 characters, more than the hundred that the Decimal Point check must see past.
const std::u16string kLong(150, u'1');

// Test names come from the case names, so each must be unique and a valid identifier. Worked
// examples: with "12.5" and 1 to 3 selected, Back removes "2." and leaves "15" with the caret at
// 1; with caret 0, BackSpace on the long text still drops the last character, leaving 149 with the
// caret at 149; the emoji is two UTF-16 units, and BackSpace removes both.
INSTANTIATE_TEST_SUITE_P(
    Frame, EditCommandTest,
    ::testing::Values(
        // BackSpace removes the last character wherever the caret is, and leaves it at the end.
        EditCase{"BackSpaceIgnoresCaret", kFirstInput, u"12.5", 1, 1, Action::BackSpace, u"12.", 3},
        EditCase{"BackSpaceOnEmpty", kFirstInput, u"", 0, 0, Action::BackSpace, u"", 0},
        EditCase{"BackSpaceOnLongText", kFirstInput, kLong, 0, 0, Action::BackSpace,
                 kLong.substr(1), 149},
        EditCase{"BackSpaceTakesWholeSurrogatePair", kFirstInput, u"1\U0001F600", 0, 0,
                 Action::BackSpace, u"1", 1},
        // The Back key deletes before the caret.
        EditCase{"BackKeyAtCaret", kFirstInput, u"12.5", 1, 1, Action::BackKey, u"2.5", 0},
        EditCase{"BackKeyAtStart", kFirstInput, u"12.5", 0, 0, Action::BackKey, u"12.5", 0},
        EditCase{"BackKeyAtEnd", kFirstInput, u"12.5", 4, 4, Action::BackKey, u"12.", 3},
        EditCase{"BackKeyDeletesSelection", kFirstInput, u"12.5", 1, 3, Action::BackKey, u"15", 1},
        EditCase{"BackKeyDeletesWholeSelection", kFirstInput, u"12.5", 0, -1, Action::BackKey, u"",
                 0},
        // Decimal Point appends one point, and only when there is none.
        EditCase{"DecimalPointAppends", kFirstInput, u"12", 0, 0, Action::DecimalPoint, u"12.", 3},
        EditCase{"DecimalPointKeepsExistingPoint", kFirstInput, u"12.5", 2, 2, Action::DecimalPoint,
                 u"12.5", 2},
        EditCase{"DecimalPointOnEmpty", kFirstInput, u"", 0, 0, Action::DecimalPoint, u".", 1},
        EditCase{"DecimalPointOnLongText", kFirstInput, kLong, 0, 0, Action::DecimalPoint,
                 kLong + u".", 151},
        EditCase{"DecimalPointSeesPointBeyondHundredCharacters", kFirstInput, kLong + u".5", 0, 0,
                 Action::DecimalPoint, kLong + u".5", 0},
        // A read-only field (a displayed result) is never edited.
        EditCase{"ReadOnlyBackSpace", kOutput, u"12.5", 4, 4, Action::BackSpace, u"12.5", 4},
        EditCase{"ReadOnlyDecimalPoint", kOutput, u"12", 2, 2, Action::DecimalPoint, u"12", 2},
        EditCase{"ReadOnlyBackKey", kOutput, u"12.5", 4, 4, Action::BackKey, u"12.5", 4},
        EditCase{"ReadOnlyBackKeySelection", kOutput, u"12.5", 0, 2, Action::BackKey, u"12.5", -1}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Typing leaves the caret at the end, so the release removes the last character of "123".
TEST_F(FrameTest, BackKeyPressAloneDoesNothingAndReleaseDeletesOneCharacter) {
    Run({
        [] { TapItem(kFirstInput); },
        [] { Type(u"123"); },
        [] { device::PressKey(device::Key::Back); },
        [] {
            EXPECT_EQ(TextOf(kFirstInput), u"123");
            device::ReleaseKey(device::Key::Back);
        },
        [] {
            EXPECT_EQ(TextOf(kFirstInput), u"12");
            Close();
        },
    });
}

// The editing commands are tried first with the spin selector focused, then with no focus at all,
// and neither the input nor the selector may change.
TEST_F(FrameTest, EditingCommandsChangeNothingOnASpinSelectorOrWithoutFocus) {
    Run({
        [] { TapItem(kFirstInput); },
        [] { Type(u"12"); },
        [] { TapItem(kList); },
        [] {
            Command(kCommandBackSpace);
            Command(kCommandDecimalPoint);
            PressAndRelease(device::Key::Back);
        },
        [] {
            EXPECT_EQ(TextOf(kFirstInput), u"12");
            EXPECT_EQ(TextOf(kList), u"Sum");
            // No window has focus now, so none of the three editing actions has a field to work
            // on.
            SetFocus(nullptr);
            Command(kCommandBackSpace);
            Command(kCommandDecimalPoint);
            PressAndRelease(device::Key::Back);
        },
        [] {
            EXPECT_EQ(TextOf(kFirstInput), u"12");
            Close();
        },
    });
}

// The "." reads as zero, so the sum is 0 plus 4 and shows as "4.000000".
TEST_F(FrameTest, DecimalPointOnEmptyFieldComputesWithZero) {
    Run({
        [] { TapItem(kSecondInput); },
        [] { Type(u"4"); },
        [] { TapItem(kFirstInput); },
        [] { Command(kCommandDecimalPoint); },
        [] {
            EXPECT_EQ(TextOf(kFirstInput), u".");
            EXPECT_EQ(TextOf(kOutput), u"4.000000");
            Close();
        },
    });
}

// The first soft key is Close; Run itself checks that the form ended with 0.
TEST_F(FrameTest, CloseEndsTheFormWithZero) {
    Run({[] { device::TapSoftKey(0); }});
}

// ---- Screening ----------------------------------------------------------------------------------

TEST_F(FrameTest, LoneCharacterIsCutAndTheFollowUpRecomputeEmptiesTheOutputs) {
    // Each lone character opens a fresh form; the loop variable is a copy that lives through Run,
    // so the steps can capture it by reference.
    for (const std::u16string lone : {u" ", u"e", u"E"}) {
        SCOPED_TRACE(Narrow(lone));
        Run({
            [] {
                // Setting the inputs directly recomputes through their change notifications, which
                // gives "7.000000".
                SetDlgItemTextW(Active(), kFirstInput, u"3");
                SetDlgItemTextW(Active(), kSecondInput, u"4");
                EXPECT_EQ(TextOf(kOutput), u"7.000000");
                TapItem(kSecondInput);
            },
            [&] { SetDlgItemTextW(Active(), kSecondInput, lone.c_str()); },
            [&] {
                // The lone character was cut to the clipboard, and the follow-up recompute for the
                // emptied field blanked both outputs, while the other input kept its text.
                EXPECT_EQ(TextOf(kSecondInput), u"");
                EXPECT_EQ(device::ClipboardText(), lone);
                EXPECT_EQ(TextOf(kOutput), u"");
                EXPECT_EQ(TextOf(kSecondOutput), u"");
                EXPECT_EQ(TextOf(kFirstInput), u"3");
                Close();
            },
        });
    }
}

// Two such characters are not cut: the field keeps them and reads as zero, so 5 plus 0 gives 5 and
// its double 10.
TEST_F(FrameTest, LongerTextsOfClearedCharactersReadAsZero) {
    for (const std::u16string text : {u"ee", u"  ", u"EE"}) {
        SCOPED_TRACE(Narrow(text));
        Run({
            [&] {
                SetDlgItemTextW(Active(), kFirstInput, u"5");
                SetDlgItemTextW(Active(), kSecondInput, text.c_str());
                EXPECT_EQ(TextOf(kSecondInput), text);
                EXPECT_EQ(TextOf(kOutput), u"5.000000");
                EXPECT_EQ(TextOf(kSecondOutput), u"10.000000");
                Close();
            },
        });
    }
}

// One screening call clears only the first of two lone fields and reports false; the second waits
// for the recompute that the first clearing brings.
TEST_F(FrameTest, OnlyTheFirstLoneFieldIsClearedByOneScreening) {
    Run({
        [] {
            // Off so that setting the fields does not screen them before the call made by hand
            // below.
            SumForm::recomputing = false;
            SetDlgItemTextW(Active(), kFirstInput, u" ");
            SetDlgItemTextW(Active(), kSecondInput, u" ");
            SetDlgItemTextW(Active(), kOutput, u"old");
            const std::u16string first = ReadField(Active(), kFirstInput);
            const std::u16string second = ReadField(Active(), kSecondInput);
            EXPECT_FALSE(ScreenInputFields(Active(), {{kFirstInput, first}, {kSecondInput, second}},
                                           {kOutput}));
            EXPECT_EQ(TextOf(kFirstInput), u"");
            EXPECT_EQ(TextOf(kSecondInput), u" ");
            EXPECT_EQ(TextOf(kOutput), u"old") << "outputs are left to the follow-up recompute";
            Close();
        },
    });
}

// BackSpace acts on the focused second input, turning "4" into "", and that recompute empties both
// outputs.
TEST_F(FrameTest, EmptiedFieldEmptiesEveryOutput) {
    Run({
        [] { TapItem(kFirstInput); },
        [] { Type(u"3"); },
        [] { TapItem(kSecondInput); },
        [] { Type(u"4"); },
        [] {
            EXPECT_EQ(TextOf(kOutput), u"7.000000");
            EXPECT_EQ(TextOf(kSecondOutput), u"14.000000");
            Command(kCommandBackSpace);
        },
        [] {
            EXPECT_EQ(TextOf(kSecondInput), u"");
            EXPECT_EQ(TextOf(kOutput), u"");
            EXPECT_EQ(TextOf(kSecondOutput), u"");
            Close();
        },
    });
}

// A text of 502 characters is read back as its first 499, so anything past that is never parsed.
TEST_F(FrameTest, FieldsAreReadThroughFiveHundredCharacters) {
    Run({
        [] {
            // Off so that setting the long text does not run the screening or write outputs.
            SumForm::recomputing = false;
            const std::u16string text = std::u16string(499, u'1') + u"234";
            SetDlgItemTextW(Active(), kFirstInput, text.c_str());
            EXPECT_EQ(ReadField(Active(), kFirstInput), text.substr(0, 499));
            Close();
        },
    });
}

// ---- Spin selectors -----------------------------------------------------------------------------

TEST_F(FrameTest, FilledListSelectsWithoutNotifyingAndPairFactorFollowsTheSelection) {
    // Filling with a selection index of 2 selects "c" without a change notification, and refilling
    // without an index selects the first entry. PairFactor gives 1000 with the third entry
    // selected and 1 with the first, and nothing here triggers a recompute.
    Run({
        [] {
            FillList(Active(), kList, {u"a", u"b", u"c"}, 2);
            EXPECT_EQ(device::Control(Active(), kList)->entries,
                      (std::vector<std::u16string>{u"a", u"b", u"c"}));
            EXPECT_EQ(ListSelection(Active(), kList), 2);
            EXPECT_EQ(PairFactor(Active(), kList, 1, 1000), 1000);
            FillList(Active(), kList, {u"x", u"y"});
            EXPECT_EQ(ListSelection(Active(), kList), 0);
            EXPECT_EQ(PairFactor(Active(), kList, 1, 1000), 1);
            EXPECT_EQ(SumForm::recomputes, 0);
            Close();
        },
    });
}

} // namespace
} // namespace zk::test
