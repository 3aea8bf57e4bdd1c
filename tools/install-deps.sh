#!/usr/bin/env bash
# Installs the Debian packages Zelkor needs to build, test and run, when they are missing.
# Runs apt-get as root, or through sudo. With the argument "run": only what building and running
# the program needs (./run).
set -euo pipefail

packages=(
    cmake ninja-build g++ clang llvm
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libfreetype-dev libfontconfig-dev fonts-comic-neue fonts-dejavu-core
    libpng-dev libncurses-dev
    xvfb xdotool tmux locales
    libclang-rt-14-dev units
    libfmt-dev libfast-float-dev
    emscripten chromium chromium-driver python3-selenium
)
# make runs the everyday commands; a bare Debian (a container, debootstrap's minbase) lacks it.
packages+=(make)
# make package builds a .deb; the tests check it with dpkg-deb, lintian, hardening-check (in
# devscripts) and appstreamcli.
packages+=(dpkg-dev lintian appstream devscripts)

# ./run needs only what builds and starts the program (configuring finds the test libraries).
if [ "${1:-}" = run ]; then
    packages=(
        cmake ninja-build g++ clang llvm libgtest-dev libgmock-dev libbenchmark-dev
        libsdl2-dev libfreetype-dev libfontconfig-dev fonts-comic-neue fonts-dejavu-core
        libpng-dev libncurses-dev libfmt-dev libfast-float-dev
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "install-deps: installing packages needs root: run this as root, or install sudo" >&2
        exit 1
    fi
}

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

[ "${1:-}" = run ] && exit 0

# One test checks that reading and writing numbers ignores a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi
