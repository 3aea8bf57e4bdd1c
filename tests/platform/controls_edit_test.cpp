// The edit control: change notifications (synchronous, re-entrant, on every write), digits-only
// and read-only fields, the selection, editing keys, the clipboard, and taps.
#include "test_support.h"

#include "core/paint.h"
#include "gdi/text.h"

namespace zk::test {
namespace {

// Identifier of the form that RunDialog shows in every test here; the field ids used below are
// items on that form.
constexpr int kForm = 100;

// Fixture shared by every test in this file: RunForm queues the input steps and runs the modal
// form, while Type and Press turn text and keys into device events that the steps send to the
// focused window.
class EditTest : public PlatformTest {
  protected:
    // Runs the form with `steps` as the user's input, one step a wait; gives what the dialog
    // procedure received after its initialisation.
    std::vector<Recorded> RunForm(std::vector<std::function<void()>> steps) {
        // Steps are queued in order and each runs after a wait. They capture the test's locals by
        // reference, and those locals are read only after RunDialog returns.
        for (auto& step : steps)
            display.Then(std::move(step));
        // The steps run during this call, so anything they write is ready when it returns.
        RunDialog(kForm);
        auto log = recorder.Take();
        // Only a leading WM_INITDIALOG is removed. If a step already emptied the recorder with
        // Take, that record went with it, and the front entry is left alone.
        if (!log.empty() && log.front().message == WM_INITDIALOG) log.erase(log.begin());
        return log;
    }
    // Sends one character event per UTF-16 unit, so a character outside the BMP would arrive as
    // two events.
    void Type(std::u16string_view text) {
        for (char16_t ch : text)
            device::InputChar(ch);
    }
    // A full keystroke: the key goes down and then comes back up.
    void Press(Key key) {
        device::PressKey(key);
        device::ReleaseKey(key);
    }
};

// Three writes, the second repeating the text and the third passing a null text, each produce
// exactly one EN_CHANGE.
TEST_F(EditTest, SettingTheTextNotifiesBeforeTheCallReturnsEvenWithTheSameText) {
    std::vector<std::vector<Recorded>> afterEachCall;
    const auto log = RunForm({[&] {
        SetDlgItemTextW(Dialog(), kDigitsField, u"12");
        // Take runs straight after the call, so the notification must have arrived before
        // SetDlgItemTextW returned.
        afterEachCall.push_back(recorder.Take());
        SetDlgItemTextW(Dialog(), kDigitsField, u"12");
        afterEachCall.push_back(recorder.Take());
        // An lParam of 0 is a null text, and it still counts as a write that notifies.
        SendDlgItemMessageW(Dialog(), kDigitsField, WM_SETTEXT, 0, 0);
        afterEachCall.push_back(recorder.Take());
    }});
    // Guards the indexing below, in case the step did not run to its end.
    ASSERT_EQ(afterEachCall.size(), 3u);
    // The initialisation's record is taken with the first call's.
    ExpectSequence({afterEachCall[0].begin() + 1, afterEachCall[0].end()},
                   {Notification(kDigitsField, EN_CHANGE)}, "first write");
    ExpectSequence(afterEachCall[1], {Notification(kDigitsField, EN_CHANGE)}, "same text again");
    ExpectSequence(afterEachCall[2], {Notification(kDigitsField, EN_CHANGE)}, "null text");
    // Every record was taken inside the step, so nothing is left for RunForm to return.
    EXPECT_TRUE(log.empty());
}

// The handler copies the digits field into the output field from inside the digits field's
// EN_CHANGE, which sends a second notification before the first handler call returns.
TEST_F(EditTest, AWriteFromInsideTheChangeNotificationReentersTheDialogProcedure) {
    std::u16string outputSeenByOuterCall;
    // Returning FALSE leaves every message to the default handling, so the recorder only observes.
    recorder.SetHandler([&](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && wParam == MAKEWPARAM(kDigitsField, EN_CHANGE)) {
            WCHAR text[16] = {};
            GetDlgItemTextW(dialog, kDigitsField, text, 16);
            SetDlgItemTextW(dialog, kOutputField, text); // the output's own EN_CHANGE comes nested
            // Reading the output back after the nested write shows the write and its notification
            // finished before the outer handler went on, so it sees "7".
            GetDlgItemTextW(dialog, kOutputField, text, 16);
            outputSeenByOuterCall = text;
        }
        return FALSE;
    });
    const auto log = RunForm({[&] {
        SetFocus(Item(kDigitsField));
        Type(u"7");
    }});
    // The output field's notification is expected with an extra argument of 1, unlike the digits
    // field's, and it comes second because it is recorded inside the first.
    ExpectSequence(
        log, {Notification(kDigitsField, EN_CHANGE), Notification(kOutputField, EN_CHANGE, 1)});
    EXPECT_EQ(outputSeenByOuterCall, u"7");
}

// Typing "1a2.-3e " keeps only "123". A paste of "-4.5e" at the caret is taken whole, giving
// "123-4.5e", and a program write of "x.y" is kept as written.
TEST_F(EditTest, ADigitsOnlyFieldDropsTypedNonDigitsButTakesPastesAndWrites) {
    std::u16string typed, pasted, written;
    const auto log = RunForm({
        [&] {
            SetFocus(Item(kDigitsField));
            Type(u"1a2.-3e ");
        },
        [&] {
            typed = ItemText(kDigitsField);
            // Clearing here drops the typing's notifications, so the log holds only the paste's
            // and the write's.
            recorder.Clear();
            device::SetClipboardText(u"-4.5e");
            Press(Key::CtrlV);
        },
        [&] {
            pasted = ItemText(kDigitsField);
            SetDlgItemTextW(Dialog(), kDigitsField, u"x.y");
            written = ItemText(kDigitsField);
        },
    });
    EXPECT_EQ(typed, u"123");
    EXPECT_EQ(pasted, u"123-4.5e");
    EXPECT_EQ(written, u"x.y");
    ExpectSequence(log,
                   {Notification(kDigitsField, EN_CHANGE), Notification(kDigitsField, EN_CHANGE)},
                   "one change for the paste, one for the write");
}

// "1x2" has two digits, so the 'x' is dropped without a notification: two EN_CHANGEs, not three.
TEST_F(EditTest, TypingNotifiesOncePerAcceptedCharacter) {
    const auto log = RunForm({[&] {
        SetFocus(Item(kDigitsField));
        Type(u"1x2");
    }});
    ExpectSequence(log,
                   {Notification(kDigitsField, EN_CHANGE), Notification(kDigitsField, EN_CHANGE)});
}

// The tap must move the focus onto the read-only field. After that, typing, Backspace, Delete,
// pasting and the cut, clear and paste messages must all leave "21.000000" as it is, while
// selecting and copying still work.
TEST_F(EditTest, AReadOnlyFieldTakesTheFocusAndCopiesButRefusesEveryEdit) {
    std::u16string after;
    std::pair<int, int> selection;
    bool focused = false;
    const auto log = RunForm({
        [&] {
            SetDlgItemTextW(Dialog(), kOutputField, u"21.000000");
            // Drops the program write's own EN_CHANGE, so an empty log means no refused edit
            // notified.
            recorder.Clear();
            device::TapWindow(Item(kOutputField));
        },
        [&] {
            focused = GetFocus() == Item(kOutputField);
            // The clipboard is preset to "9". A refused paste would leave it unused, and the final
            // "21" proves that Ctrl+C replaced it.
            device::SetClipboardText(u"9");
            Type(u"5");
            Press(Key::Backspace);
            Press(Key::Delete);
            Press(Key::CtrlV);
            device::SelectInFocusedEdit(0, 2);
        },
        [&] {
            selection = Selection(Item(kOutputField));
            // The edit messages are also sent directly, not only through their keys.
            for (UINT msg : {WM_CUT, WM_CLEAR, WM_PASTE})
                SendMessageW(Item(kOutputField), msg, 0, 0);
            Press(Key::CtrlC);
        },
        [&] { after = ItemText(kOutputField); },
    });
    EXPECT_TRUE(focused);
    EXPECT_EQ(after, u"21.000000");
    EXPECT_EQ(selection, (std::pair{0, 2}));
    EXPECT_EQ(device::ClipboardText(), u"21") << "copying works";
    EXPECT_TRUE(log.empty()) << "nothing changed, nothing notified";
}

// EM_REPLACESEL on "abc" with 1..2 selected replaces the "b", giving "aXYc", even though the user
// cannot edit the field.
TEST_F(EditTest, TheProgramMayStillReplaceTheSelectionOfAReadOnlyField) {
    std::u16string after;
    RunForm({[&] {
        HWND output = Item(kOutputField);
        SetWindowTextW(output, u"abc");
        SendMessageW(output, EM_SETSEL, 1, 2);
        SendMessageW(output, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"XY"));
        after = WindowTextOf(output);
    }});
    EXPECT_EQ(after, u"aXYc");
}

