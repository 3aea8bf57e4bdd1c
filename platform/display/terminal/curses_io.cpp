/*
 * Drives a real terminal through ncurses, which is loaded at run time when the terminal is first
 * taken over. CursesTerminal::Open puts the terminal into raw, no-echo, non-blocking keypad mode
 * with mouse presses and colours. Show copies a painted Canvas into the curses screen cell by
 * cell, turning each Role into attributes through LookOf. ReadInput drains every waiting key and
 * mouse event into TerminalInput values. Open registers bytes and saved terminal modes for a crash
 * handler to restore, and Close drops them before giving the terminal back. Every ncurses call
 * goes through the table returned by Curses().
 */
#include "display/terminal/curses_io.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>

#include "display/terminal/signals.h"
#include "display/terminal/terminal_type.h"

// Last, and without its function-like macros: ncurses defines TRUE, FALSE, OK and ERR, and
// macros such as move() that would clash with the standard library.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS
#include <curses.h>

#include "loader/library.h"

namespace zk::terminal {

namespace {

// ncurses is opened when the terminal is first taken over; no other run loads it (nor libtinfo,
// which it brings).
#define ZK_CURSES_FUNCTIONS(X)                                                                     \
    X(, newterm)                                                                                   \
    X(, set_term)                                                                                  \
    X(, delscreen)                                                                                 \
    X(, endwin)                                                                                    \
    X(, raw)                                                                                       \
    X(, noecho)                                                                                    \
    X(, nonl)                                                                                      \
    X(, intrflush)                                                                                 \
    X(, keypad)                                                                                    \
    X(, nodelay)                                                                                   \
    X(, set_escdelay)                                                                              \
    X(, has_colors)                                                                                \
    X(, start_color)                                                                               \
    X(, use_default_colors)                                                                        \
    X(, init_pair)                                                                                 \
    X(, mousemask)                                                                                 \
    X(, mouseinterval)                                                                             \
    X(, getmouse)                                                                                  \
    X(, tigetstr)                                                                                  \
    X(, resizeterm)                                                                                \
    X(, getmaxx)                                                                                   \
    X(, getmaxy)                                                                                   \
    X(, setcchar)                                                                                  \
    X(, mvwadd_wch)                                                                                \
    X(, mvwins_wch)                                                                                \
    X(, wmove)                                                                                     \
    X(, curs_set)                                                                                  \
    X(, clearok)                                                                                   \
    X(, wrefresh)                                                                                  \
    X(, wget_wch)                                                                                  \
    X(, stdscr)                                                                                    \
    X(, curscr)

// One entry for each name in ZK_CURSES_FUNCTIONS. stdscr and curscr are dereferenced at each use,
// so their entries point to the library's variables.
struct CursesFunctions {
    ZK_LIBRARY_TABLE(ZK_CURSES_FUNCTIONS)
};

// The library is tried under the file name given, with ncurses as the second argument.
loader::Library<CursesFunctions> curses("libncursesw.so.6", "ncurses");

// The table; to be used only once LoadCurses() has given "".
const CursesFunctions& Curses() {
    return *curses;
}

} // namespace

// An empty result means the table is ready; Open treats anything else as a failure.
const std::string& LoadCurses() {
    return curses.Load();
}

namespace {

// Esc is the Back key: wait this long (milliseconds) for the rest of a key's escape sequence.
constexpr int kEscapeDelay = 25;

// The pairs are numbered from 1, because LookOf treats pair 0 as having no colour.
enum Pair : short { kTitlePair = 1, kMenuBarPair, kSoftKeyPair, kPopupPair };

struct Look {
    attr_t attributes = A_NORMAL;
    short pair = 0;
};

// The bars and the pop-up in colour where the terminal has it, else in reverse video.
Look ColouredLook(Role role) {
    switch (role) {
    case Role::TitleBar: return {A_BOLD, kTitlePair};
    case Role::MenuBar:
    case Role::Hint: return {A_NORMAL, kMenuBarPair};
    case Role::SoftKey: return {A_BOLD, kSoftKeyPair};
    case Role::SoftKeyDisabled: return {A_DIM, kSoftKeyPair};
    case Role::Popup: return {A_NORMAL, kPopupPair};
    default: return {};
    }
}

Look LookOf(Role role, bool colours) {
    if (colours) {
        const Look coloured = ColouredLook(role);
        // Only roles with a colour pair take the coloured look; the rest fall through to the
        // attributes below. For example, Hint is black on white with colours, and reverse video
        // without them.
        if (coloured.pair != 0) return coloured;
    }
    switch (role) {
    case Role::Plain:
    case Role::Label:
    case Role::Frame:
    case Role::Row: return {};
    case Role::TitleBar: return {A_REVERSE | A_BOLD};
    case Role::MenuBar:
    case Role::Hint:
    case Role::Popup: return {A_REVERSE};
    case Role::SoftKey: return {A_BOLD};
    case Role::SoftKeyDisabled:
    case Role::Disabled: return {A_DIM};
    case Role::Field: return {A_UNDERLINE};
    case Role::FieldFocused: return {A_UNDERLINE | A_BOLD};
    case Role::Result:
    case Role::FrameFocused:
    case Role::RowSelectedInactive:
    case Role::PopupSelected:
    case Role::Warning: return {A_BOLD};
    case Role::Selected:
    case Role::Focused:
    case Role::RowSelected: return {A_REVERSE};
    }
    return {};
}

void SetUpColours() {
    // Without colours, no pair is set up; Show then asks LookOf for the look without colours.
    if (!Curses().has_colors()) return;
    Curses().start_color();
    // Cells without a pair keep the terminal's own colours.
    Curses().use_default_colors();
    Curses().init_pair(kTitlePair, COLOR_WHITE, COLOR_BLUE);
    Curses().init_pair(kMenuBarPair, COLOR_BLACK, COLOR_WHITE);
    Curses().init_pair(kSoftKeyPair, COLOR_WHITE, COLOR_BLUE);
    Curses().init_pair(kPopupPair, COLOR_BLACK, COLOR_CYAN);
}

// A terminal capability's string without its padding ("$<5>"), or nothing.
std::string Capability(const char* name) {
    const char* value = Curses().tigetstr(name);
    // tigetstr gives a null pointer for an unknown capability and (char*)-1 for one that is not a
    // string; both give an empty text.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    std::string text;
    for (const char* at = value; *at != '\0'; ++at) {
        // A padding delay is skipped up to its '>', so a$<5>b gives ab; a "$<" without a closing
        // '>' is kept as it is.
        if (at[0] == '$' && at[1] == '<') {
            const char* end = std::strchr(at, '>');
            if (end != nullptr) {
                at = end;
                continue;
            }
        }
        text += *at;
    }
    return text;
}

// What gives the terminal back from a crash handler: mouse reports off, the keypad's normal
// mode, plain attributes, the cursor shown, the normal screen.
std::string CrashRestoreBytes(bool mouse) {
    std::string bytes;
    // The mouse modes are switched off only when Open turned mouse reports on.
    if (mouse) bytes += "\033[?1006l\033[?1002l\033[?1000l";
    // A capability the terminal lacks adds nothing.
    bytes += Capability("rmkx") + Capability("sgr0") + Capability("cnorm") + Capability("rmcup");
    return bytes;
}

using device::KeyName;
using device::KeyPress;

KeyPress Named(KeyName name, unsigned modifiers = 0) {
    return {name, modifiers, 0};
}

// A control character is Ctrl held with its letter.
KeyPress CtrlLetter(wint_t ch) {
    // Control codes 1 to 26 map onto the letters a to z: 0x03 becomes Ctrl with c.
    return {KeyName::Letter, device::kCtrl, static_cast<char32_t>(ch - 1 + 'a')};
}

// A character read: a key with a character of its own (Esc, Enter, Tab, Backspace), Ctrl with a
// letter the program gives a meaning, or a character typed.
KeyPress KeyOfCharacter(wint_t ch) {
    switch (ch) {
    case 0x1B: return Named(KeyName::Escape);
    case u'\r':
    case u'\n': return Named(KeyName::Enter);
    case u'\t': return Named(KeyName::Tab);
    case 0x08:
    case 0x7F: return Named(KeyName::Backspace);
    case 0x01: // Ctrl+A
    case 0x03: // Ctrl+C
    case 0x0C: // Ctrl+L
    case 0x11: // Ctrl+Q
    case 0x12: // Ctrl+R
    case 0x16: // Ctrl+V
    case 0x1A: // Ctrl+Z
        return CtrlLetter(ch);
    default:
        // Any other control character is reported as Other rather than as a character typed.
        if (ch < 0x20) return Named(KeyName::Other);
        return {KeyName::Character, 0, static_cast<char32_t>(ch)};
    }
}

KeyPress KeyOfCode(wint_t code) {
    switch (code) {
    case KEY_ENTER: return Named(KeyName::Enter);
    case KEY_BACKSPACE: return Named(KeyName::Backspace);
    case KEY_DC: return Named(KeyName::Delete);
    case KEY_LEFT: return Named(KeyName::Left);
    case KEY_RIGHT: return Named(KeyName::Right);
    case KEY_UP: return Named(KeyName::Up);
    case KEY_DOWN: return Named(KeyName::Down);
    case KEY_HOME: return Named(KeyName::Home);
    case KEY_END: return Named(KeyName::End);
    case KEY_PPAGE: return Named(KeyName::PageUp);
    case KEY_NPAGE: return Named(KeyName::PageDown);
    case KEY_BTAB: return Named(KeyName::Tab, device::kShift);
    default:
        // KEY_F is a macro, not a constant, so the function keys cannot be switch cases.
        if (code == static_cast<wint_t>(KEY_F(1))) return Named(KeyName::F1);
        if (code == static_cast<wint_t>(KEY_F(2))) return Named(KeyName::F2);
        return Named(KeyName::Other);
    }
}

TerminalInput KeyInput(KeyPress press) {
    TerminalInput input;
    input.press = press;
    return input;
}

void ReadMouse(std::vector<TerminalInput>& inputs) {
    MEVENT event{};
    // A mouse event that cannot be fetched is dropped.
    if (Curses().getmouse(&event) != OK) return;
    TerminalInput input;
    input.line = event.y;
    input.column = event.x;
    // Only presses are kept; releases and other buttons add no input.
    if (event.bstate & BUTTON1_PRESSED)
        input.kind = TerminalInput::Kind::Click;
    else if (event.bstate & BUTTON4_PRESSED)
        input.kind = TerminalInput::Kind::WheelUp;
    else if (event.bstate & BUTTON5_PRESSED)
        input.kind = TerminalInput::Kind::WheelDown;
    else
        return;
    inputs.push_back(input);
}

} // namespace

bool CursesTerminal::Open() {
    // Open may be called again while the terminal is held; it changes nothing then.
    if (screen_) return true;
    if (!LoadCurses().empty()) return false;
    termios shellModes{};
    // The shell's modes are read before newterm changes them, so a crash handler can put them
    // back.
    const bool haveModes = tcgetattr(STDIN_FILENO, &shellModes) == 0;
    // A terminal that cannot address the cursor is refused before curses takes it over.
    if (!CanAddressCursor(STDOUT_FILENO)) return false;
    screen_ = Curses().newterm(nullptr, stdout, stdin);
    if (!screen_) return false;
    Curses().set_term(screen_);
    Curses().raw(); // Ctrl+C, Ctrl+Q and Ctrl+V arrive as keys
    Curses().noecho();
    // With nonl, Enter arrives as a carriage return, which KeyOfCharacter maps to Enter.
    Curses().nonl();
    Curses().intrflush(*Curses().stdscr, FALSE);
    Curses().keypad(*Curses().stdscr, TRUE);
    // With nodelay, wget_wch returns ERR when nothing is waiting, so ReadInput never blocks.
    Curses().nodelay(*Curses().stdscr, TRUE);
    // Esc then counts as the Back key after 25 ms without a following byte.
    Curses().set_escdelay(kEscapeDelay);
    SetUpColours();
    // A press is a tap: no waiting to pair it with its release (which may arrive apart).
    mouse_ = Curses().mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr) != 0;
    // An interval of 0 makes curses report each press at once, without waiting to join it into a
    // click.
    Curses().mouseinterval(0);
    const char* codeset = nl_langinfo(CODESET);
    // Records whether the locale's character set is UTF-8.
    unicode_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
    // Without the shell's modes, no crash restore is registered.
    if (haveModes) SetCrashRestore(CrashRestoreBytes(mouse_), shellModes);
    return true;
}

