#!/usr/bin/env bash
# The terminal front-end in a real terminal. tmux runs a shell in a detached session of a fixed
# size; the shell runs `zelkor --tui`, keys and mouse clicks are sent as a person would give
# them, and the screen is read back. After each run the shell must get its terminal back: the
# normal screen, the cursor shown, no mouse reports, and typed text echoed.
#
#   tmux_test.sh ZELKOR        exit 0: passed, 1: failed, 77: skipped (no tmux; in CI, where
#                              ZELKOR_CI=1, no tmux is a failure: this is the one test that sees
#                              the terminal front-end in a real terminal, TERM=dumb included)
set -uo pipefail

zelkor=$1
export LC_ALL=C.UTF-8 # characters, not bytes, in the screen's lines
if ! command -v tmux >/dev/null 2>&1; then
    if [ "${ZELKOR_CI:-}" = 1 ]; then
        echo "FAILED: tmux is not installed; CI (ZELKOR_CI=1) must run this test, not skip it"
        exit 1
    fi
    echo "tmux is not installed (tools/install-deps.sh installs it): skipped"
    exit 77
fi

work=$(mktemp -d)
server=zelkor-tui-$$
tm() { tmux -L "$server" -f /dev/null "$@"; }
# The shells and programs hang up with the server and may still write as they go.
cleanup() {
    tm kill-server >/dev/null 2>&1
    for _ in $(seq 40); do
        rm -rf "$work" 2>/dev/null && return
        sleep 0.05
    done
    rm -rf "$work"
}
trap cleanup EXIT
# A registry of running instances of its own: nothing else running finds these, or is found.
mkdir -m 700 "$work/run"

screen() { tm capture-pane -p -t "$1"; }

fail() {
    echo "FAIL: $*"
    for pane in $(tm list-panes -a -F '#{session_name}' 2>/dev/null); do
        echo "--- $pane:"
        screen "$pane"
    done
    exit 1
}

# Waits until the screen of SESSION shows TEXT (up to 10 s).
wait_for() {
    local session=$1 text=$2
    for _ in $(seq 200); do
        screen "$session" | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    fail "$session never showed \"$text\""
}

# Waits until a line of the screen of SESSION matches the extended regular expression PATTERN.
wait_for_match() {
    local session=$1 pattern=$2
    for _ in $(seq 200); do
        screen "$session" | grep -qE -- "$pattern" && return 0
        sleep 0.05
    done
    fail "$session never showed a line matching $pattern"
}

# Waits until the screen of SESSION no longer shows TEXT.
wait_gone() {
    local session=$1 text=$2
    for _ in $(seq 200); do
        screen "$session" | grep -qF -- "$text" || return 0
        sleep 0.05
    done
    fail "$session still shows \"$text\""
}

# A shell in a new session of 80 x 24; it runs zelkor and says how it ended. The sanitizers'
# options of a sanitized build are passed on.
start_shell() {
    local session=$1
    tm new-session -d -s "$session" -x 80 -y 24 \
        "env -i PATH=/usr/bin:/bin HOME=$work TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' HISTFILE= \
         XDG_RUNTIME_DIR=$work/run LSAN_OPTIONS='${LSAN_OPTIONS:-}' bash --norc --noprofile -i"
    wait_for "$session" '$'
    tm send-keys -t "$session" 'ulimit -c 0; clear' Enter
}

# Runs zelkor in a subshell, so that the message comes when it ends, also after Ctrl+Z and fg;
# the screen is cleared first, so that it shows only this run's ending.
run_zelkor() {
    local session=$1
    tm send-keys -t "$session" "clear; ( '$zelkor' --tui; echo \"ended with \$?\" )" Enter
}

# The zelkor process below the shell of SESSION (its child, or its child's).
zelkor_pid() {
    local shell
    shell=$(tm display -p -t "$1" '#{pane_pid}')
    cat /proc/[0-9]*/stat 2>/dev/null | awk -v shell="$shell" '
        { parent[$1] = $4; name[$1] = $2 }
        END { for (p in name) if (name[p] == "(zelkor)" && (parent[p] == shell ||
                                                            parent[parent[p]] == shell)) print p }'
}

