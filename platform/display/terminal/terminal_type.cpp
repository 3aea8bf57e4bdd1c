// Kept apart from the rest of the front-end: <term.h> defines a macro for every terminfo
// capability (lines, columns, bell, ...), which would clash with ordinary names elsewhere.
#include "display/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>

#include "loader/library.h"

namespace zk::terminal {

namespace {

// The terminfo calls, from the same library the front-end opens (its terminfo part comes with it).
#define ZK_TERMINFO_FUNCTIONS(X)                                                                   \
    X(, setupterm)                                                                                 \
    X(, tigetstr)                                                                                  \
    X(, del_curterm)                                                                               \
    X(, cur_term)

struct TerminfoFunctions {
    ZK_LIBRARY_TABLE(ZK_TERMINFO_FUNCTIONS)
};

loader::Library<TerminfoFunctions> terminfo("libncursesw.so.6", "ncurses");

} // namespace

bool CanAddressCursor(int fd) {
    if (!terminfo.Load().empty()) return false;
    int error = 0;
    if (terminfo->setupterm(nullptr, fd, &error) != OK) return false;
    const char* move = terminfo->tigetstr("cup");
    const bool can = move != nullptr && move != reinterpret_cast<char*>(-1);
    terminfo->del_curterm(*terminfo->cur_term);
    return can;
}

} // namespace zk::terminal