void CursesTerminal::Close() {
    if (!screen_) return;
    // The crash restore is dropped before curses gives the terminal back, so a later crash does
    // not replay it.
    ForgetCrashRestore();
    // Mouse reports are turned off before endwin, while the screen is still current.
    if (mouse_) Curses().mousemask(0, nullptr);
    Curses().endwin();
    Curses().delscreen(screen_);
    screen_ = nullptr;
}

int CursesTerminal::Columns() const {
    return Curses().getmaxx(*Curses().stdscr);
}

int CursesTerminal::Lines() const {
    return Curses().getmaxy(*Curses().stdscr);
}

void CursesTerminal::Suspend() {
    struct sigaction stop {};
    sigaction(SIGTSTP, nullptr, &stop);
    // When SIGTSTP is ignored, or no screen is open, suspending does nothing.
    if (!screen_ || stop.sa_handler == SIG_IGN) return;
    // endwin gives the shell a normal terminal while the job is stopped.
    Curses().endwin();
    // The whole job stops, as on Ctrl+Z in a cooked terminal; this process with the default
    // action whatever handler is in place, then that handler back.
    struct sigaction former {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = 0;
    sigaction(SIGTSTP, &stop, &former);
    // Pid 0 signals the whole process group; with the default action this process stops, and once
    // it is continued, the former handler is put back.
    kill(0, SIGTSTP);
    sigaction(SIGTSTP, &former, nullptr);
    // The terminal may have changed size while the job was stopped.
    FollowResize(); // the next refresh takes the terminal again
}

void CursesTerminal::FollowResize() {
    winsize size{};
    // A size that cannot be read, or is 0 in either direction, leaves curses at its old size.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        Curses().resizeterm(size.ws_row, size.ws_col);
}

void CursesTerminal::Show(const Canvas& canvas, bool everything) {
    const bool colours = Curses().has_colors();
    // The canvas may have been painted for a size that has since changed; only cells both sides
    // have are drawn.
    const int lines = std::min(canvas.Lines(), Lines());
    const int columns = std::min(canvas.Columns(), Columns());
    for (int line = 0; line < lines; ++line) {
        for (int column = 0; column < columns; ++column) {
            const Cell& cell = canvas.At(line, column);
            const Look look = LookOf(cell.role, colours);
            const wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
            cchar_t shown{};
            Curses().setcchar(&shown, text, look.attributes, look.pair, nullptr);
            // The bottom-right cell is inserted: writing it would move the cursor past the end.
            if (line == lines - 1 && column == columns - 1)
                Curses().mvwins_wch(*Curses().stdscr, line, column, &shown);
            else
                Curses().mvwadd_wch(*Curses().stdscr, line, column, &shown);
        }
    }
    if (canvas.cursor) {
        Curses().wmove(*Curses().stdscr, canvas.cursor->first, canvas.cursor->second);
        Curses().curs_set(1);
    } else {
        Curses().curs_set(0);
    }
    // clearok on curscr makes the next refresh redraw every cell instead of only the changes.
    if (everything) Curses().clearok(*Curses().curscr, TRUE);
    Curses().wrefresh(*Curses().stdscr);
}

std::vector<TerminalInput> CursesTerminal::ReadInput() {
    std::vector<TerminalInput> inputs;
    wint_t code = 0;
    for (;;) {
        // The loop drains everything waiting; ERR means nothing more is waiting.
        const int kind = Curses().wget_wch(*Curses().stdscr, &code);
        if (kind == ERR) break;
        // KEY_CODE_YES marks a function key code, including KEY_MOUSE; anything else is a
        // character.
        if (kind != KEY_CODE_YES)
            inputs.push_back(KeyInput(KeyOfCharacter(code)));
        else if (code == KEY_MOUSE)
            ReadMouse(inputs);
        else
            inputs.push_back(KeyInput(KeyOfCode(code)));
    }
    return inputs;
}

} // namespace zk::terminal
