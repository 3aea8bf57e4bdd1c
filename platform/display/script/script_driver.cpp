/*
 * Drives the program from a script, one input per round. WaitForInput and Finish read lines
 * through NextCommand, and Carry hands each command to a handler. A handler either checks or
 * prints at once, or queues inputs in steps_; WaitForInput then gives the core one queued step per
 * call. Handlers report a bad line through Malformed and a wrong state through Failed, which set
 * the flags that ExitCode turns into 0, 1 or 2, while ShouldStop decides whether the run goes on.
 * Once Finish has been called, Carry accepts only commands that need no running program.
 */
#include "display/script/script_driver.h"

#include <algorithm>
#include <memory>

#include "core/core.h"
#include "display/script/page_turn.h"
#include "display/script/script_dump.h"
#include "display/script/script_text.h"
#include "display/script/write_error.h"
#include "screen/screen.h"

namespace zk::script {
namespace {

using zk::device::ControlKind;
using zk::device::ControlState;

// Joins the texts, each quoted by QuoteWord, with single spaces between them; an empty list reads
// "(none)", so a message never ends in an empty gap.
std::string QuotedList(const std::vector<std::u16string>& texts) {
    if (texts.empty()) return "(none)";
    std::string list;
    for (const std::u16string& text : texts)
        list += (list.empty() ? "" : " ") + QuoteWord(text);
    return list;
}

// "1146 (list)": a control as messages name it.
std::string Describe(const ControlState& control) {
    return Decimal(control.id) + " (" + zk::device::ControlKindName(control.kind) + ")";
}

// The focused control of the active window, or nothing when no control has the focus; the focus
// and edit checks start from this.
std::optional<ControlState> FocusedControl() {
    return zk::device::FocusedControl(zk::device::ActiveWindow());
}

// Counted in UTF-16 code units, the unit in which CheckPosition bounds positions and
// ExpectSelection resolves END -1.
int TextLength(const ControlState& control) {
    return static_cast<int>(control.text.size());
}

// A message with its control characters (a NUL, an escape that would steer the terminal) shown
// as \xHH, so that what a script line holds reaches standard error as visible text only.
std::string ShowControls(std::string_view message) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(message.size());
    for (char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        // Every byte from 0x20 up except DEL passes unchanged, bytes of 0x80 and over included, so
        // UTF-8 text stays whole.
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        // The byte's high nibble, then its low one, as hex digits: a NUL becomes \x00 and an
        // escape byte \x1B.
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
    }
    return shown;
}

} // namespace

// The script is held by reference, so the ScriptLines must outlive the driver; nothing is read
// until the first WaitForInput or Finish.
ScriptDriver::ScriptDriver(ScriptLines& script, int out, int err, bool keepGoing)
    : script_(script), out_(out), err_(err), keepGoing_(keepGoing) {}

// --- The rounds -------------------------------------------------------------------------------

void ScriptDriver::WaitForInput() {
    // Once the driver has stopped the program, any later wait only repeats the stop request and
    // delivers nothing.
    if (stopping_) {
        zk::device::RequestStop(0);
        return;
    }
    // Each turn either delivers one queued input and returns, or reads and carries out one
    // command: checks and prints finish at once and the loop reads on, while input commands fill
    // steps_ for the next turn to deliver.
    for (;;) {
        GivePageATurn();
        if (!steps_.empty()) {
            // Taken off the queue before it runs: an input may run a nested loop that waits here.
            Step step = std::move(steps_.front());
            steps_.pop_front();
            // Reports from the step name the line that queued it, not the last line read.
            line_ = step.line;
            // keepGoing is not consulted here: any step that does not return Ok stops the run.
            if (step.deliver() != Result::Ok) Stop();
            return;
        }
        std::optional<Command> command = NextCommand();
        // The end of the script, a malformed line, or a result that ShouldStop rejects stops the
        // program; a check that passes returns Ok and the loop reads the next line.
        if (!command || ShouldStop(Carry(*command))) {
            Stop();
            return;
        }
    }
}

