// The terminal display: each time the core waits for input, the screen is drawn and the display
// blocks in poll() on the terminal and the wake-up of a signal (an idle terminal uses no CPU). Keys
// are read as they come and carried out one per round, each against the screen as it is then, so
// that a key typed ahead acts on what the keys before it made of the form.
//
// A terminal copy takes no part in the instance registry: it neither hands over to a running copy
// nor is handed a later start. A terminal cannot be brought to the front (the copy found may run
// in another session, over ssh, or behind another tmux window), and a user who starts the program
// in a terminal expects it in that terminal. The program keeps nothing that two copies could
// share or spoil.
#include "display/terminal/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "device/device.h"
#include "device/key_actions.h"
#include "display/terminal/canvas.h"
#include "display/terminal/curses_io.h"
#include "display/terminal/keys.h"
#include "display/terminal/screen.h"
#include "display/terminal/signals.h"
#include "platform/api.h"

namespace zk::terminal {

namespace {

// Written past ncurses, which has sent everything it holds by then: the bell moves no cursor. A
// terminal that takes nothing more stays quiet.
void RingBell() {
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, "\a", 1);
}

class TerminalDisplay final : public device::Display {
  public:
    void WaitForInput() override;
    // The handheld beeps where a field refuses a key: the terminal rings its bell (or flashes,
    // as it is set up to) once the screen is drawn.
    void InputRefused(HWND /*control*/) override { bell_ = true; }
    // The terminal shows the controls' state in character cells, never the painted screen.
    bool ShowsPaintedScreen() const override { return false; }

    // Gives the terminal back; the program may still end after this.
    void Restore() { terminal_.Close(); }
    bool CouldNotOpen() const { return couldNotOpen_; }
    bool Interrupted() const { return interrupted_; }

  private:
    void Stop(int exitCode);
    void Draw();
    void WaitForTerminal();
    bool Carry(const TerminalInput& input);
    bool Do(const Screen& screen, const device::KeyAction& action);
    bool Click(const Screen& screen, int line, int column);

    CursesTerminal terminal_;
    ViewState view_;
    std::deque<TerminalInput> inputs_;
    device::KeyCarrier keys_; // what the terminal does with keys as the window does
    bool started_ = false;
    bool stopping_ = false;
    bool couldNotOpen_ = false;
    bool interrupted_ = false;
    bool repaintAll_ = false;
    bool bell_ = false;
};

void TerminalDisplay::WaitForInput() {
    if (!started_) {
        started_ = true;
        couldNotOpen_ = !terminal_.Open();
        if (couldNotOpen_) Stop(kExitNoTerminal);
    }
    for (;;) {
        if (stopping_) return;
        if (const int signal = StopSignal(); signal != 0) {
            Stop(signal == SIGINT ? kExitInterrupted : 128 + signal);
            return;
        }
        if (keys_.FollowUp()) return;
        if (inputs_.empty()) {
            Draw();
            WaitForTerminal();
            continue;
        }
        const TerminalInput input = inputs_.front();
        inputs_.pop_front();
        if (Carry(input)) return;
    }
}

// Ends the program: every modal loop and the main loop end, and no more input is taken.
void TerminalDisplay::Stop(int exitCode) {
    stopping_ = true;
    interrupted_ = exitCode == kExitInterrupted;
    device::RequestStop(exitCode);
}

void TerminalDisplay::Draw() {
    if (!terminal_.IsOpen()) return;
    const Screen screen = ReadScreen(view_, terminal_.Columns(), terminal_.Lines());
    const Glyphs& glyphs = terminal_.Unicode() ? kUnicodeGlyphs : kAsciiGlyphs;
    terminal_.Show(Paint(screen, glyphs), std::exchange(repaintAll_, false));
    if (std::exchange(bell_, false)) RingBell();
}

// Blocks until the terminal or a signal has something; takes what arrived.
void TerminalDisplay::WaitForTerminal() {
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {WakeDescriptor(), POLLIN, 0}};
    SetWaiting(true);
    const int ready = poll(waits, 2, -1);
    SetWaiting(false);
    if (ready < 0) return; // a signal: seen on the next round
    if (waits[1].revents != 0) AcknowledgeWake();
    if (TakeResize()) {
        terminal_.FollowResize();
        repaintAll_ = true;
    }
    if (waits[0].revents & POLLIN) {
        for (const TerminalInput& input : terminal_.ReadInput())
            inputs_.push_back(input);
    } else if (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        RecordStop(SIGHUP); // the terminal has gone
    }
}

