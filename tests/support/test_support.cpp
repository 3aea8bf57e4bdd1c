/*
 * Records the messages that test dialogs and windows receive and compares them with expected
 * tables. Both recorders are process-wide singletons reached through static procedures. Each
 * raises depth_ around its call to the test's handler, so a message sent from inside another gets
 * a larger depth. ExpectSequence walks the expected entries against a recording and prints both
 * lists when they differ. PlatformTest resets the device and both recorders for each test.
 */
#include "test_support.h"

#include <algorithm>
#include <sstream>

namespace zk::test {

namespace {

// Messages outside the list print as "message 0x" followed by their hexadecimal value, for example
// "message 0x401".
std::string MessageName(UINT message) {
    switch (message) {
    case WM_INITDIALOG: return "WM_INITDIALOG";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_NOTIFY: return "WM_NOTIFY";
    case WM_HOTKEY: return "WM_HOTKEY";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_PAINT: return "WM_PAINT";
    default: {
        std::ostringstream out;
        out << "message 0x" << std::hex << message;
        return out.str();
    }
    }
}

// Whether the dialog recorder decodes this message into id and code.
bool IsDecoded(UINT message) {
    return message == WM_COMMAND || message == WM_NOTIFY || message == WM_HOTKEY;
}

// Only these four messages reach the dialog recorder's log; every message, these included, still
// goes on to the handler.
bool IsRecorded(UINT message) {
    return message == WM_INITDIALOG || message == WM_COMMAND || message == WM_NOTIFY ||
           message == WM_HOTKEY;
}

Recorded Note(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, int depth) {
    Recorded r;
    r.message = msg;
    r.depth = depth;
    r.window = dialog;
    switch (msg) {
    case WM_COMMAND:
        r.id = LOWORD(wParam);
        r.code = HIWORD(wParam);
        // fromControl needs a non-null lParam that is the dialog's own child with this id, so a
        // WM_COMMAND whose lParam is some other window counts as a command.
        r.fromControl = lParam != 0 && reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, r.id);
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // A null NMHDR is recorded as id -1 and code 0 instead of being read.
        r.id = header ? static_cast<int>(header->idFrom) : -1;
        r.code = header ? static_cast<int>(header->code) : 0;
        break;
    }
    case WM_HOTKEY:
        // WM_HOTKEY is decoded from lParam, not wParam: for example, lParam 0x00410002 gives id 2
        // and code 0x41.
        r.id = LOWORD(static_cast<std::uintptr_t>(lParam));
        r.code = HIWORD(static_cast<std::uintptr_t>(lParam));
        break;
    default: break;
    }
    return r;
}

// Whether a recorded message is what an expected entry asks for. The decoded fields are zero in
// the window recorder's notes, and wParam and lParam zero in the dialog recorder's.
bool Matches(const Recorded& expected, const Recorded& actual) {
    // Fields the recorder leaves at zero must also be zero in the expected entry. Only window acts
    // as a wildcard, and only when it is null.
    return expected.message == actual.message && expected.id == actual.id &&
           expected.code == actual.code && expected.fromControl == actual.fromControl &&
           expected.depth == actual.depth && expected.wParam == actual.wParam &&
           expected.lParam == actual.lParam &&
           (expected.window == nullptr || expected.window == actual.window);
}

// Walks the table against the recording: a required entry must match the next message, an
// optional one is skipped when it does not.
bool SequenceMatches(const std::vector<Recorded>& actual, const std::vector<Recorded>& expected) {
    // The walk is greedy: an optional entry takes the next message whenever it matches. With
    // expected {optional A, A} and recorded {A}, the optional entry takes the A and the required
    // one then fails.
    std::size_t next = 0;
    for (const Recorded& entry : expected) {
        if (next < actual.size() && Matches(entry, actual[next]))
            ++next;
        else if (!(entry.flags & kOptional))
            return false;
    }
    return next == actual.size();
}

} // namespace

std::string Describe(const Recorded& r) {
    std::ostringstream out;
    // Indents two spaces for each nesting level, so the printout shows which message was sent
    // inside which.
    out << std::string(static_cast<std::size_t>(r.depth) * 2, ' ') << MessageName(r.message);
    if (r.window) out << " to " << static_cast<const void*>(r.window);
    if (IsDecoded(r.message)) out << " id=" << r.id << " code=" << r.code;
    if (r.message == WM_COMMAND) out << (r.fromControl ? " (control)" : " (command)");
    // The raw wParam and lParam are printed only when one of them is non-zero, so a dialog
    // recorder's note prints without them.
    if (r.wParam || r.lParam)
        out << " wParam=0x" << std::hex << r.wParam << " lParam=0x" << r.lParam;
    if (r.flags & kOptional) out << " (optional)";
    return out.str();
}

Recorded Notification(int id, int code, int depth) {
    return {WM_COMMAND, id, code, true, depth};
}

Recorded Command(int id, int depth) {
    return {WM_COMMAND, id, 0, false, depth};
}