int ScriptDriver::Finish(int programExitCode) {
    // If the driver stopped the program itself, the script is read no further and the flags
    // already set give the code.
    if (stopping_) return ExitCode();
    // From here Carry rejects every verb but expect-ended as a malformed line.
    ended_ = true;
    programExitCode_ = programExitCode;
    // Queued inputs can no longer reach a program, so the first is reported as malformed against
    // its own line and the rest are dropped.
    if (!steps_.empty()) {
        line_ = steps_.front().line;
        steps_.clear();
        Malformed("the program has ended");
        return ExitCode();
    }
    // The rest of the script is carried out without the program until its end or a stop that
    // ShouldStop asks for; with keepGoing, a failed expect-ended does not end the loop.
    while (std::optional<Command> command = NextCommand())
        if (ShouldStop(Carry(*command))) break;
    return ExitCode();
}

// Reads lines up to the next command; nothing at the end of the script or on a malformed line.
std::optional<Command> ScriptDriver::NextCommand() {
    std::string text;
    while (script_.ReadLine(text)) {
        GivePageATurn();
        // line_ follows linesRead_, so a parse error or a later report names this line; a line
        // with no words still counts toward the numbering.
        line_ = ++linesRead_;
        auto words = SplitWords(text);
        if (auto* error = std::get_if<LineError>(&words)) {
            Malformed(error->message);
            return std::nullopt;
        }
        const auto& list = std::get<std::vector<std::u16string>>(words);
        if (list.empty()) continue;
        auto command = ParseCommand(list);
        if (auto* error = std::get_if<LineError>(&command)) {
            Malformed(error->message);
            return std::nullopt;
        }
        return std::get<Command>(std::move(command));
    }
    return std::nullopt;
}

bool ScriptDriver::ShouldStop(Result result) const {
    // A malformed line always stops; a failed check stops only without keepGoing. For example,
    // with keepGoing, expecting "a" from a control that shows "b" is reported and gives false.
    return result == Result::Malformed || (result == Result::Failed && !keepGoing_);
}

void ScriptDriver::Stop() {
    // Set first, so that any later WaitForInput or Finish call does no more.
    stopping_ = true;
    zk::device::RequestStop(0);
}

int ScriptDriver::ExitCode() const {
    // Malformed outranks failed: a run with both a failed check and a malformed line exits with
    // kExitMalformed.
    if (malformed_) return kExitMalformed;
    return anyFailed_ ? kExitCheckFailed : kExitAllHeld;
}

void ScriptDriver::Deliver(std::function<void()> input) {
    // Wraps an input that cannot fail in a step that always reports Ok.
    DeliverChecked([input = std::move(input)] {
        input();
        return Result::Ok;
    });
}

void ScriptDriver::DeliverChecked(std::function<Result()> input) {
    // The step is tagged with line_, the line now being carried out, and appended, so inputs run
    // in the order their commands queued them.
    steps_.push_back({line_, std::move(input)});
}

void ScriptDriver::DeliverEach(std::size_t count, EachInput input) {
    // A count of 0 queues nothing and takes no round; the input is shared, so it is stored once
    // for all its steps.
    if (count > 0)
        DeliverChecked(EachStep(0, count, std::make_shared<const EachInput>(std::move(input))));
}

// The step for inputs `index` to `count - 1`: once taken off the queue, it puts the step for the
// rest back at the front (before its own input runs, so that a nested loop that input opens goes
// on with them, as with any queued input), then delivers input `index`.
std::function<ScriptDriver::Result()>
ScriptDriver::EachStep(std::size_t index, std::size_t count,
                       std::shared_ptr<const EachInput> input) {
    // For count 3, step 0 pushes step 1 to the front and delivers input 0; the next round's step 1
    // pushes step 2 and delivers input 1; step 2 pushes nothing and delivers input 2.
    return [this, index, count, input = std::move(input)] {
        if (index + 1 < count) steps_.push_front({line_, EachStep(index + 1, count, input)});
        return (*input)(index);
    };
}

void ScriptDriver::Report(const std::string& message) {
    // Each report is one line on err_, carrying the current line_, with control bytes escaped.
    WriteAll(err_, "line " + Decimal(line_) + ": " + ShowControls(message) + '\n');
}

