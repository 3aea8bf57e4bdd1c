#!/usr/bin/env bash
# Builds and checks the Debian package (tests/package/CMakeLists.txt runs each step as a test).
#   check-deb.sh build DIR CPACK_CONFIG   run CPack, leaving exactly one zelkor_*.deb in DIR
#   check-deb.sh files DIR EXPECTED_DIR   the package holds exactly the files of files.txt
#   check-deb.sh depends DIR EXPECTED_DIR its Depends name every package of depends.txt, and none
#                                         twice
#   check-deb.sh lintian DIR LEVEL        lintian finds no error (LEVEL error), or nothing at all,
#                                         pedantic tags included (LEVEL pedantic)
#   check-deb.sh hardening DIR            hardening-check finds every hardening feature in the
#                                         package's program
#   check-deb.sh metainfo FILE            appstreamcli validates FILE (skipped, 77, without it)
set -euo pipefail
step=$1
target=$2

the_deb() {
    local debs=("$target"/zelkor_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single zelkor_*.deb in $target" >&2; exit 1; }
    echo "${debs[0]}"
}

case $step in
build)
    rm -rf "$target"
    cpack --config "$3" -G DEB -B "$target" >"$target.log" 2>&1 || { cat "$target.log"; exit 1; }
    deb=$(the_deb)
    version=$(dpkg-deb -f "$deb" Version)
    arch=$(dpkg-deb -f "$deb" Architecture)
    [ "$(basename "$deb")" = "zelkor_${version}_${arch}.deb" ] ||
        { echo "unexpected name $(basename "$deb")" >&2; exit 1; }
    echo "built $(basename "$deb")"
    ;;
files)
    # Regular files only: the folders that hold them follow from them.
    dpkg-deb -c "$(the_deb)" | awk '$1 !~ /^d/ { print $6 }' | sort >"$target.files"
    diff -u <(sort "$3/files.txt") "$target.files"
    ;;
depends)
    depends=$(dpkg-deb -f "$(the_deb)" Depends)
    echo "Depends: $depends"
    # The names alone: "libc6 (>= 2.34), fonts-comic-neue" gives libc6 and fonts-comic-neue.
    names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
    missing=0
    while read -r package; do
        grep -Fxq "$package" <<<"$names" || { echo "missing: $package" >&2; missing=1; }
    done <"$3/depends.txt"
    twice=$(sort <<<"$names" | uniq -d)
    [ -z "$twice" ] || { echo "named twice: $twice" >&2; missing=1; }
    exit $missing
    ;;
lintian)
    command -v lintian >/dev/null || { echo "lintian is missing: run tools/install-deps.sh" >&2; exit 1; }
    if [ "$3" = pedantic ]; then
        lintian --pedantic --display-level ">=pedantic" --fail-on error,warning,info,pedantic \
            "$(the_deb)"
    else
        lintian --fail-on error --display-level ">=warning" "$(the_deb)"
    fi
    ;;
hardening)
    command -v hardening-check >/dev/null ||
        { echo "hardening-check is missing (devscripts): run tools/install-deps.sh" >&2; exit 1; }
    unpacked=$(mktemp -d)
    trap 'rm -rf "$unpacked"' EXIT
    dpkg-deb -x "$(the_deb)" "$unpacked"
    # Control-flow protection (-fcf-protection) is not among Debian 12's hardening flags.
    hardening-check --nocfprotection "$unpacked/usr/bin/zelkor"
    ;;
metainfo)
    command -v appstreamcli >/dev/null || { echo "appstreamcli is not installed" >&2; exit 77; }
    appstreamcli validate --no-net "$target"
    ;;
*)
    echo "check-deb.sh: unknown step $step" >&2
    exit 2
    ;;
esac