Recorded Sent(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int depth, unsigned flags) {
    Recorded r;
    r.message = message;
    r.depth = depth;
    r.window = window;
    r.wParam = wParam;
    r.lParam = lParam;
    r.flags = flags;
    return r;
}

Recorded Optional(Recorded entry) {
    entry.flags |= kOptional;
    return entry;
}

WindowRecorder& WindowRecorder::Current() {
    static WindowRecorder recorder;
    return recorder;
}

LRESULT WindowRecorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowRecorder& self = Current();
    // An empty filter records every message. The note is taken before the handler runs, so nested
    // messages appear after the message that caused them.
    if (self.only_.empty() || std::ranges::find(self.only_, msg) != self.only_.end())
        self.log_.push_back(Sent(hwnd, msg, wParam, lParam, self.depth_));
    ++self.depth_;
    std::optional<LRESULT> result;
    if (self.handler_) result = self.handler_(hwnd, msg, wParam, lParam);
    if (!result) result = DefWindowProcW(hwnd, msg, wParam, lParam);
    --self.depth_;
    return *result;
}

DialogRecorder& DialogRecorder::Current() {
    static DialogRecorder recorder;
    return recorder;
}

INT_PTR DialogRecorder::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogRecorder& self = Current();
    if (IsRecorded(msg)) self.log_.push_back(Note(dialog, msg, wParam, lParam, self.depth_));
    if (msg == WM_INITDIALOG) self.dialogs_.push_back(dialog);
    ++self.depth_;
    // WM_INITDIALOG defaults to initResult_ and every other message to FALSE. A handler that
    // returns FALSE for WM_INITDIALOG keeps that default; only SetInitResult can change it.
    INT_PTR result = (msg == WM_INITDIALOG) ? self.initResult_ : FALSE;
    if (self.handler_) {
        const INT_PTR handled = self.handler_(dialog, msg, wParam, lParam);
        if (msg != WM_INITDIALOG || handled != FALSE) result = handled;
    }
    --self.depth_;
    return result;
}

std::vector<Recorded> DialogRecorder::Take() {
    // Hands back the log and leaves it empty, so the next Take sees only later messages.
    return std::exchange(log_, {});
}

void ExpectSequence(const std::vector<Recorded>& actual, const std::vector<Recorded>& expected,
                    const std::string& context) {
    if (SequenceMatches(actual, expected)) return;
    std::ostringstream out;
    out << "message sequence differs" << (context.empty() ? "" : " (" + context + ")")
        << "\n  expected:\n";
    for (const auto& r : expected)
        out << "    " << Describe(r) << "\n";
    out << "  recorded:\n";
    for (const auto& r : actual)
        out << "    " << Describe(r) << "\n";
    ADD_FAILURE() << out.str();
}

void PlatformTest::SetUp() {
    device::Reset();
    device::SetDisplay(&display);
    // Assigning fresh objects through the references resets the singletons themselves, dropping
    // the previous test's log, handler and depth.
    recorder = DialogRecorder{};
    windowRecorder = WindowRecorder{};
    WNDCLASSW recording{};
    recording.lpfnWndProc = WindowRecorder::Proc;
    recording.lpszClassName = WindowRecorder::kRecordingClass;
    RegisterClassW(&recording);
    outerDialog = nullptr;
    innerResults.clear();
}

void PlatformTest::TearDown() {
    ExpectNoStepsLeft(display);
    // The recorders' handlers go first: they may capture the finished test's locals, and the
    // windows that Reset destroys still receive messages.
    recorder = DialogRecorder{};
    windowRecorder = WindowRecorder{};
    device::Reset();
}

INT_PTR PlatformTest::RunDialog(int id, HWND owner, LPARAM param) {
    return RunTemplate(id, DialogRecorder::Proc, owner, param);
}

INT_PTR PlatformTest::RunNested(int outerId, int innerId, std::vector<std::function<void()>> steps,
                                DialogRecorder::Handler also) {
    recorder.SetHandler(
        [this, innerId, also](HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) -> INT_PTR {
            // The caller's handler sees each message first, and its result is what the dialog
            // gets; opening the nested form is only a side effect.
            const INT_PTR result = also ? also(dialog, msg, wParam, lParam) : FALSE;
            // Only a click on kButton1 in the outer form opens the inner form; the same click
            // inside the inner form adds nothing.
            if (msg == WM_COMMAND && wParam == MAKEWPARAM(kButton1, BN_CLICKED) &&
                dialog == outerDialog)
                innerResults.push_back(RunDialog(innerId, dialog));
            return result;
        });
    // This tap is queued ahead of the caller's steps, so it runs at the first wait, while the
    // outer form is still the active window and can be captured.
    display.Then([this] {
        outerDialog = Dialog();
        device::TapWindow(Item(kButton1));
    });
    for (auto& step : steps)
        display.Then(std::move(step));
    return RunDialog(outerId);
}

std::pair<int, int> PlatformTest::Selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void PlatformTest::Fill(HWND list, std::initializer_list<const char16_t*> entries, int selected) {
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const char16_t* entry : entries)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

} // namespace zk::test