bool TerminalDisplay::Carry(const TerminalInput& input) {
    const Screen screen = ReadScreen(view_, terminal_.Columns(), terminal_.Lines());
    switch (input.kind) {
    case TerminalInput::Kind::Click: return Click(screen, input.line, input.column);
    case TerminalInput::Kind::WheelUp:
    case TerminalInput::Kind::WheelDown: {
        // The wheel scrolls a focused list and nothing else.
        const Widget* focus = screen.Focused();
        if (!focus || (focus->kind != WidgetKind::Rows && focus->kind != WidgetKind::Spin))
            return false;
        const bool up = input.kind == TerminalInput::Kind::WheelUp;
        return Do(screen, MapKey(screen, {up ? device::KeyName::Up : device::KeyName::Down}));
    }
    case TerminalInput::Kind::Key: return Do(screen, MapKey(screen, input.press));
    }
    return false;
}

// Carries out an action; gives whether it gave the core input (else the screen only changed).
bool TerminalDisplay::Do(const Screen& screen, const device::KeyAction& action) {
    using Kind = device::KeyAction::Kind;
    switch (action.kind) {
    case Kind::SpinStep: {
        const Widget* focus = screen.Focused();
        if (!focus || !focus->arrows) return false;
        device::TapSpinArrow(focus->arrows, action.next);
        return true;
    }
    case Kind::PopupMove:
        view_.popupIndex = std::clamp(view_.popupIndex + action.index, 0,
                                      static_cast<int>(screen.popup.size()) - 1);
        return false;
    case Kind::PopupTake:
        return device::TapPopupItem(screen.popup[static_cast<std::size_t>(action.index)]);
    case Kind::Quit: Stop(kExitInterrupted); return false;
    case Kind::Suspend:
        terminal_.Suspend();
        repaintAll_ = true;
        return false;
    default: return keys_.Do(action);
    }
}

bool TerminalDisplay::Click(const Screen& screen, int line, int column) {
    const Hit hit = HitTest(screen, line, column);
    const Widget* widget =
        hit.widget < screen.widgets.size() ? &screen.widgets[hit.widget] : nullptr;
    const bool onWidget = hit.kind == Hit::Kind::Widget || hit.kind == Hit::Kind::SpinPrevious ||
                          hit.kind == Hit::Kind::SpinNext || hit.kind == Hit::Kind::ListRow;
    if (onWidget && !widget) return false;
    switch (hit.kind) {
    case Hit::Kind::Nothing: return false;
    case Hit::Kind::Widget:
        device::TapWindow(widget->hwnd);
        // The tap leaves the caret after the text; then it goes where the click was.
        if (widget->kind == WidgetKind::Field && widget->enabled &&
            hit.index < static_cast<int>(widget->text.size()))
            device::SelectInFocusedEdit(hit.index, hit.index);
        return true;
    case Hit::Kind::SpinPrevious:
    case Hit::Kind::SpinNext:
        device::TapSpinArrow(widget->arrows, hit.kind == Hit::Kind::SpinNext);
        return true;
    case Hit::Kind::ListRow: device::TapListRow(widget->hwnd, hit.index); return true;
    case Hit::Kind::SoftKey: device::TapSoftKey(hit.index); return true;
    case Hit::Kind::PopupItem:
        return device::TapPopupItem(screen.popup[static_cast<std::size_t>(hit.index)]);
    case Hit::Kind::OutsidePopup: device::ClosePopup(); return false;
    }
    return false;
}

} // namespace

bool StandardStreamsAreTerminal() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

int RunInTerminal(const std::function<int()>& runProgram) {
    // Characters only: numbers are read and written without the locale.
    std::setlocale(LC_CTYPE, "");
    int exitCode = 0;
    int stopSignal = 0;
    bool couldNotOpen = false;
    {
        SignalGuard signals;
        TerminalDisplay display;
        device::SetDisplay(&display);
        exitCode = runProgram();
        device::SetDisplay(nullptr);
        display.Restore();
        couldNotOpen = display.CouldNotOpen();
        if (display.Interrupted()) exitCode = kExitInterrupted;
        stopSignal = StopSignal();
    }
    if (couldNotOpen) {
        const char* type = std::getenv("TERM");
        if (const std::string& failure = LoadCurses(); !failure.empty())
            std::fprintf(stderr, "zelkor: cannot use the terminal: %s\n", failure.c_str());
        else
            std::fprintf(stderr, "zelkor: cannot use this terminal (TERM=%s)\n", type ? type : "");
        return kExitNoTerminal;
    }
    if (stopSignal != 0 && stopSignal != SIGINT) {
        RaiseAgain(stopSignal);
        return 128 + stopSignal; // the signal is ignored here
    }
    return exitCode;
}

} // namespace zk::terminal