// Selecting all of "e" and cutting empties the field and puts "e" on the clipboard. The second cut
// has nothing selected, so exactly one EN_CHANGE is expected.
TEST_F(EditTest, CutPutsTheSelectionOnTheClipboardAndNotifiesOnce) {
    std::u16string after;
    const auto log = RunForm({[&] {
        HWND edit = Item(kPlainField);
        SetWindowTextW(edit, u"e");
        recorder.Clear();
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, WM_CUT, 0, 0);
        SendMessageW(edit, WM_CUT, 0, 0); // nothing selected now: nothing happens
        after = WindowTextOf(edit);
    }});
    EXPECT_EQ(after, u"");
    EXPECT_EQ(device::ClipboardText(), u"e");
    ExpectSequence(log, {Notification(kPlainField, EN_CHANGE)});
}

// The cases run in order on one field. The -1 start case keeps the caret at 4, which the previous
// case left. In the last case, -5 as a WPARAM is huge, so the start is clamped to 5 and swapped
// with the end of 2, giving {2, 5}.
TEST_F(EditTest, SelectionFollowsTheWin32Rules) {
    const struct {
        WPARAM start;
        LPARAM end;
        std::pair<int, int> expected;
    } cases[] = {
        {0, -1, {0, 5}},                      // -1 as end: to the end
        {3, 1, {1, 3}},                       // reversed: swapped
        {2, 99, {2, 5}},                      // past the end: the end
        {4, 4, {4, 4}},                       // a caret
        {static_cast<WPARAM>(-1), 0, {4, 4}}, // -1 as start: selection removed, caret stays
        {static_cast<WPARAM>(-5), 2, {2, 5}}, // other negatives read as very large
    };
    std::vector<std::pair<int, int>> seen;
    LRESULT packed = 0;
    RunForm({[&] {
        HWND edit = Item(kPlainField);
        SetWindowTextW(edit, u"12345");
        for (const auto& c : cases) {
            SendMessageW(edit, EM_SETSEL, c.start, c.end);
            seen.push_back(Selection(edit));
        }
        SendMessageW(edit, EM_SETSEL, 1, 3);
        // EM_GETSEL packs the start into the low word and the end into the high word, so selecting
        // 1..3 reads back as MAKELONG(1, 3).
        packed = SendMessageW(edit, EM_GETSEL, 0, 0);
    }});
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], cases[i].expected) << i;
    EXPECT_EQ(packed, static_cast<LRESULT>(MAKELONG(1, 3)));
}