ScriptDriver::Result ScriptDriver::Malformed(const std::string& message) {
    Report(message);
    malformed_ = true;
    return Result::Malformed;
}

ScriptDriver::Result ScriptDriver::Failed(const std::string& message) {
    Report(message);
    anyFailed_ = true;
    return Result::Failed;
}

ScriptDriver::Result ScriptDriver::Carry(const Command& c) {
    // After the program has ended, any verb but expect-ended is a malformed line, not a failed
    // check.
    if (ended_ && NeedsRunningProgram(c.verb)) return Malformed("the program has ended");
    switch (c.verb) {
    case Verb::Select: return SelectRow(c.row);
    case Verb::SoftKey: return TapSoftKey(c.right);
    case Verb::Menu: return TapMenuItem(c.text);
    case Verb::Tap: return TapControl(c.id);
    case Verb::Type: return TypeText(c.text);
    case Verb::Paste: return PasteText(c.text);
    case Verb::Key: return PressAndRelease(c.key);
    // A caret passes one position as both start and end, and SelectInEdit and ExpectSelection read
    // equal ends as a caret.
    case Verb::Caret: return SelectInEdit(c.position, c.position);
    case Verb::Selection: return SelectInEdit(c.start, c.end);
    case Verb::Spin: return Spin(c.id, c.next, c.count);
    case Verb::SetText: return SetText(c.id, c.text);
    case Verb::Print: return Print(c.id);
    case Verb::Dump: return Dump();
    case Verb::Expect: return ExpectText(c.id, c.text);
    case Verb::ExpectEntries: return ExpectEntries(c.id, c.texts);
    case Verb::ExpectEnabled: return ExpectEnabled(c.id, c.yes);
    case Verb::ExpectFocus: return ExpectFocus(c.id);
    case Verb::ExpectCaret: return ExpectSelection(c.position, c.position, true);
    case Verb::ExpectSelection: return ExpectSelection(c.start, c.end, false);
    case Verb::ExpectCaption: return ExpectCaption(c.text);
    case Verb::ExpectClipboard: return ExpectClipboard(c.text);
    case Verb::ExpectEnded: return ExpectEnded(c.code);
    case Verb::Screenshot: {
        // The screenshot is taken at once rather than queued, and a failure to save it is a
        // malformed line, not a failed check.
        const auto error = zk::screen::SaveScreenshot(c.file);
        return error ? Malformed("screenshot: " + *error) : Result::Ok;
    }
    }
    // Reached only for a Verb value outside the cases above.
    return Malformed("unknown command");
}

// --- Finding what a command acts on ----------------------------------------------------------

HWND ScriptDriver::FindItem(int id) {
    // GetDlgItem looks only in the active window, so a control of any other window is reported as
    // missing.
    HWND item = GetDlgItem(zk::device::ActiveWindow(), id);
    if (!item) Malformed("the active window has no control " + Decimal(id));
    return item;
}

std::optional<ControlState> ScriptDriver::FindControl(int id) {
    // A missing id is reported by FindItem; the state is then read by id from the same active
    // window.
    if (!FindItem(id)) return std::nullopt;
    return zk::device::Control(zk::device::ActiveWindow(), id);
}

std::optional<ControlState> ScriptDriver::FindList(int id) {
    std::optional<ControlState> control = FindControl(id);
    // A control that exists but is neither a List nor a ListView is malformed; a missing one has
    // already been reported by FindControl.
    if (control && !IsList(*control)) {
        Malformed("control " + Describe(*control) + " is not a list");
        return std::nullopt;
    }
    return control;
}

std::optional<ControlState> ScriptDriver::FocusedEdit() {
    std::optional<ControlState> focused = FocusedControl();
    // A missing focus and a focus on something other than an edit are both malformed, and both
    // give nothing.
    if (!focused) {
        Malformed("no control has the focus, so there is no edit to work on");
    } else if (focused->kind != ControlKind::Edit) {
        Malformed("the focus is on " + Describe(*focused) + ", not on an edit");
        return std::nullopt;
    }
    return focused;
}

