#include "test_support.h"

#include <sstream>

namespace zk::test {

void ScriptedDisplay::WaitForInput() {
    ++waits_;
    if (steps_.empty()) {
        device::RequestStop(kStoppedByDisplay);
        return;
    }
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
}

namespace {

const char* MessageName(UINT message) {
    switch (message) {
    case WM_INITDIALOG: return "WM_INITDIALOG";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_NOTIFY: return "WM_NOTIFY";
    case WM_HOTKEY: return "WM_HOTKEY";
    default: return "message";
    }
}

bool IsRecorded(UINT message) {
    return message == WM_INITDIALOG || message == WM_COMMAND || message == WM_NOTIFY ||
           message == WM_HOTKEY;
}

Recorded Note(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, int depth) {
    Recorded r;
    r.message = msg;
    r.depth = depth;
    switch (msg) {
    case WM_COMMAND:
        r.id = LOWORD(wParam);
        r.code = HIWORD(wParam);
        r.fromControl = lParam != 0 && reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, r.id);
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        r.id = header ? static_cast<int>(header->idFrom) : -1;
        r.code = header ? static_cast<int>(header->code) : 0;
        break;
    }
    case WM_HOTKEY:
        r.id = LOWORD(static_cast<std::uintptr_t>(lParam));
        r.code = HIWORD(static_cast<std::uintptr_t>(lParam));
        break;
    default: break;
    }
    return r;
}

} // namespace

std::string Describe(const Recorded& r) {
    std::ostringstream out;
    out << std::string(static_cast<std::size_t>(r.depth) * 2, ' ') << MessageName(r.message);
    if (r.message != WM_INITDIALOG) out << " id=" << r.id << " code=" << r.code;
    if (r.message == WM_COMMAND) out << (r.fromControl ? " (control)" : " (command)");
    return out.str();
}

Recorded Notification(int id, int code, int depth) {
    return {WM_COMMAND, id, code, true, depth};
}

Recorded Command(int id, int depth) {
    return {WM_COMMAND, id, 0, false, depth};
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
    INT_PTR result = (msg == WM_INITDIALOG) ? self.initResult_ : FALSE;
    if (self.handler_) {
        const INT_PTR handled = self.handler_(dialog, msg, wParam, lParam);
        if (msg != WM_INITDIALOG || handled != FALSE) result = handled;
    }
    --self.depth_;
    return result;
}

std::vector<Recorded> DialogRecorder::Take() {
    return std::exchange(log_, {});
}

void ExpectSequence(const std::vector<Recorded>& actual, const std::vector<Recorded>& expected,
                    const std::string& context) {
    if (actual == expected) return;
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
    recorder = DialogRecorder{};
    outerDialog = nullptr;
    innerResults.clear();
}

void PlatformTest::TearDown() {
    device::Reset();
    recorder = DialogRecorder{};
}

const DLGTEMPLATE* PlatformTest::DialogTemplate(int id) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(static_cast<unsigned>(id)), RT_DIALOG);
    return static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, found)));
}

INT_PTR PlatformTest::RunDialog(int id, HWND owner, LPARAM param) {
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), DialogTemplate(id), owner,
                                   DialogRecorder::Proc, param);
}

INT_PTR PlatformTest::RunNested(int outerId, int innerId, std::vector<std::function<void()>> steps,
                                DialogRecorder::Handler also) {
    recorder.SetHandler([this, innerId, also](HWND dialog, UINT msg, WPARAM wParam,
                                              LPARAM lParam) -> INT_PTR {
        const INT_PTR result = also ? also(dialog, msg, wParam, lParam) : FALSE;
        if (msg == WM_COMMAND && wParam == MAKEWPARAM(1143, BN_CLICKED) && dialog == outerDialog)
            innerResults.push_back(RunDialog(innerId, dialog));
        return result;
    });
    display.Then([this] {
        outerDialog = Dialog();
        device::TapWindow(Item(1143));
    });
    for (auto& step : steps)
        display.Then(std::move(step));
    return RunDialog(outerId);
}

std::u16string PlatformTest::Text(HWND hwnd) {
    WCHAR buffer[512] = {};
    const int length = GetWindowTextW(hwnd, buffer, 512);
    return std::u16string(buffer, static_cast<std::size_t>(length));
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