// After a program write of "123", the selection must be empty and at 0, not at the end of the new
// text.
TEST_F(EditTest, WritingTheTextLeavesAnEmptySelectionAtTheStart) {
    std::pair<int, int> selection{-1, -1};
    RunForm({[&] {
        SetDlgItemTextW(Dialog(), kPlainField, u"123");
        selection = Selection(Item(kPlainField));
    }});
    EXPECT_EQ(selection, (std::pair{0, 0}));
}

// One case for the editing-key test: the text, the caret before the keys, the keys pressed, and
// the expected text and caret afterwards. The selection afterwards must be empty.
struct EditingKeyCase {
    std::u16string text;
    int caret;
    std::vector<Key> keys;
    std::u16string expected;
    int caretAfter;
};

// gtest uses this to print a parameter in failure messages. Only the caret and the key count are
// printed, not the texts.
void PrintTo(const EditingKeyCase& c, std::ostream* out) {
    *out << "caret " << c.caret << ", " << c.keys.size() << " keys";
}

class EditingKeyTest : public EditTest, public testing::WithParamInterface<EditingKeyCase> {};

TEST_P(EditingKeyTest, WorksAtTheCaret) {
    const EditingKeyCase& c = GetParam();
    std::u16string after;
    std::pair<int, int> selection;
    RunForm({[&] {
                 SetFocus(Item(kPlainField));
                 SetWindowTextW(Item(kPlainField), c.text.c_str());
                 // An empty selection at c.caret places the caret, and SetFocus above lets the
                 // keys reach this field.
                 device::SelectInFocusedEdit(c.caret, c.caret);
                 for (Key key : c.keys)
                     Press(key);
             },
             [&] {
                 after = ItemText(kPlainField);
                 selection = Selection(Item(kPlainField));
             }});
    EXPECT_EQ(after, c.expected);
    EXPECT_EQ(selection, (std::pair{c.caretAfter, c.caretAfter}));
}

