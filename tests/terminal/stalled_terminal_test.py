#!/usr/bin/python3
"""zelkor --tui on a terminal that nobody reads: its output fills the terminal's buffer and a
write blocks. SIGTERM, SIGHUP and SIGINT must still end it, by that signal.

  stalled_terminal_test.py ZELKOR      exit 0: passed, 1: failed
"""
import fcntl
import os
import pty
import signal
import struct
import sys
import tempfile
import termios
import time

# A terminal this large takes tens of kilobytes a screen: a few screens fill the buffer.
LINES, COLUMNS = 200, 400
WAIT_SECONDS = 20


def set_size(fd, lines, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))


def start(zelkor, registry):
    pid, master = pty.fork()
    if pid == 0:
        set_size(0, LINES, COLUMNS)
        os.environ.update(TERM="xterm-256color", XDG_RUNTIME_DIR=registry, LC_ALL="C.UTF-8")
        os.execv(zelkor, [zelkor, "--tui"])
    return pid, master


def blocked_in_a_write(pid):
    """Whether the program waits in the terminal's write (the kernel's name for that wait)."""
    try:
        with open("/proc/%d/wchan" % pid) as f:
            return f.read().strip() in ("wait_woken", "n_tty_write", "tty_write")
    except OSError:
        return False


def ended_by(pid):
    """The signal that ended the program, None if it ended otherwise or had not within the wait."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return os.WTERMSIG(status) if os.WIFSIGNALED(status) else None
        time.sleep(0.05)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    return None


def main():
    zelkor = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as registry:
        os.chmod(registry, 0o700)
        for sent in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            pid, master = start(zelkor, registry)
            # Each new size is a new screen to draw, all of it; nothing is read.
            for size in range(200):
                if blocked_in_a_write(pid):
                    break
                set_size(master, LINES - size % 2, COLUMNS)
                time.sleep(0.05)
            if not blocked_in_a_write(pid):
                print("FAIL %s: the program never blocked in a write" % sent.name)
                failures += 1
            os.kill(pid, sent)
            got = ended_by(pid)
            os.close(master)
            ok = got == sent
            print(("ok   " if ok else "FAIL ") + "%s ended it (ended by %s)" % (
                sent.name, signal.Signals(got).name if got else "no signal in time"))
            failures += 0 if ok else 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