// A position in an edit's text runs from 0 (before the first character) to its length.
ScriptDriver::Result ScriptDriver::CheckPosition(const char* what, int position, int length) {
    // With the text "abc" (length 3), positions 0 to 3 pass, and 4 is reported as beyond the text
    // (0 to 3).
    if (position <= length) return Result::Ok;
    return Malformed(std::string(what) + ' ' + Decimal(position) + " is beyond the text (0 to " +
                     Decimal(length) + ")");
}

// --- Input -------------------------------------------------------------------------------------

ScriptDriver::Result ScriptDriver::SelectRow(int row) {
    // Only the window's first list view is used, and the row is checked against its entry count
    // when the line is read, a round before the tap is delivered.
    HWND list = zk::device::FirstControlOf(zk::device::ActiveWindow(), ControlKind::ListView);
    if (!list) return Malformed("the active window has no list view");
    const int rows = zk::device::EntryCount(list);
    // With 3 rows, 0 to 2 pass and row 3 reports "(0 to 2)"; on an empty list every row reports
    // "the list is empty".
    if (row >= rows)
        return Malformed("row " + Decimal(row) + " is out of range (" +
                         (rows == 0 ? "the list is empty" : "0 to " + Decimal(rows - 1)) + ")");
    Deliver([list, row] { zk::device::TapListRow(list, row); });
    return Result::Ok;
}

ScriptDriver::Result ScriptDriver::TapSoftKey(bool right) {
    std::vector<zk::device::SoftKeyInfo> keys = zk::device::SoftKeys();
    if (keys.empty()) return Malformed("the active window has no menu bar");
    // Soft key 0 is the left one and 1 the right one, so a bar with a single key has no right key.
    int index = right ? 1 : 0;
    if (index >= static_cast<int>(keys.size()))
        return Malformed(std::string("the menu bar has no ") + (right ? "right" : "left") +
                         " soft key");
    Deliver([index] { zk::device::TapSoftKey(index); });
    return Result::Ok;
}

// Opens the menu bar's pop-up (unless it is open already), then taps the item: two rounds, since
// the pop-up opens only once the core has carried out the soft-key tap.
ScriptDriver::Result ScriptDriver::TapMenuItem(const std::u16string& text) {
    // If a pop-up is open already, only the item tap is queued; otherwise the first soft key
    // marked as opening a pop-up is tapped first.
    if (zk::device::PopupItems().empty()) {
        std::vector<zk::device::SoftKeyInfo> keys = zk::device::SoftKeys();
        if (keys.empty()) return Malformed("the active window has no menu bar");
        auto key = std::find_if(keys.begin(), keys.end(), [](const zk::device::SoftKeyInfo& info) {
            return info.opensPopup;
        });
        if (key == keys.end()) return Malformed("the menu bar has no pop-up menu");
        Deliver([index = static_cast<int>(key - keys.begin())] { zk::device::TapSoftKey(index); });
    }
    // The item is looked up when this step runs, once the pop-up is open, so a missing item is
    // found a round later and reported against this line.
    DeliverChecked([this, text] {
        // Read before the tap, so the message lists what the menu held.
        std::vector<std::u16string> items = zk::device::PopupItems();
        if (zk::device::TapPopupItem(text)) return Result::Ok;
        return Malformed("the menu has no item " + QuoteWord(text) + " (it has " +
                         QuotedList(items) + ")");
    });
    return Result::Ok;
}

ScriptDriver::Result ScriptDriver::TapControl(int id) {
    HWND control = FindItem(id);
    if (!control) return Result::Malformed;
    // The handle is fixed now, and the tap goes to that handle a round later.
    Deliver([control] { zk::device::TapWindow(control); });
    return Result::Ok;
}

ScriptDriver::Result ScriptDriver::TypeText(const std::u16string& text) {
    // One round per UTF-16 unit: "hi" gives InputChar('h'), then InputChar('i'), and a character
    // outside the BMP goes as its two surrogate units in separate rounds.
    DeliverEach(text.size(), [text = std::make_shared<const std::u16string>(text)](std::size_t i) {
        zk::device::InputChar((*text)[i]);
        return Result::Ok;
    });
    return Result::Ok;
}