// Worked cases on "12.5". Backspace at 1 removes "1", leaving "2.5" with the caret at 0. Delete at
// 1 removes "2", leaving "1.5". Either key at its own end of the text does nothing. End then
// Backspace removes "5", leaving the caret at 3. Home, Right, Right reaches 2, and Delete removes
// ".", giving "125".
INSTANTIATE_TEST_SUITE_P(
    EditTest, EditingKeyTest,
    testing::Values(EditingKeyCase{u"12.5", 1, {Key::Backspace}, u"2.5", 0},
                    EditingKeyCase{u"12.5", 0, {Key::Backspace}, u"12.5", 0},
                    EditingKeyCase{u"12.5", 1, {Key::Delete}, u"1.5", 1},
                    EditingKeyCase{u"12.5", 4, {Key::Delete}, u"12.5", 4},
                    EditingKeyCase{u"12.5", 2, {Key::Left, Key::Backspace}, u"2.5", 0},
                    EditingKeyCase{u"12.5", 0, {Key::End, Key::Backspace}, u"12.", 3},
                    EditingKeyCase{
                        u"12.5", 3, {Key::Home, Key::Right, Key::Right, Key::Delete}, u"125", 2}));

// With 1..4 of "12345" selected, Backspace removes "234" instead of one character, leaving "15".
TEST_F(EditTest, BackspaceDeletesTheSelectionWhenThereIsOne) {
    std::u16string after;
    RunForm({[&] {
                 SetFocus(Item(kPlainField));
                 SetWindowTextW(Item(kPlainField), u"12345");
                 device::SelectInFocusedEdit(1, 4);
                 Press(Key::Backspace);
             },
             [&] { after = ItemText(kPlainField); }});
    EXPECT_EQ(after, u"15");
}

// A text longer than the field scrolls; deleting all of it, by whatever route, must leave a field
// that still paints (the scroll position follows the shorter text).
class DeletingAScrolledTextTest : public EditTest,
                                  public testing::WithParamInterface<const char*> {};

// Each instance deletes the same thirty typed digits by one route, then repaints. The field must
// come out empty after painting at the scroll position left by the shorter text.
TEST_P(DeletingAScrolledTextTest, LeavesAFieldThatPaints) {
    const std::string route = GetParam();
    std::u16string after = u"unset";
    RunForm({[&] {
                 device::TapWindow(Item(kPlainField));
                 Type(u"123456789012345678901234567890");
             },
             [&] { device::SelectInFocusedEdit(0, -1); },
             [&] {
                 // Exactly one of these routes matches the parameter.
                 if (route == "DeleteKey") Press(Key::Delete);
                 if (route == "BackspaceKey") Press(Key::Backspace);
                 if (route == "Clear") SendMessageW(GetFocus(), WM_CLEAR, 0, 0);
                 if (route == "Cut") SendMessageW(GetFocus(), WM_CUT, 0, 0);
             },
             [&] {
                 // Forces the paint that the test requires to succeed after the deletion.
                 UpdateWindow(Item(kPlainField));
                 after = ItemText(kPlainField);
             }});
    EXPECT_EQ(after, u"");
}

// Uses the route string as the test name, so a failure shows which route broke.
INSTANTIATE_TEST_SUITE_P(EditTest, DeletingAScrolledTextTest,
                         testing::Values("DeleteKey", "BackspaceKey", "Clear", "Cut"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// With an empty selection at 1, replacing with "", replacing with null and WM_CLEAR all change
// nothing. Only the final replacement of the selected "1" deletes text, so exactly one EN_CHANGE
// is expected.
TEST_F(EditTest, ReplacingAnEmptySelectionWithNothingChangesNothingAndTellsNothing) {
    const auto log = RunForm({[&] {
        HWND edit = Item(kPlainField);
        SetWindowTextW(edit, u"12");
        recorder.Clear();
        SendMessageW(edit, EM_SETSEL, 1, 1);
        SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u""));
        SendMessageW(edit, EM_REPLACESEL, FALSE, 0);
        SendMessageW(edit, WM_CLEAR, 0, 0);
        SendMessageW(edit, EM_SETSEL, 0, 1);
        SendMessageW(edit, EM_REPLACESEL, FALSE, 0); // the Back key's way of deleting
    }});
    ExpectSequence(log, {Notification(kPlainField, EN_CHANGE)});
}

