#!/usr/bin/env bash
# installed-program-starts.sh CMAKE BUILD_DIR WORK_DIR CHECK_SCRIPT: installs the build into a
# temporary DESTDIR, moves the installed tree elsewhere (the command is a relative symlink, so
# the tree must work wherever it lies), and checks that bin/ombrel starts there and finds
# VRAL.dat beside its resolved executable.
set -euo pipefail

cmake=$1 build=$2 work=$3 check=$4
rm -rf "$work"
DESTDIR="$work/destdir" "$cmake" --install "$build" --prefix /opt/ombrel >/dev/null
mv "$work/destdir/opt/ombrel" "$work/moved"

[ -L "$work/moved/bin/ombrel" ] || { echo "bin/ombrel is not a symlink" >&2; exit 1; }
[ -e "$work/moved/bin/VRAL.dat" ] && { echo "VRAL.dat must not lie in bin" >&2; exit 1; }
"$check" "$work/moved/bin/ombrel"
rm -rf "$work"
