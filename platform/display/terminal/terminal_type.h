// What the terminal named by TERM can do, read from its terminfo entry before the screen is
// taken over.
#pragma once

namespace zk::terminal {

// Whether the terminal on `fd` is known and can move the cursor to any cell: a "dumb" or
// printing terminal can only write on, so the screen cannot be shown on it.
bool CanAddressCursor(int fd);

} // namespace zk::terminal
