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

namespace zk::terminal {

namespace {

// Esc is the Back key: wait this long (milliseconds) for the rest of a key's escape sequence.
constexpr int kEscapeDelay = 25;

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
    if (!has_colors()) return;
    start_color();
    use_default_colors();
    init_pair(kTitlePair, COLOR_WHITE, COLOR_BLUE);
    init_pair(kMenuBarPair, COLOR_BLACK, COLOR_WHITE);
    init_pair(kSoftKeyPair, COLOR_WHITE, COLOR_BLUE);
    init_pair(kPopupPair, COLOR_BLACK, COLOR_CYAN);
}

// A terminal capability's string without its padding ("$<5>"), or nothing.
std::string Capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    std::string text;
    for (const char* at = value; *at != '\0'; ++at) {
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
    if (mouse) bytes += "\033[?1006l\033[?1002l\033[?1000l";
    bytes += Capability("rmkx") + Capability("sgr0") + Capability("cnorm") + Capability("rmcup");
    return bytes;
}

TermKey KeyOfCharacter(wint_t ch) {
    switch (ch) {
    case 0x1B: return TermKey::Escape;
    case u'\r':
    case u'\n': return TermKey::Enter;
    case u'\t': return TermKey::Tab;
    case 0x08:
    case 0x7F: return TermKey::Backspace;
    case 0x01: return TermKey::CtrlA;
    case 0x03: return TermKey::CtrlC;
    case 0x0C: return TermKey::CtrlL;
    case 0x11: return TermKey::CtrlQ;
    case 0x12: return TermKey::CtrlR;
    case 0x16: return TermKey::CtrlV;
    case 0x1A: return TermKey::CtrlZ;
    default: return ch < 0x20 ? TermKey::Other : TermKey::Character;
    }
}

TermKey KeyOfCode(wint_t code) {
    switch (code) {
    case KEY_ENTER: return TermKey::Enter;
    case KEY_BACKSPACE: return TermKey::Backspace;
    case KEY_DC: return TermKey::Delete;
    case KEY_LEFT: return TermKey::Left;
    case KEY_RIGHT: return TermKey::Right;
    case KEY_UP: return TermKey::Up;
    case KEY_DOWN: return TermKey::Down;
    case KEY_HOME: return TermKey::Home;
    case KEY_END: return TermKey::End;
    case KEY_BTAB: return TermKey::BackTab;
    default:
        if (code == static_cast<wint_t>(KEY_F(1))) return TermKey::F1;
        if (code == static_cast<wint_t>(KEY_F(2))) return TermKey::F2;
        return TermKey::Other;
    }
}

TerminalInput KeyInput(TermKey key, wint_t ch = 0) {
    TerminalInput input;
    input.press = {key, key == TermKey::Character ? static_cast<char32_t>(ch) : 0};
    return input;
}

void ReadMouse(std::vector<TerminalInput>& inputs) {
    MEVENT event{};
    if (getmouse(&event) != OK) return;
    TerminalInput input;
    input.line = event.y;
    input.column = event.x;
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
    if (screen_) return true;
    termios shellModes{};
    const bool haveModes = tcgetattr(STDIN_FILENO, &shellModes) == 0;
    if (!CanAddressCursor(STDOUT_FILENO)) return false;
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) return false;
    set_term(screen_);
    raw(); // Ctrl+C, Ctrl+Q and Ctrl+V arrive as keys
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(kEscapeDelay);
    SetUpColours();
    // A press is a tap: no waiting to pair it with its release (which may arrive apart).
    mouse_ = mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr) != 0;
    mouseinterval(0);
    const char* codeset = nl_langinfo(CODESET);
    unicode_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
    if (haveModes) SetCrashRestore(CrashRestoreBytes(mouse_), shellModes);
    return true;
}

void CursesTerminal::Close() {
    if (!screen_) return;
    ForgetCrashRestore();
    if (mouse_) mousemask(0, nullptr);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
}

int CursesTerminal::Columns() const {
    return getmaxx(stdscr);
}

int CursesTerminal::Lines() const {
    return getmaxy(stdscr);
}

void CursesTerminal::Suspend() {
    struct sigaction stop {};
    sigaction(SIGTSTP, nullptr, &stop);
    if (!screen_ || stop.sa_handler == SIG_IGN) return;
    endwin();
    // The whole job stops, as on Ctrl+Z in a cooked terminal; this process with the default
    // action whatever handler is in place, then that handler back.
    struct sigaction former {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = 0;
    sigaction(SIGTSTP, &stop, &former);
    kill(0, SIGTSTP);
    sigaction(SIGTSTP, &former, nullptr);
    FollowResize(); // the next refresh takes the terminal again
}

void CursesTerminal::FollowResize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
}

void CursesTerminal::Show(const Canvas& canvas, bool everything) {
    const bool colours = has_colors();
    const int lines = std::min(canvas.Lines(), Lines());
    const int columns = std::min(canvas.Columns(), Columns());
    for (int line = 0; line < lines; ++line) {
        for (int column = 0; column < columns; ++column) {
            const Cell& cell = canvas.At(line, column);
            const Look look = LookOf(cell.role, colours);
            const wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
            cchar_t shown{};
            setcchar(&shown, text, look.attributes, look.pair, nullptr);
            // The bottom-right cell is inserted: writing it would move the cursor past the end.
            if (line == lines - 1 && column == columns - 1)
                mvwins_wch(stdscr, line, column, &shown);
            else
                mvwadd_wch(stdscr, line, column, &shown);
        }
    }
    if (canvas.cursor) {
        wmove(stdscr, canvas.cursor->first, canvas.cursor->second);
        curs_set(1);
    } else {
        curs_set(0);
    }
    if (everything) clearok(curscr, TRUE);
    wrefresh(stdscr);
}

std::vector<TerminalInput> CursesTerminal::ReadInput() {
    std::vector<TerminalInput> inputs;
    wint_t code = 0;
    for (;;) {
        const int kind = wget_wch(stdscr, &code);
        if (kind == ERR) break;
        if (kind != KEY_CODE_YES)
            inputs.push_back(KeyInput(KeyOfCharacter(code), code));
        else if (code == KEY_MOUSE)
            ReadMouse(inputs);
        else
            inputs.push_back(KeyInput(KeyOfCode(code)));
    }
    return inputs;
}

} // namespace zk::terminal
