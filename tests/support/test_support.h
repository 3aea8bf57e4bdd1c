// Shared helpers of the platform tests: a dialog procedure and a window procedure that record
// what a dialog or a window receives (nested calls marked), one comparison of recorded sequences
// with expected tables, the test form's control ids, and a fixture that gives each test a fresh
// core with the stepping display.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "device/device.h"
#include "dialog_template.h"
#include "platform/api.h"
#include "step_display.h"
#include "text.h"

namespace zk::test {
using device::Key;

// Flags of an expected entry.
enum EntryFlags : unsigned {
    kOptional = 1, // may be absent from the recorded sequence (where the order may vary)
};

// One message as a recorder notes it, and one entry of an expected table. The dialog recorder
// decodes what it records: for WM_COMMAND, id and code are the low and high words of wParam, and
// fromControl says whether lParam is the control with that id; for WM_NOTIFY, the NMHDR's idFrom
// and code; for WM_HOTKEY, id is the low word of lParam (the modifiers) and code the high word
// (the key). The window recorder keeps wParam and lParam as they came. depth counts the recorded
// calls this one is nested in (a message sent from inside another recorded one). window is who
// received it; an expected entry without a window matches any.
struct Recorded {
    UINT message = 0;
    int id = 0;
    int code = 0;
    bool fromControl = false;
    int depth = 0;
    HWND window = nullptr;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    unsigned flags = 0; // EntryFlags, in an expected entry
};
std::string Describe(const Recorded& r);

// A message to `window` as the window recorder notes it.
Recorded Sent(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, int depth = 0,
              unsigned flags = 0);
// The same entry, marked optional.
Recorded Optional(Recorded entry);

// A WM_COMMAND notification from a control, as recorded.
Recorded Notification(int id, int code, int depth = 0);
// A WM_COMMAND command (menu or accelerator: no control), as recorded.
Recorded Command(int id, int depth = 0);

// Records what the dialog procedure DialogRecorder::Proc receives (WM_INITDIALOG, WM_COMMAND,
// WM_NOTIFY, WM_HOTKEY) and hands every message on to the test's handler, if any.
class DialogRecorder {
  public:
    using Handler = std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)>;

    static INT_PTR Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
    static DialogRecorder& Current();

    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    // What WM_INITDIALOG returns when the handler leaves it (TRUE by default).
    void SetInitResult(INT_PTR result) { initResult_ = result; }
    std::vector<Recorded> Take();
    void Clear() { log_.clear(); }
    // The dialogs that received WM_INITDIALOG, in order.
    const std::vector<HWND>& dialogs() const { return dialogs_; }

  private:
    friend class PlatformTest;
    std::vector<Recorded> log_;
    std::vector<HWND> dialogs_;
    Handler handler_;
    INT_PTR initResult_ = TRUE;
    int depth_ = 0;
};

// Records what WindowRecorder::Proc receives: the procedure of class kRecordingClass (registered
// by PlatformTest), or of any class a test registers with it. The test's handler answers first;
// what it leaves (returns nullopt for) goes to DefWindowProcW.
class WindowRecorder {
  public:
    static constexpr const char16_t* kRecordingClass = u"ZkRecordingWindow";
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static WindowRecorder& Current();

    // Forgets what was recorded so far and from now on records only these messages (all of them
    // when the list is empty).
    void Restart(std::vector<UINT> only = {}) {
        log_.clear();
        only_ = std::move(only);
    }
    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    std::vector<Recorded> Take() { return std::exchange(log_, {}); }

  private:
    std::vector<Recorded> log_;
    std::vector<UINT> only_;
    Handler handler_;
    int depth_ = 0;
};

// Compares a recorded sequence with the expected table: entries match in order, an optional
// entry may be absent, and an entry without a window matches any window. On a difference prints
// both sequences.
void ExpectSequence(const std::vector<Recorded>& actual, const std::vector<Recorded>& expected,
                    const std::string& context = "");

// The controls of the test resources' calculator-like form (dialog 100), by id.
inline constexpr int kDigitsField = 1144; // ES_NUMBER
inline constexpr int kPlainField = 1145;
inline constexpr int kOutputField = 1146; // ES_READONLY, no tab stop
inline constexpr int kDisabledField = 1147;
inline constexpr int kList = 1150;      // arrows kArrows: stop at the ends
inline constexpr int kWrapList = 1151;  // arrows kWrapArrows: UDS_WRAP
inline constexpr int kQuietList = 1152; // no LBS_NOTIFY; arrows kQuietArrows
inline constexpr int kArrows = 1136;
inline constexpr int kWrapArrows = 1137;
inline constexpr int kQuietArrows = 1138;
inline constexpr int kButton1 = 1143; // RunNested's button: opens the inner form
inline constexpr int kButton5 = 1149;

// A fresh core for each test, with a stepping display installed.
class PlatformTest : public ::testing::Test {
  public:
    // The exit code with which the display stops a program that waits once the steps ran out.
    static constexpr int kStoppedByDisplay = 77;

  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs dialog template `id` of the test resources with the recording procedure.
    INT_PTR RunDialog(int id, HWND owner = nullptr, LPARAM param = 0);

    // Runs form `outerId`, whose button kButton1 opens form `innerId` (owned by it) as a nested
    // modal dialog. The first step taps that button; `steps` follow, inside the inner form. `also`
    // sees every message of both forms first. The inner form's results go to innerResults.
    INT_PTR RunNested(int outerId, int innerId, std::vector<std::function<void()>> steps,
                      DialogRecorder::Handler also = nullptr);

    HWND Dialog() const { return device::ActiveWindow(); }
    HWND Item(int id) const { return GetDlgItem(Dialog(), id); }
    std::u16string ItemText(int id) const { return WindowTextOf(Item(id)); }
    // Selection (start, end) of an edit.
    static std::pair<int, int> Selection(HWND edit);
    static void Fill(HWND list, std::initializer_list<const char16_t*> entries, int selected);

    StepDisplay display{{}, kStoppedByDisplay};
    DialogRecorder& recorder = DialogRecorder::Current();
    WindowRecorder& windowRecorder = WindowRecorder::Current();
    HWND outerDialog = nullptr; // RunNested's outer form, once it runs
    std::vector<INT_PTR> innerResults;
};

} // namespace zk::test
