#!/usr/bin/env bash
# Tries Zelkor on a bare Debian 12, as a newcomer or a user would find it: a throw-away root made
# by debootstrap's minbase variant (no compiler, no make), entered with chroot. Needs root, the
# debootstrap package and the network to Debian's archive; takes minutes, so no test runs it.
#
#   tools/try-on-bare-debian.sh package DEB   apt-get install ./DEB, then run a script with the
#                                             installed zelkor and open its man page
#   tools/try-on-bare-debian.sh commands      copy this tree in, then the README's two commands:
#                                             ./run (no display, no terminal), then ./test
#
# ZK_BARE_ROOT names the root's folder (default: a new folder under /tmp); it is removed at the end
# unless ZK_KEEP_ROOT=1. JOBS limits the build's parallel jobs.
set -euo pipefail

usage() {
    echo "usage: tools/try-on-bare-debian.sh package DEB | commands" >&2
    exit 2
}
[ $# -ge 1 ] || usage
mode=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "try-on-bare-debian: run this as root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "try-on-bare-debian: needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }

case $mode in
package)
    [ $# -eq 2 ] || usage
    [ -f "$2" ] || { echo "try-on-bare-debian: no package $2 (make package builds it)" >&2; exit 2; }
    deb=$(realpath "$2")
    ;;
commands) [ $# -eq 1 ] || usage ;;
*) usage ;;
esac

root=${ZK_BARE_ROOT:-$(mktemp -d /tmp/zelkor-bare.XXXXXX)}
# The root is removed at the end: it must be a new or empty folder, never one that holds anything.
if [ -e "$root" ] && [ -n "$(ls -A "$root")" ]; then
    echo "try-on-bare-debian: $root is not empty; name a new folder in ZK_BARE_ROOT" >&2
    exit 2
fi
mounted=()
cleanup() {
    local unmounted=1
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || unmounted=0; done
    if [ "$unmounted" = 0 ]; then
        echo "try-on-bare-debian: left $root in place: a mount in it is busy" >&2
    elif [ "${ZK_KEEP_ROOT:-0}" != 1 ]; then
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT

seconds_since() { echo $(($(date +%s) - $1)); }

echo "== debootstrap --variant=minbase bookworm $root"
start=$(date +%s)
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
echo "   $(seconds_since "$start") s"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
    mounted+=("$root/$fs")
done

# Runs a command inside the root, with no display and no terminal.
in_root() {
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 ${JOBS:+JOBS=$JOBS} \
        chroot "$root" /bin/bash -c "$1" </dev/null
}

case $mode in
package)
    cp "$deb" "$root/tmp/"
    cp "$source_dir/examples/tour.script" "$root/tmp/tour.script"
    start=$(date +%s)
    echo "== apt-get install ./$(basename "$deb")"
    in_root "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./tmp/$(basename "$deb") >/tmp/apt.log 2>&1 || { tail -20 /tmp/apt.log; exit 1; }"
    echo "   $(seconds_since "$start") s"
    echo "== zelkor --version; zelkor --script tour.script; a screenshot (the fonts, libpng)"
    in_root "zelkor --version && zelkor --script /tmp/tour.script"
    in_root "echo 'screenshot /tmp/catalogue.png' | zelkor --script - && test -s /tmp/catalogue.png"
    echo "== the man page, the desktop entry, the metainfo"
    in_root "test -s /usr/share/man/man1/zelkor.1.gz && test -s /usr/share/applications/zelkor.desktop && ls /usr/share/metainfo/"
    echo "== no display and no terminal: zelkor says what it needs"
    in_root "zelkor; test \$? -eq 2"
    ;;
commands)
    mkdir -p "$root/root/zelkor"
    tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$root/root/zelkor" -xf -
    start=$(date +%s)
    echo "== ./run (no display, no terminal: it must say what it needs and exit 2)"
    set +e
    in_root "cd /root/zelkor && ./run" >"$root.run.log" 2>&1
    code=$?
    set -e
    tail -3 "$root.run.log"
    echo "   exit code $code, $(seconds_since "$start") s from the bare machine's first command"
    [ "$code" -eq 2 ] && grep -q -- "--script FILE" "$root.run.log" || exit 1
    echo "== ./test"
    in_root "cd /root/zelkor && ./test" >"$root.test.log" 2>&1 || { tail -40 "$root.test.log"; exit 1; }
    grep -E "tests passed|tests failed" "$root.test.log"
    echo "   $(seconds_since "$start") s from the bare machine's first command"
    rm -f "$root.run.log" "$root.test.log"
    ;;
esac
echo "== done"