ScriptDriver::Result ScriptDriver::PasteText(const std::u16string& text) {
    // The clipboard is set and Ctrl+V pressed in one round, and the key released in the next, so
    // the program handles the key-down with the new clipboard in place.
    Deliver([text] {
        zk::device::SetClipboardText(text);
        zk::device::PressKey(zk::device::Key::CtrlV);
    });
    Deliver([] { zk::device::ReleaseKey(zk::device::Key::CtrlV); });
    return Result::Ok;
}

ScriptDriver::Result ScriptDriver::PressAndRelease(zk::device::Key key) {
    // Press and release are separate rounds, so the program carries out the key-down before it
    // sees the key-up.
    Deliver([key] { zk::device::PressKey(key); });
    Deliver([key] { zk::device::ReleaseKey(key); });
    return Result::Ok;
}

ScriptDriver::Result ScriptDriver::SelectInEdit(int start, int end) {
    std::optional<ControlState> edit = FocusedEdit();
    if (!edit) return Result::Malformed;
    // Equal ends are a caret, checked and named as one position. END -1 passes CheckPosition and
    // reaches SelectInFocusedEdit as -1.
    bool caret = start == end;
    if (CheckPosition(caret ? "caret" : "START", start, TextLength(*edit)) != Result::Ok ||
        (!caret && CheckPosition("END", end, TextLength(*edit)) != Result::Ok))
        return Result::Malformed;
    Deliver([start, end] { zk::device::SelectInFocusedEdit(start, end); });
    return Result::Ok;
}

ScriptDriver::Result ScriptDriver::Spin(int id, bool next, int count) {
    std::optional<ControlState> list = FindList(id);
    if (!list) return Result::Malformed;
    // The arrows must belong to this list in the active window; a list without them is malformed.
    HWND arrows = zk::device::SpinArrowsOf(zk::device::ActiveWindow(), list->hwnd);
    if (!arrows) return Malformed("list " + Decimal(id) + " has no spin arrows");
    DeliverEach(static_cast<std::size_t>(count), [this, arrows, next](std::size_t) {
        // Each tap checks that the arrows still exist, since the window may be gone by the time a
        // later round delivers it; spin 7 next 3 taps over three rounds.
        if (!IsWindow(arrows)) return Malformed("the spin selector has gone");
        zk::device::TapSpinArrow(arrows, next);
        return Result::Ok;
    });
    return Result::Ok;
}

ScriptDriver::Result ScriptDriver::SetText(int id, const std::u16string& text) {
    if (!FindItem(id)) return Result::Malformed;
    // The window is fixed when the line is read, so the text goes to that window even if another
    // has become active by the time the step runs.
    Deliver([window = zk::device::ActiveWindow(), id, text] {
        SetDlgItemTextW(window, id, text.c_str());
    });
    return Result::Ok;
}

// --- Reading and checking ----------------------------------------------------------------------

ScriptDriver::Result ScriptDriver::Print(int id) {
    std::optional<ControlState> control = FindControl(id);
    if (!control) return Result::Malformed;
    // Prints the id and the quoted shown text, which for a list is its selected entry.
    return Write(Decimal(id) + ' ' + QuoteWord(ShownText(*control)) + '\n');
}

ScriptDriver::Result ScriptDriver::Dump() {
    HWND window = zk::device::ActiveWindow();
    // The caption line comes first, then one line per control with an identifier, in the order
    // Controls gives them; the whole dump goes out in one Write.
    std::string text = CaptionLine(core::WindowText(window)) + '\n';
    for (const ControlState& control : zk::device::Controls(window))
        if (HasIdentifier(control)) text += DumpLine(control) + '\n';
    return Write(text);
}

// Output that cannot be written stops the run as a script that asks the impossible does.
ScriptDriver::Result ScriptDriver::Write(const std::string& text) {
    // WriteOrReport has already reported the failure, so only the flag is set here.
    if (WriteOrReport(out_, text, err_)) return Result::Ok;
    malformed_ = true;
    return Result::Malformed;
}

