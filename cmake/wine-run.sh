#!/bin/sh
# Runs a program built for Windows under Wine, in a Wine prefix of the build's own, made on first
# use under a lock so that tests started side by side wait for it. The MinGW runtime's DLLs are
# on Wine's search path, Wine's own messages are off (unless WINEDEBUG says otherwise), and
# names pass in UTF-8.
#   wine-run.sh PREFIX DLL_FOLDERS PROGRAM [ARGUMENTS...]      (DLL_FOLDERS separated by ':')
set -eu
prefix=$1
dll_folders=$2
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=${WINEDEBUG:--all} LC_ALL=C.UTF-8
# No prompt to install Wine's .NET or browser engine: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINEPATH=$(printf '%s' "$dll_folders" | tr ':' ';')
export WINEPATH
if [ ! -e "$prefix.ready" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -e "$prefix.ready" ]; then
            wineboot --init >/dev/null 2>&1
            touch "$prefix.ready"
        fi
    ) 9>"$prefix.lock"
fi
exec wine "$@"
