// Fuzzes the whole program, run in-process from WinMain as the headless display runs it: the
// input bytes become a user's taps, keys, characters and pastes, and after every one of them the
// program's state is checked.
//
// Input: a sequence of actions, each an opcode byte and its argument bytes. Bytes that are no
// opcode are skipped. A small number N is an argument byte less 'a' (so "a" is 0, "c" is 2), taken
// modulo the number of things to choose from; TEXT runs up to a line break or the end of the input
// and is UTF-8, a byte that is not part of well-formed UTF-8 becoming an unpaired surrogate.
//
//   o N      open calculator N of the catalogue (its row, then "Select"); only in the catalogue
//   t N      tap control N of the active window (in template order)
//   d N      double-tap control N
//   s N D    tap an arrow of spin selector N (its up-down control): the next one when D is odd
//   h X Y    tap the screen at (X, Y), bytes scaled from 0..255 to the screen's size
//   c B      type the character whose code is the byte B (Latin-1)
//   u H L    type the UTF-16 code unit H * 256 + L (bytes)
//   y TEXT   type TEXT, one character at a time
//   p TEXT   paste TEXT into the focused control
//   P N B    paste a long generated text: pattern N, (B + 1) * 16 characters (B a byte)
//   k N      press and release key N (every key of the device), K N press it, J N release it
//   l, r     tap the left, right soft key
//   m N      choose item N of the menu bar's pop-up (opening it first)
//   M        close the pop-up
//   e A B    select from A to B in the focused edit (N-style numbers; "`" is -1)
//
// An input whose first byte is '#' is instead a script, as `zelkor --script -` reads it (its first
// line is then a comment): the script driver's own text, its line splitting, words and command
// parser, is fuzzed with the same checks after every input it delivers. A `screenshot` line is
// made a comment, so that the fuzzer writes no file, and a run is stopped after
// kMaxScriptRounds inputs (a `spin ... COUNT` may ask for billions).
//
// After every input has been carried out, with every message it caused:
// - the program has one active window, enabled and visible; the focus, when anywhere, is inside
//   it; a calculator is owned by the catalogue; whenever the catalogue is back in front, no
//   window of a closed calculator is left;
// - every output field (a read-only edit, except the few that hold a label) is empty or holds a
//   result text of its calculator's format (result_text_check.h);
// - the stack is no deeper than a bound, also sampled while messages are handled (each repaint
//   request), so that runaway message recursion is caught even where the core's own send-depth
//   limit would silently drop messages.
// When the input runs out, the display stops the program; WinMain must then return 0. A broken
// check prints the actions so far as a script for `zelkor --script` (lines that no script command
// can say are comments) and aborts, which libFuzzer reports as a crash. With ZK_FUZZ_PRINT_SCRIPT
// set in the environment, every run prints its script to standard error.
#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "device/device.h"
#include "display/script/script_driver.h"
#include "display/script/script_source.h"
#include "display/script/script_text.h"
#include "instance/instance.h"
#include "platform/api.h"
#include "platform/resdefs.h"
#include "resources/app_ids.h"
#include "resources/network_ids.h"
#include "resources/power_ids.h"
#include "result_text_check.h"
#include "text.h"

