#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Ombrel needs, when any is missing.
# Given package names, installs those instead (scripts/fuzz.sh names its toolchain).
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
    cmake ninja-build g++          # the build
    qt6-base-dev qt6-qpa-plugins   # the window (Widgets, and the offscreen platform for tests)
    libgtest-dev                   # unit tests
    qt6-base-private-dev           # the accessibility test switches on Qt's accessibility
    libbenchmark-dev               # benchmarks (scripts/bench.sh)
    fonts-liberation2              # the window's font where "MS Sans Serif" is missing
    desktop-file-utils appstream groff-base  # checking the desktop entry, metainfo, manual pages
    dpkg-dev file lintian          # the Debian package: dependencies, and its check
    libxcb-damage0-dev xvfb        # the start-up benchmark (its probe, and its display)
    xdotool                        # real X clicks in the window tests that need a window system
    at-spi2-core python3-pyatspi dbus  # what a screen reader hears, read in a window test
    fonts-dejavu-core              # the font the window tests fall back to without Liberation
    g++-mingw-w64-x86-64-posix googletest  # the Windows build (windows preset) and its tests' library
    wine wine64                    # runs the Windows build's tests
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
