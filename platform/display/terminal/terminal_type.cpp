// Kept apart from the rest of the front-end: <term.h> defines a macro for every terminfo
// capability (lines, columns, bell, ...), which would clash with ordinary names elsewhere.
#include "display/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>

namespace zk::terminal {

bool CanAddressCursor(int fd) {
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK) return false;
    const char* move = tigetstr("cup");
    const bool can = move != nullptr && move != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return can;
}

} // namespace zk::terminal