namespace {

using zk::device::Key;
using zk::script::QuoteWord;
using namespace std::string_view_literals;

// ---- What the checks know of the program ----------------------------------------------------

constexpr int kCatalogueRows = 20;
constexpr int kEnergyCostRow = 8;
constexpr int kCapacitanceNetworkRow = 18;
constexpr int kNetworkOutputField = IDC_NETWORK_RESULT;

// Read-only edits that hold a label, not a result.
struct LabelField {
    int row;
    int controlId;
};
constexpr std::array<LabelField, 2> kLabelFields{
    {{0, IDC_OHMS_FIRST_LABEL}, {0, IDC_OHMS_RESULT_LABEL}}};

bool IsLabelField(int row, int controlId) {
    return std::any_of(kLabelFields.begin(), kLabelFields.end(), [&](const LabelField& label) {
        return label.row == row && label.controlId == controlId;
    });
}

// The formats an output field of a calculator may show: the energy cost calculator writes two
// decimals; the capacitance network's total shows twelve after a change of the first field's unit.
std::vector<ResultFormat> FormatsOf(int row, int controlId) {
    if (row == kEnergyCostRow) return {kTwoDecimalResultFormat};
    if (row == kCapacitanceNetworkRow && controlId == kNetworkOutputField)
        return {kDefaultResultFormat, kTwelveDecimalResultFormat};
    return {kDefaultResultFormat};
}

// Deeper than this, the program is recursing through messages: the deepest action of the seeds and
// of the corpora the fuzzers grew needs about 14 KiB (sanitizers' frames included), while a
// runaway recursion of change notifications passes this bound long before the core's own limit
// of nested sends (200) would stop it by dropping messages.
constexpr std::ptrdiff_t kMaxStackDepth = 64 * 1024;

// Inputs a fuzzed script may deliver before the run is stopped: more than any input of at most
// max_len bytes needs without a COUNT (a typed word of 512 characters).
constexpr int kMaxScriptRounds = 4096;

// ---- Keys and generated texts -----------------------------------------------------------------

struct KeyWord {
    Key key;
    std::string_view name;
    bool scriptHasIt;
};
constexpr std::array<KeyWord, 18> kKeys{{
    {Key::Back, "back", true},
    {Key::Backspace, "backspace", true},
    {Key::Delete, "delete", true},
    {Key::Left, "left", true},
    {Key::Right, "right", true},
    {Key::Home, "home", true},
    {Key::End, "end", true},
    {Key::Tab, "tab", true},
    {Key::CtrlA, "ctrl+a", true},
    {Key::CtrlQ, "ctrl+q", true},
    {Key::Up, "up", true},
    {Key::Down, "down", true},
    {Key::PageUp, "pageup", true},
    {Key::PageDown, "pagedown", true},
    {Key::ShiftTab, "shift+tab", true},
    {Key::Enter, "enter", true},
    {Key::CtrlC, "ctrl+c", false},
    {Key::CtrlV, "ctrl+v", false},
}};

// Long texts a person might paste: huge and tiny numbers, exponents past any double, blanks,
// letters that the number rules treat specially, signs and points, and characters outside ASCII
// (a NUL and a character outside the basic plane among them).
constexpr std::size_t kTextPatterns = 10;
std::u16string GeneratedText(std::size_t pattern, std::size_t length) {
    static constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, kTextPatterns>
        kPatterns{{
            {u""sv, u"9"sv},
            {u"1"sv, u"0"sv},
            {u"-"sv, u"9"sv},
            {u"1e"sv, u"9"sv},
            {u"1e-"sv, u"9"sv},
            {u"0."sv, u"0"sv},
            {u""sv, u" "sv},
            {u""sv, u"e"sv},
            {u""sv, u"+-.eE"sv},
            {u""sv, u"\u00e9\u20ac\U0001F600\u0000"sv}, // the NUL included
        }};
    const auto& [head, body] = kPatterns[pattern];
    std::u16string text(head);
    while (text.size() < length)
        text += body;
    text.resize(length);
    return text;
}

// ---- Script lines -----------------------------------------------------------------------------

std::string Number(int value) {
    return zk::script::Decimal(value);
}

std::string Comment(const std::string& what) {
    return "# " + what + " (no script command says this)";
}

// A text as a script word; nothing when UTF-8 cannot carry it (an unpaired surrogate).
std::optional<std::string> ScriptWord(std::u16string_view text) {
    const std::string utf8 = zk::script::Utf16ToUtf8(text);
    if (zk::script::Utf8ToUtf16(utf8) != std::u16string(text)) return std::nullopt;
    return QuoteWord(text);
}

std::string TextCommand(std::string_view verb, std::u16string_view text) {
    if (auto word = ScriptWord(text)) return std::string(verb) + ' ' + *word;
    return Comment(std::string(verb) + " \"" + zk::fuzz::Printable(text) + '"');
}

// ---- Windows ----------------------------------------------------------------------------------

// A window's controls in creation (template) order.
std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

bool IsClass(HWND hwnd, std::u16string_view name) {
    WCHAR buffer[32]{};
    const int length = GetClassNameW(hwnd, buffer, static_cast<int>(std::size(buffer)));
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; };
    return std::equal(buffer, buffer + std::max(length, 0), name.begin(), name.end(),
                      [&](char16_t a, char16_t b) { return upper(a) == upper(b); });
}