// A tap with no point focuses the field and puts the caret after the last character, at 5. A tap
// just right of the edge before the third character gives 2, and a tap past the text gives 5
// again.
TEST_F(EditTest, ATapFocusesAndPutsTheCaretAtTheTappedCharacter) {
    std::vector<std::pair<int, int>> carets;
    int focusAfterFirstTap = 0;
    RunForm({
        [&] {
            SetWindowTextW(Item(kPlainField), u"12345");
            device::TapWindow(Item(kPlainField)); // no point: after the last character
        },
        [&] {
            focusAfterFirstTap = GetDlgCtrlID(GetFocus());
            carets.push_back(Selection(Item(kPlainField)));
            // Just right of the boundary before the third character, in the field's font.
            const gdi::Font* font = gdi::FontOf(core::WindowFont(Item(kPlainField)));
            // On failure, this leaves the step early, so the second tap and its caret are skipped.
            ASSERT_NE(font, nullptr);
            const int boundary = gdi::CharacterEdges(*font, u"12345")[2];
            device::TapWindow(Item(kPlainField), POINT{2 + boundary + 1, 5});
        },
        [&] {
            carets.push_back(Selection(Item(kPlainField)));
            device::TapWindow(Item(kPlainField), POINT{80, 5}); // beyond the text
        },
        [&] { carets.push_back(Selection(Item(kPlainField))); },
    });
    EXPECT_EQ(focusAfterFirstTap, kPlainField);
    EXPECT_EQ(carets, (std::vector<std::pair<int, int>>{{5, 5}, {2, 2}, {5, 5}}));
}

// The tap on the disabled field must leave the focus on the plain field, and SetFocus on the
// disabled field must return null. The typed "9" then lands in the plain field, which is the only
// notification.
TEST_F(EditTest, ADisabledFieldIgnoresTapsAndGetsNoTyping) {
    int focus = -1;
    std::u16string text;
    const auto log = RunForm({
        [&] {
            SetFocus(Item(kPlainField));
            device::TapWindow(Item(kDisabledField));
        },
        [&] {
            focus = GetDlgCtrlID(GetFocus());
            EXPECT_EQ(SetFocus(Item(kDisabledField)), nullptr);
            Type(u"9");
        },
        [&] { text = ItemText(kDisabledField); },
    });
    EXPECT_EQ(focus, kPlainField);
    EXPECT_EQ(text, u"");
    ExpectSequence(log, {Notification(kPlainField, EN_CHANGE)},
                   "the typing went to the focused field");
}

// Ctrl+A and Ctrl+Q insert no control character, and Tab moves the focus rather than typing, so no
// EN_CHANGE is logged.
TEST_F(EditTest, ControlKeysTypeNothingInAnEditInsideAModalLoop) {
    const auto log = RunForm({[&] {
        SetFocus(Item(kPlainField));
        Press(Key::CtrlA);
        Press(Key::CtrlQ);
        Press(Key::Tab); // moves on: no tab character is typed
    }});
    EXPECT_TRUE(log.empty());
}

// A 40000-unit paste is cut to 30000 units, but a 40000-unit program write is kept whole.
TEST_F(EditTest, UserInputStopsAtTheTextLimitButProgramWritesDoNot) {
    std::size_t afterPaste = 0, afterWrite = 0;
    RunForm({[&] {
                 HWND edit = Item(kPlainField);
                 SetFocus(edit);
                 device::SetClipboardText(std::u16string(40000, u'7'));
                 Press(Key::CtrlV);
             },
             [&] {
                 afterPaste = static_cast<std::size_t>(GetWindowTextLengthW(Item(kPlainField)));
                 const std::u16string big(40000, u'8');
                 SetWindowTextW(Item(kPlainField), big.c_str());
                 afterWrite = static_cast<std::size_t>(GetWindowTextLengthW(Item(kPlainField)));
             }});
    EXPECT_EQ(afterPaste, 30000u);
    EXPECT_EQ(afterWrite, 40000u);
}

