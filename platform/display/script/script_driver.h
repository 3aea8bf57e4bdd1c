// The headless display: no screen, and every tap and keystroke comes from a script.
//
// The driver reads the script lazily, one command per round: each time the core waits for input
// it reads lines, carries out checks and prints at once, and returns as soon as it has delivered
// one input, so that the core carries that input out, with every message it causes, before the
// next line is read. A command that is several inputs (a pop-up opened then an item tapped, the
// characters of a text, a key pressed then released, COUNT arrow taps) delivers one per round.
//
// At the end of the script, or at the first malformed line or failed check, the driver stops the
// program wherever it is. When the program ends on its own first, the lines left may only check
// how it ended.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/device.h"
#include "display/script/script_commands.h"
#include "display/script/script_source.h"

namespace zk::script {

// The exit codes of a script run.
inline constexpr int kExitAllHeld = 0;
inline constexpr int kExitCheckFailed = 1;
inline constexpr int kExitMalformed = 2;

class ScriptDriver final : public zk::device::Display {
  public:
    // Reads `script`; prints to the file descriptor `out`, reports to `err`. With keepGoing, a
    // failed check is reported and the script goes on.
    ScriptDriver(ScriptLines& script, int out, int err, bool keepGoing);

    void WaitForInput() override;
    // Nothing is shown: windows are painted only for a screenshot.
    bool ShowsPaintedScreen() const override { return false; }

    // The program's WinMain has returned with programExitCode. Carries out what the script still
    // holds and gives the run's exit code.
    int Finish(int programExitCode);

  private:
    enum class Result { Ok, Failed, Malformed };
    // One input still to deliver, and the line it comes from.
    struct Step {
        LineNumber line;
        std::function<Result()> deliver;
    };

    std::optional<Command> NextCommand();
    Result Carry(const Command& command);
    bool ShouldStop(Result result) const;
    void Stop();
    int ExitCode() const;
    void Deliver(std::function<void()> input);
    void DeliverChecked(std::function<Result()> input);
    // Delivers `count` inputs, one a round, `input(i)` for i from 0: one queued step stands for
    // them all, so that a long text or a large COUNT takes no memory per input.
    using EachInput = std::function<Result(std::size_t)>;
    void DeliverEach(std::size_t count, EachInput input);
    std::function<Result()> EachStep(std::size_t index, std::size_t count,
                                     std::shared_ptr<const EachInput> input);

    Result Malformed(const std::string& message);
    Result Failed(const std::string& message);
    void Report(const std::string& message);

    // Finding what a command acts on; each reports a malformed line when it finds nothing.
    // FindItem only finds the control; the others read it too.
    HWND FindItem(int id);
    std::optional<zk::device::ControlState> FindControl(int id);
    std::optional<zk::device::ControlState> FindList(int id);
    std::optional<zk::device::ControlState> FocusedEdit();
    Result CheckPosition(const char* what, int position, int length);

    // Input
    Result SelectRow(int row);
    Result TapSoftKey(bool right);
    Result TapMenuItem(const std::u16string& text);
    Result TapControl(int id);
    Result TypeText(const std::u16string& text);
    Result PasteText(const std::u16string& text);
    Result PressAndRelease(zk::device::Key key);
    Result SelectInEdit(int start, int end);
    Result Spin(int id, bool next, int count);
    Result SetText(int id, const std::u16string& text);
    // Reading and checking
    Result Print(int id);
    Result Dump();
    Result Write(const std::string& text);
    Result ExpectText(int id, const std::u16string& text);
    Result ExpectEntries(int id, const std::vector<std::u16string>& entries);
    Result ExpectEnabled(int id, bool enabled);
    Result ExpectFocus(int id);
    Result ExpectSelection(int start, int end, bool caret);
    Result ExpectCaption(const std::u16string& caption);
    Result ExpectClipboard(const std::u16string& text);
    Result ExpectEnded(int code);

    ScriptLines& script_;
    int out_;
    int err_;
    bool keepGoing_;

    LineNumber line_ = 0; // the line being carried out
    LineNumber linesRead_ = 0;
    bool stopping_ = false; // the driver has stopped the program
    bool ended_ = false;    // the program ended on its own
    int programExitCode_ = 0;
    bool anyFailed_ = false;
    bool malformed_ = false;
    std::deque<Step> steps_;
};

} // namespace zk::script