// ---- The display ------------------------------------------------------------------------------

// Not the tests' StepDisplay: its steps are decoded from the fuzzer's bytes as it goes, every wait
// checks the program's state first, and a script run hands the waits to the script driver. The
// fuzzer is built on its own (clang, libFuzzer) without the GoogleTest-based test support.
class FuzzDisplay final : public zk::device::Display {
  public:
    FuzzDisplay(const std::uint8_t* data, std::size_t size, const char* stackBase)
        : data_(data), size_(size), stackBase_(stackBase) {}

    // Makes `driver` the source of the inputs, and `script` what a broken check prints.
    void RunScript(zk::device::Display& driver, std::vector<std::string> script) {
        driver_ = &driver;
        script_ = std::move(script);
    }

    void WaitForInput() override {
        CheckState();
        if (driver_ != nullptr) {
            if (++scriptRounds_ > kMaxScriptRounds) return zk::device::RequestStop(0);
            return driver_->WaitForInput();
        }
        if (!stopped_) RunNextStep();
        if (stopped_) zk::device::RequestStop(0);
    }

    void Invalidate() override { CheckStackDepth(); }

    void CheckEnd(int exitCode) {
        if (exitCode != 0) Fail("the program ended with exit code " + Number(exitCode));
        if (std::getenv("ZK_FUZZ_PRINT_SCRIPT")) PrintScript();
    }

    // The script driver ends with one of its three exit codes.
    void CheckScriptEnd(int driverExitCode) const {
        if (driverExitCode < zk::script::kExitAllHeld ||
            driverExitCode > zk::script::kExitMalformed)
            Fail("the script driver ended with exit code " + Number(driverExitCode));
    }

  private:
    using Step = std::function<void()>;

    // ---- Rounds

