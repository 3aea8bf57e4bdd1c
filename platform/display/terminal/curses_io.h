// The terminal itself, through wide-character ncurses: taking it over and giving it back,
// showing a canvas, and reading keys and mouse clicks without waiting.
#pragma once

#include <string>
#include <vector>

#include "device/keys.h"
#include "display/terminal/canvas.h"

struct screen; // ncurses' SCREEN

namespace zk::terminal {

struct TerminalInput {
    enum class Kind { Key, Click, WheelUp, WheelDown };
    Kind kind = Kind::Key;
    device::KeyPress press; // Key
    int line = 0;           // Click
    int column = 0;
};

// Opens ncurses the first time; gives "" when it is there, else why it cannot be used, for a
// person to read. CursesTerminal::Open calls it.
const std::string& LoadCurses();

class CursesTerminal {
  public:
    CursesTerminal() = default;
    ~CursesTerminal() { Close(); }
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    // Takes over standard input and output: the alternate screen, raw keys, the mouse. False
    // when the terminal cannot be used (its type is unknown).
    bool Open();
    // Gives the terminal back as it was; does nothing when not open.
    void Close();
    bool IsOpen() const { return screen_ != nullptr; }

    int Columns() const;
    int Lines() const;
    // Whether the terminal shows Unicode (a UTF-8 locale); else plain ASCII stand-ins are used.
    bool Unicode() const { return unicode_; }

    // Gives the terminal back and stops the program, as Ctrl+Z does in a shell, until it is
    // continued; then takes the terminal again (the caller shows everything anew). Does nothing
    // where there is no job control (SIGTSTP ignored).
    void Suspend();
    // Takes the terminal's size after it changed.
    void FollowResize();
    // Shows the canvas; `everything` repaints every cell, not only what changed.
    void Show(const Canvas& canvas, bool everything);
    // What has been typed or clicked, without waiting.
    std::vector<TerminalInput> ReadInput();

  private:
    ::screen* screen_ = nullptr;
    bool unicode_ = false;
    bool mouse_ = false;
};

} // namespace zk::terminal
