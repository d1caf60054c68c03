#!/usr/bin/env bash
# Installs what is missing, builds and runs every test in the default and asan presets and, for
# Windows, in the windows preset under Wine, then builds and checks the packages
# (scripts/package.sh: installs and purges the .deb, through sudo when not run as root).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
for preset in default asan windows; do
    echo "== $preset" >&2
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j2
done

echo "== package" >&2
scripts/package.sh