    void RunNextStep() {
        while (steps_.empty() && next_ < size_)
            DecodeAction();
        if (steps_.empty()) {
            stopped_ = true;
            return;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }

    // Adds a step; its script line is written when it runs (empty: none, for the later inputs of
    // a command that the script says in one line).
    void Then(std::string line, std::function<void()> input) {
        steps_.push_back([this, line = std::move(line), input = std::move(input)] {
            if (!line.empty()) script_.push_back(line);
            input();
        });
    }

    // ---- Reading the input

    std::uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    std::size_t Small(std::size_t count) {
        return static_cast<std::uint8_t>(Byte() - 'a') % std::max<std::size_t>(count, 1);
    }
    int Position() { return static_cast<int>(Byte()) - 'a'; }

    // UTF-8 up to a line break; a byte outside well-formed UTF-8 becomes an unpaired surrogate.
    std::u16string Text() {
        std::string bytes;
        while (next_ < size_ && data_[next_] != '\n')
            bytes += static_cast<char>(data_[next_++]);
        if (next_ < size_) ++next_;
        std::u16string text;
        for (std::size_t i = 0; i < bytes.size();) {
            bool decoded = false;
            for (std::size_t length = 4; length >= 1 && !decoded; --length) {
                if (i + length > bytes.size()) continue;
                auto part = zk::script::Utf8ToUtf16(std::string_view(bytes).substr(i, length));
                if (!part || part->empty()) continue;
                text += *part;
                i += length;
                decoded = true;
            }
            if (!decoded)
                text += static_cast<char16_t>(0xDC00 | static_cast<std::uint8_t>(bytes[i++]));
        }
        return text;
    }

    void DecodeAction() {
        switch (Byte()) {
        case 'o': return OpenCalculator(Small(kCatalogueRows));
        case 't': return TapControl(false);
        case 'd': return TapControl(true);
        case 's': return TapSpin();
        case 'h': {
            const int x = Byte() * zk::device::kScreenWidth / 256;
            return TapScreen(x, Byte() * zk::device::kScreenHeight / 256);
        }
        case 'c': return TypeCharacter(static_cast<char16_t>(Byte()));
        case 'u': {
            const auto high = static_cast<char16_t>(Byte() << 8);
            return TypeCharacter(static_cast<char16_t>(high | Byte()));
        }
        case 'y':
            for (char16_t ch : Text())
                TypeCharacter(ch);
            return;
        case 'p': return Paste(Text());
        case 'P': {
            const std::size_t pattern = Small(kTextPatterns);
            return Paste(GeneratedText(pattern, (static_cast<std::size_t>(Byte()) + 1) * 16));
        }
        case 'k': return PressAndRelease(kKeys[Small(kKeys.size())]);
        case 'K': {
            const KeyWord& key = kKeys[Small(kKeys.size())];
            return Then(Comment("press " + std::string(key.name)),
                        [key] { zk::device::PressKey(key.key); });
        }
        case 'J': {
            const KeyWord& key = kKeys[Small(kKeys.size())];
            return Then(Comment("release " + std::string(key.name)),
                        [key] { zk::device::ReleaseKey(key.key); });
        }
        case 'l': return TapSoftKey(0);
        case 'r': return TapSoftKey(1);
        case 'm': return ChooseMenuItem();
        case 'M': return Then(Comment("close the pop-up"), [] { zk::device::ClosePopup(); });
        case 'e': {
            const int start = Position();
            return SelectInEdit(start, Position());
        }
        default: return;
        }
    }

    // ---- Actions

    // The script's name for a control: "ID" when its window has no other control with that
    // identifier.
    static std::optional<std::string> ScriptId(HWND control) {
        const int id = GetDlgCtrlID(control);
        if (id <= 0 || id > 0xFFFF) return std::nullopt;
        const auto siblings = Children(GetParent(control));
        const auto same = std::count_if(siblings.begin(), siblings.end(),
                                        [&](HWND sibling) { return GetDlgCtrlID(sibling) == id; });
        if (same != 1) return std::nullopt;
        return Number(id);
    }

    void OpenCalculator(std::size_t row) {
        HWND list = GetDlgItem(zk::device::ActiveWindow(), IDC_CATALOGUE_LIST);
        if (list == nullptr) return;
        Then("select " + Number(static_cast<int>(row)),
             [list, row] { zk::device::TapListRow(list, static_cast<int>(row)); });
        TapSoftKey(1);
    }

    void TapControl(bool twice) {
        const auto controls = Children(zk::device::ActiveWindow());
        if (controls.empty()) return;
        HWND control = controls[Small(controls.size())];
        const std::optional<std::string> id = ScriptId(control);
        std::string line;
        if (twice)
            line = Comment("double-tap " + (id ? *id : "a control without identifier"));
        else
            line = id ? "tap " + *id : Comment("tap a control without identifier");
        Then(line, [control, twice] {
            if (twice)
                zk::device::DoubleTapWindow(control);
            else
                zk::device::TapWindow(control);
        });
    }

    void TapSpin() {
        std::vector<HWND> arrows;
        for (HWND control : Children(zk::device::ActiveWindow()))
            if (IsClass(control, u"" ZK_CLASS_UPDOWN)) arrows.push_back(control);
        HWND upDown = arrows.empty() ? nullptr : arrows[Small(arrows.size())];
        const bool next = Byte() % 2 == 1;
        if (upDown == nullptr) return;
        const auto buddy = reinterpret_cast<HWND>(SendMessageW(upDown, UDM_GETBUDDY, 0, 0));
        std::optional<std::string> id;
        if (buddy != nullptr && IsClass(buddy, u"LISTBOX")) id = ScriptId(buddy);
        const std::string direction = next ? "next" : "prev";
        Then(id ? "spin " + *id + ' ' + direction
                : Comment("spin arrow " + direction + " of an up-down without a list as buddy"),
             [upDown, next] { zk::device::TapSpinArrow(upDown, next); });
    }

    void TapScreen(int x, int y) {
        Then(Comment("tap the screen at " + Number(x) + "," + Number(y)), [x, y] {
            zk::device::TapScreen({x, y});
        });
    }

    void TypeCharacter(char16_t ch) {
        Then(TextCommand("type", std::u16string(1, ch)), [ch] { zk::device::InputChar(ch); });
    }

    void Paste(std::u16string text) {
        Then(TextCommand("paste", text), [text] {
            zk::device::SetClipboardText(text);
            zk::device::PressKey(Key::CtrlV);
        });
        Then("", [] { zk::device::ReleaseKey(Key::CtrlV); });
    }

    void PressAndRelease(const KeyWord& key) {
        Then(key.scriptHasIt ? "key " + std::string(key.name)
                             : Comment("key " + std::string(key.name)),
             [key] { zk::device::PressKey(key.key); });
        Then("", [key] { zk::device::ReleaseKey(key.key); });
    }

    void TapSoftKey(int index) {
        Then(index == 0 ? "softkey left" : "softkey right", [this, index] {
            if (static_cast<int>(zk::device::SoftKeys().size()) <= index) {
                script_.back() = Comment("soft key " + Number(index) + " of a window without it");
                return;
            }
            zk::device::TapSoftKey(index);
        });
    }

    // Opens the pop-up (unless it is open) and taps an item: two rounds, as the script's "menu".
    void ChooseMenuItem() {
        const std::uint8_t which = static_cast<std::uint8_t>(Byte() - 'a');
        if (zk::device::PopupItems().empty()) {
            const auto keys = zk::device::SoftKeys();
            auto key = std::find_if(keys.begin(), keys.end(),
                                    [](const zk::device::SoftKeyInfo& k) { return k.opensPopup; });
            if (key == keys.end()) return;
            Then("",
                 [index = static_cast<int>(key - keys.begin())] { zk::device::TapSoftKey(index); });
        }
        Then("", [this, which] {
            const auto items = zk::device::PopupItems();
            if (items.empty()) {
                script_.push_back(Comment("softkey right (its pop-up did not open)"));
                return;
            }
            const std::u16string& item = items[which % items.size()];
            script_.push_back(TextCommand("menu", item));
            zk::device::TapPopupItem(item);
        });
    }

    void SelectInEdit(int start, int end) {
        std::string line = Comment("selection " + Number(start) + " " + Number(end));
        HWND focus = GetFocus();
        const int length = focus && IsClass(focus, u"EDIT") ? GetWindowTextLengthW(focus) : -1;
        if (start >= 0 && start <= length && end >= -1 && end <= length)
            line = start == end ? "caret " + Number(start)
                                : "selection " + Number(start) + " " + Number(end);
        Then(line, [start, end] { zk::device::SelectInFocusedEdit(start, end); });
    }

    // ---- Checks

    void CheckState() {
        CheckStackDepth();
        HWND active = zk::device::ActiveWindow();
        if (active == nullptr || !IsWindow(active)) Fail("there is no active window");
        if (!IsWindowEnabled(active) || !IsWindowVisible(active))
            Fail("the active window is disabled or hidden");
        HWND focus = GetFocus();
        if (focus != nullptr && !IsInside(focus, active))
            Fail("the focus is outside the active window");

        if (HWND list = GetDlgItem(active, IDC_CATALOGUE_LIST);
            list != nullptr && IsClass(list, u"" ZK_CLASS_LISTVIEW)) {
            catalogue_ = active;
            CheckNothingLeftBehind(active);
        } else if (IsWindow(catalogue_)) {
            if (GetWindow(active, GW_OWNER) != catalogue_)
                Fail("the active window is neither the catalogue nor a calculator it owns");
            CheckOutputFields(active);
        }
    }

    // Whenever the catalogue is back in front, the program has as many top-level windows as when
    // it first showed: a closed calculator leaves no window (a menu bar, a pop-up) behind.
    void CheckNothingLeftBehind(HWND catalogue) {
        int count = 0;
        for (HWND top = GetWindow(catalogue, GW_HWNDFIRST); top != nullptr;
             top = GetWindow(top, GW_HWNDNEXT))
            ++count;
        if (catalogueTopLevels_ < 0) catalogueTopLevels_ = count;
        if (count != catalogueTopLevels_)
            Fail("the catalogue is in front with " + Number(count) + " top-level windows, not " +
                 Number(catalogueTopLevels_) + " as at first");
    }

    static bool IsInside(HWND hwnd, HWND window) {
        for (HWND w = hwnd; w != nullptr; w = GetParent(w))
            if (w == window) return true;
        return false;
    }

    // The catalogue row of the open calculator: the one "Select" opened.
    int CalculatorRow(HWND calculator) {
        if (calculator != calculator_) {
            calculator_ = calculator;
            calculatorRow_ = static_cast<int>(SendMessageW(
                GetDlgItem(catalogue_, IDC_CATALOGUE_LIST), LVM_GETSELECTIONMARK, 0, 0));
        }
        return calculatorRow_;
    }

    void CheckOutputFields(HWND calculator) {
        const int row = CalculatorRow(calculator);
        for (HWND control : Children(calculator)) {
            if (!IsClass(control, u"EDIT") ||
                !(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & ES_READONLY))
                continue;
            const int id = GetDlgCtrlID(control);
            const std::u16string text = zk::test::WindowTextOf(control);
            if (text.empty() || IsLabelField(row, id)) continue;
            std::string reasons;
            for (const ResultFormat& format : FormatsOf(row, id)) {
                const auto error = zk::fuzz::CheckResultText(text, format);
                if (!error) {
                    reasons.clear();
                    break;
                }
                reasons += "\n  " + *error;
            }
            if (!reasons.empty())
                Fail("output field " + Number(id) + " of calculator " + Number(row) +
                     " shows no result text:" + reasons);
        }
    }

    void CheckStackDepth() {
        const auto* here = static_cast<const char*>(__builtin_frame_address(0));
        if (stackBase_ - here > kMaxStackDepth)
            Fail("the stack is " + Number(static_cast<int>(stackBase_ - here)) +
                 " bytes deep: messages are recursing");
    }

    void PrintScript() const {
        std::fprintf(stderr, "# the fuzzer's actions as a script\n");
        for (const std::string& line : script_)
            std::fprintf(stderr, "%s\n", line.c_str());
    }

    [[noreturn]] void Fail(const std::string& what) const {
        std::fprintf(stderr, "\n*** program invariant broken: %s\n", what.c_str());
        PrintScript();
        std::fflush(stderr);
        std::abort();
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
    const char* stackBase_;
    bool stopped_ = false;
    std::deque<Step> steps_;
    std::vector<std::string> script_;
    zk::device::Display* driver_ = nullptr;
    int scriptRounds_ = 0;
    HWND catalogue_ = nullptr;
    HWND calculator_ = nullptr;
    int calculatorRow_ = -1;
    int catalogueTopLevels_ = -1;
};

// The lines of a fuzzed script, each `screenshot` line made a comment.
std::vector<std::string> ScriptLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(text, line);) {
        const auto words = zk::script::SplitWords(line);
        const auto* list = std::get_if<std::vector<std::u16string>>(&words);
        if (list != nullptr && !list->empty() && list->front() == u"screenshot")
            line = Comment("screenshot");
        lines.push_back(std::move(line));
    }
    return lines;
}

// Where the driver's prints and reports go: nowhere, for the checks here read the program.
int DiscardedOutput() {
    static const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    return nowhere;
}

// Runs the program with a script as its input, through the script driver.
void RunScript(FuzzDisplay& display, const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = ScriptLines(data, size);
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    zk::script::ScriptText script(text);
    // Going on past a failed check reaches more of the script.
    zk::script::ScriptDriver driver(script, DiscardedOutput(), DiscardedOutput(),
                                    /*keepGoing=*/true);
    display.RunScript(driver, std::move(lines));
    std::u16string commandLine;
    const int exitCode =
        WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
    display.CheckEnd(exitCode);
    display.CheckScriptEnd(driver.Finish(exitCode));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    zk::instance::SetEnabled(false); // never find, nor be found by, another running copy
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzDisplay display(data, size, static_cast<const char*>(__builtin_frame_address(0)));
    zk::device::SetDisplay(&display);
    if (size > 0 && data[0] == '#') {
        RunScript(display, data, size);
    } else {
        std::u16string commandLine;
        const int exitCode =
            WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
        display.CheckEnd(exitCode);
    }
    zk::device::Reset();
    return 0;
}