ScriptDriver::Result ScriptDriver::ExpectText(int id, const std::u16string& text) {
    std::optional<ControlState> control = FindControl(id);
    if (!control) return Result::Malformed;
    std::u16string shown = ShownText(*control);
    // Compared as shown: for a list, its selected entry, or empty when nothing is selected.
    if (shown == text) return Result::Ok;
    return Failed("expected " + Decimal(id) + ' ' + QuoteWord(text) + ", got " + QuoteWord(shown));
}

ScriptDriver::Result ScriptDriver::ExpectEntries(int id,
                                                 const std::vector<std::u16string>& entries) {
    std::optional<ControlState> list = FindList(id);
    if (!list) return Result::Malformed;
    // The entries must match exactly, in both order and count.
    if (list->entries == entries) return Result::Ok;
    return Failed("expected " + Decimal(id) + " entries " + QuotedList(entries) + ", got " +
                  QuotedList(list->entries));
}

ScriptDriver::Result ScriptDriver::ExpectEnabled(int id, bool enabled) {
    std::optional<ControlState> control = FindControl(id);
    if (!control) return Result::Malformed;
    if (control->enabled == enabled) return Result::Ok;
    auto state = [](bool on) { return on ? "enabled" : "disabled"; };
    return Failed("expected " + Decimal(id) + ' ' + state(enabled) + ", got " +
                  state(control->enabled));
}

ScriptDriver::Result ScriptDriver::ExpectFocus(int id) {
    // An id that names no control is malformed rather than failed, wherever the focus is.
    if (!FindItem(id)) return Result::Malformed;
    std::optional<ControlState> focused = FocusedControl();
    if (focused && focused->id == id) return Result::Ok;
    std::string got = focused ? "it on " + Describe(*focused) : "no focus";
    return Failed("expected the focus on " + Decimal(id) + ", got " + got);
}

ScriptDriver::Result ScriptDriver::ExpectSelection(int start, int end, bool caret) {
    std::optional<ControlState> edit = FocusedEdit();
    if (!edit) return Result::Malformed;
    // END -1 stands for the end of the text: with length 5, expect-selection 2 -1 compares against
    // 2 to 5.
    if (end == -1) end = TextLength(*edit);
    if (edit->selStart == start && edit->selEnd == end) return Result::Ok;
    // The actual state is described as a caret whenever its ends meet, whatever form the script
    // asked for.
    std::string got = edit->selStart == edit->selEnd ? "the caret at " + Decimal(edit->selStart)
                                                     : "the selection " + Decimal(edit->selStart) +
                                                           " to " + Decimal(edit->selEnd);
    std::string wanted = caret ? "the caret at " + Decimal(start)
                               : "the selection " + Decimal(start) + " to " + Decimal(end);
    return Failed("expected " + wanted + " in " + Decimal(edit->id) + ", got " + got);
}

ScriptDriver::Result ScriptDriver::ExpectCaption(const std::u16string& caption) {
    std::u16string shown = core::WindowText(zk::device::ActiveWindow());
    if (shown == caption) return Result::Ok;
    return Failed("expected the caption " + QuoteWord(caption) + ", got " + QuoteWord(shown));
}

ScriptDriver::Result ScriptDriver::ExpectClipboard(const std::u16string& text) {
    std::u16string held = zk::device::ClipboardText();
    if (held == text) return Result::Ok;
    return Failed("expected the clipboard " + QuoteWord(text) + ", got " + QuoteWord(held));
}

ScriptDriver::Result ScriptDriver::ExpectEnded(int code) {
    // Before the program has ended, this is a failed check rather than a malformed line, since
    // Carry lets expect-ended through at any time.
    if (!ended_)
        return Failed("expected the program to have ended with code " + Decimal(code) +
                      ", but it is still running");
    if (programExitCode_ == code) return Result::Ok;
    return Failed("expected the program to have ended with code " + Decimal(code) +
                  ", it ended with " + Decimal(programExitCode_));
}

} // namespace zk::script