# The shell has its terminal back: normal screen, cursor shown, no mouse reports, typed text
# echoed and a command run.
checks=0
expect_terminal_back() {
    local session=$1
    [ "$(tm display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
    [ "$(tm display -p -t "$session" '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden"
    [ "$(tm display -p -t "$session" '#{mouse_any_flag}')" = 0 ] || fail "mouse reports still on"
    checks=$((checks + 1))
    tm send-keys -t "$session" "echo back-$checks | tr a-z A-Z" Enter
    wait_for "$session" "$ echo back-$checks | tr a-z A-Z" # echoed as typed
    wait_for "$session" "BACK-$checks"                     # and run
}

# Clicks the cell at COLUMN, LINE (from 0) as an xterm mouse press and release.
click() {
    local session=$1 column=$2 line=$3
    local x y
    x=$(printf "\\$(printf '%03o' $((column + 33)))")
    y=$(printf "\\$(printf '%03o' $((line + 33)))")
    tm send-keys -t "$session" -l $'\e[M '"$x$y"$'\e[M#'"$x$y"
}

# The column of the first TEXT on LINE of the screen, in characters.
column_of() {
    local session=$1 line=$2 text=$3
    local shown
    shown=$(screen "$session" | sed -n "$((line + 1))p")
    local before=${shown%%"$text"*}
    echo "${#before}"
}

# --- A calculator, used with keys and the mouse ------------------------------------------------

start_shell a
run_zelkor a
wait_for a "Ohm's Law Calculator"
wait_for a "F2 Select"
screen a | head -1 | grep -q "^ Zelkor" || fail "the title bar does not show the catalogue's title"

# Idle: blocked in poll(), no CPU time (a busy loop would take about 100 ticks a second).
pid=$(zelkor_pid a)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
before=$(ticks "$pid")
sleep 1
after=$(ticks "$pid")
[ $((after - before)) -le 5 ] || fail "idle, the program used $((after - before)) ticks in a second"

# The catalogue's keys: End, Home, Page Down, a letter, and the wheel (down: the next row).
tm send-keys -t a End
wait_for a "▸ Inductance Calculator"
tm send-keys -t a Home
wait_for a "▸ Ohm's Law Calculator"
tm send-keys -t a NPage
wait_for_match a "▸ [A-Z]"
screen a | grep -q "▸ Ohm's Law Calculator" && fail "Page Down did not move the selection"
tm send-keys -t a c
wait_for a "▸ C Energy Storage"
line=$(screen a | grep -n "▸ C Energy Storage" | cut -d: -f1)
wheel() { # DIRECTION (0 up, 1 down) at COLUMN, LINE (from 0), as an xterm reports it
    local x y
    x=$(printf "\\$(printf '%03o' $(($2 + 33)))")
    y=$(printf "\\$(printf '%03o' $(($3 + 33)))")
    tm send-keys -t a -l $'\e[M'"$(printf "\\$(printf '%03o' $((96 + $1)))")$x$y"
}
wheel 1 10 $((line - 1))
wait_for a "▸ Star - Delta"
wheel 0 10 $((line - 1))
wheel 0 10 $((line - 1))
wait_for a "▸ L Energy Storage"
tm send-keys -t a Home

# Row 3 is "HorsePower".
tm send-keys -t a Down Down Down
wait_for a "▸ HorsePower"
tm send-keys -t a Enter
wait_for a "Horse Power Calculator"
wait_for a "F2 Menu"
wait_for a "‹ DC"

# Focus starts on the mode list; the fields follow it in the tab order, each before its units.
tm send-keys -t a Tab 230 Tab Tab 10 Tab Tab 0 . 9
wait_for a "[2.774799"

# A letter the number-only field refuses rings the terminal's bell and changes nothing.
[ "$(tm display -p -t a '#{window_bell_flag}')" = 0 ] || fail "a bell before any refused key"
tm send-keys -t a x
for _ in $(seq 200); do
    [ "$(tm display -p -t a '#{window_bell_flag}')" = 1 ] && break
    sleep 0.05
done
[ "$(tm display -p -t a '#{window_bell_flag}')" = 1 ] || fail "no bell for a refused key"
wait_for a "[2.774799"

# Esc is the Back key: it deletes the 9 before the caret.
tm send-keys -t a Escape
wait_for a "[0.000000"
tm send-keys -t a 9
wait_for a "[2.774799"

# The menu opens over the form; Esc closes it; Down and Enter take "BackSpace".
tm send-keys -t a F2
wait_for a "│ Decimal Point │"
tm send-keys -t a Escape
wait_gone a "Decimal Point"
tm send-keys -t a F2
wait_for a "│ BackSpace"
tm send-keys -t a Enter
wait_for a "[0.000000"
tm send-keys -t a 9
wait_for a "[2.774799"

# A click on the mode list's right arrow steps it to "Single Phase"; the power factor now counts
# (empty: 0).
line=$(screen a | grep -n "‹ DC" | cut -d: -f1)
column=$(column_of a $((line - 1)) "›")
click a "$column" $((line - 1))
wait_for a "‹ Single Phase"
wait_for a "[0.000000"

# A click in the voltage field puts the caret there: typing inserts before the "3".
line=$(screen a | grep -n "\[230" | cut -d: -f1)
column=$(column_of a $((line - 1)) "[230")
click a $((column + 2)) $((line - 1))
tm send-keys -t a 1
wait_for a "[2130"

# F1 closes the calculator, then the catalogue: the program ends with 0.
tm send-keys -t a F1
wait_for a "▸ HorsePower"
tm send-keys -t a F1
wait_for a "ended with 0"
expect_terminal_back a

# --- A second start in a terminal runs its own copy, beside the first ---------------------------

run_zelkor a
wait_for a "Ohm's Law Calculator"
start_shell b
run_zelkor b
wait_for b "Ohm's Law Calculator"
[ "$(tm display -p -t b '#{alternate_on}')" = 1 ] || fail "the second start did not take its terminal"
tm send-keys -t b F1
wait_for b "ended with 0"
expect_terminal_back b
screen b | grep -q "zelkor:" && fail "the second start said something: $(screen b | grep zelkor:)"
wait_for a "Ohm's Law Calculator"

# --- A large terminal: the form at a readable width in the middle; a narrow one keeps a hint -----

tm send-keys -t a Down Down Down Down Enter
wait_for a "Horse Power Calculator"
tm resize-window -t a -x 200 -y 60
wait_for_match a "^ {60,}.*‹ DC"
widest=$(screen a | grep -o '\[[^]]*\]' | awk '{ print length }' | sort -n | tail -1)
[ "$widest" -le 32 ] || fail "a field $widest cells wide in a 200-column terminal"
first=$(screen a | grep -n "‹ DC" | cut -d: -f1)
[ "$first" -ge 10 ] || fail "the form starts on line $first of 60, not in the middle"
tm resize-window -t a -x 40 -y 24
wait_for a "Tab next  Esc back"
tm send-keys -t a F1
wait_for a "↑↓ Enter Select"
tm resize-window -t a -x 80 -y 24

# --- Too small a terminal, then large enough again ------------------------------------------------

tm resize-window -t a -x 30 -y 10
wait_for a "Please make the terminal"
tm resize-window -t a -x 80 -y 24
wait_for a "Ohm's Law Calculator"

# --- Ctrl+Z stops it with the terminal given back; fg continues it --------------------------------

tm send-keys -t a C-z
wait_for a "Stopped"
expect_terminal_back a
tm send-keys -t a fg Enter
wait_for a "Ohm's Law Calculator"
[ "$(tm display -p -t a '#{alternate_on}')" = 1 ] || fail "continued, but not on its screen"

# --- Ending from outside: SIGTERM, Ctrl+C, a crash ---------------------------------------------

kill -TERM "$(zelkor_pid a)"
wait_for a "ended with 143"
expect_terminal_back a

run_zelkor a
wait_for a "Ohm's Law Calculator"
tm send-keys -t a C-c
wait_for a "ended with 130"
expect_terminal_back a

run_zelkor a
wait_for a "Ohm's Law Calculator"
kill -SEGV "$(zelkor_pid a)"
wait_for_match a "^ended with (139|1)$" # 1: AddressSanitizer's report, in a sanitized build
expect_terminal_back a

# Every other signal whose default ends the program gives the terminal back too, then ends it by
# that signal: those that dump core (QUIT) from the handler, the others (USR1, ALRM, a real-time
# signal) once the program has stopped cleanly.
for signal in QUIT USR1 ALRM PIPE RTMIN+3; do
    run_zelkor a
    wait_for a "Ohm's Law Calculator"
    kill -s "$signal" "$(zelkor_pid a)"
    wait_for a "ended with $((128 + $(kill -l "$signal")))"
    expect_terminal_back a
done

# --- A stop while a call never returns: ncurses is a pipe that nobody writes --------------------
# The program waits in open(2) for a writer; SIGTERM, SIGHUP and SIGINT must still end it, at once.

mkdir "$work/stall"
mkfifo "$work/stall/libncursesw.so.6"
for signal in TERM HUP INT; do
    tm send-keys -t a "clear; ( LD_LIBRARY_PATH='$work/stall' '$zelkor' --tui; echo \"ended with \$?\" )" Enter
    held=""
    for _ in $(seq 200); do
        pid=$(zelkor_pid a)
        [ -n "$pid" ] && [ "$(cat "/proc/$pid/wchan" 2>/dev/null)" = wait_for_partner ] && held=$pid && break
        sleep 0.05
    done
    [ -n "$held" ] || fail "zelkor never waited for its library"
    kill -s "$signal" "$held"
    wait_for a "ended with $((128 + $(kill -l "$signal")))"
    expect_terminal_back a
done

# --- A terminal that cannot place the cursor is refused, as an unknown one is -------------------

for type in dumb no-such-terminal; do
    tm send-keys -t a "clear; ( TERM=$type '$zelkor' --tui; echo \"ended with \$?\" )" Enter
    wait_for a "zelkor: cannot use this terminal (TERM=$type)"
    wait_for a "ended with 2"
    expect_terminal_back a
done

echo "passed"