// A paste cut at the limit keeps whole characters: an emoji (two UTF-16 units) that would end
// one unit past the limit is left out, never halved.
TEST_F(EditTest, APasteCutAtTheTextLimitNeverSplitsACharacter) {
    // 29999 units plus the two-unit emoji would end at 30001, past the limit, so the emoji and the
    // "bbb" after it are left out. 29998 plus 2 ends exactly at 30000, so the emoji is kept and
    // the "bbb" is dropped.
    const std::u16string emoji = u"\U0001F600";
    const struct {
        std::size_t before; // units ahead of the emoji in the pasted text
        std::u16string want;
    } cases[] = {
        {29999, std::u16string(29999, u'a')},
        {29998, std::u16string(29998, u'a') + emoji},
    };
    std::vector<std::u16string> texts;
    // The first step focuses the field. Each case then adds a paste step and a reading step, and
    // each lambda holds a reference to its element of cases, which outlives RunForm.
    std::vector<std::function<void()>> steps{[&] { SetFocus(Item(kPlainField)); }};
    for (const auto& c : cases) {
        steps.push_back([&] {
            // Selecting all makes each paste replace the previous case's text instead of adding to
            // it.
            SendMessageW(Item(kPlainField), EM_SETSEL, 0, -1);
            device::SetClipboardText(std::u16string(c.before, u'a') + emoji + u"bbb");
            Press(Key::CtrlV);
        });
        steps.push_back([&] {
            // The buffer is larger than anything the field can hold here, and it is then cut to
            // the count GetWindowTextW returns.
            std::u16string text(40000, u'\0');
            text.resize(static_cast<std::size_t>(
                GetWindowTextW(Item(kPlainField), text.data(), static_cast<int>(text.size()))));
            texts.push_back(text);
        });
    }
    RunForm(std::move(steps));
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(texts[i] == cases[i].want)
            << "case " << i << ": " << texts[i].size() << " units";
}

// Input is carried out in the order it was given: a character queued before a tap goes to the
// field focused before the tap, and one queued after a key goes after that key's effect.
TEST_F(EditTest, InputIsCarriedOutInTheOrderItWasGiven) {
    // "1" goes to the digits field, which had the focus before the tap. "2" goes to the plain
    // field after the tap. Home then moves the caret to 0, so "3" lands before "2", giving "32".
    std::u16string digits, plain;
    RunForm({[&] {
                 SetFocus(Item(kDigitsField));
                 Type(u"1");
                 device::TapWindow(Item(kPlainField));
                 Type(u"2");
                 Press(Key::Home);
                 Type(u"3");
             },
             [&] {
                 digits = ItemText(kDigitsField);
                 plain = ItemText(kPlainField);
             }});
    EXPECT_EQ(digits, u"1");
    EXPECT_EQ(plain, u"32");
}

// A field at its limit, or past it by a program write, with its first three characters selected:
// a typed character replaces the selection, and a paste replaces it with what fits (the input
// never makes a text past the limit longer).
struct FullFieldCase {
    // Used as the generated test name.
    const char* name;
    std::size_t length;
    // True to paste "abcdef", false to type "x".
    bool paste; // else types "x"
    std::u16string expectedStart;
    std::size_t expectedLength;
};

class EditFullFieldTest : public EditTest, public testing::WithParamInterface<FullFieldCase> {};

// The first three characters are selected, then the input is either a typed "x" or a paste of
// "abcdef".
TEST_P(EditFullFieldTest, InputOverASelectionReplacesTheSelection) {
    const FullFieldCase& c = GetParam();
    std::u16string text;
    std::size_t length = 0;
    RunForm({[&] {
                 const std::u16string full(c.length, u'7');
                 SetWindowTextW(Item(kPlainField), full.c_str());
                 SetFocus(Item(kPlainField));
                 SendMessageW(Item(kPlainField), EM_SETSEL, 0, 3);
                 device::SetClipboardText(u"abcdef");
                 if (c.paste)
                     Press(Key::CtrlV);
                 else
                     Type(u"x");
             },
             [&] {
                 text = ItemText(kPlainField);
                 length = static_cast<std::size_t>(GetWindowTextLengthW(Item(kPlainField)));
             }});
    EXPECT_EQ(text.substr(0, 5), c.expectedStart);
    EXPECT_EQ(length, c.expectedLength);
}

// At 30000, a typed "x" replaces three units, giving 29998. A paste frees three units, so only
// "abc" fits, giving 30000. At 40000 the typed case gives 39998, and the paste swaps three for
// "abc", leaving 40000, never longer.
INSTANTIATE_TEST_SUITE_P(
    TextLimit, EditFullFieldTest,
    testing::Values(FullFieldCase{"TypedAtTheLimit", 30000, false, u"x7777", 29998},
                    FullFieldCase{"PastedAtTheLimit", 30000, true, u"abc77", 30000},
                    FullFieldCase{"TypedPastTheLimit", 40000, false, u"x7777", 39998},
                    FullFieldCase{"PastedPastTheLimit", 40000, true, u"abc77", 40000}),
    [](const testing::TestParamInfo<FullFieldCase>& info) { return info.param.name; });

} // namespace
} // namespace zk::test
