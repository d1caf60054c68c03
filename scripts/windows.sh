#!/usr/bin/env bash
# Ombrel for Windows, built, checked under Wine and packed, on Debian 12:
#  1. cross-builds Qt 6.4.2 (qtbase) from Debian's own source package with MinGW-w64, once, into
#     a cache folder outside the repository (about half an hour on two cores);
#  2. builds ombrel.exe, the window mode of ombrel-scenario.exe and the window tests against it
#     (the windows-window preset);
#  3. runs every test of that build under Wine, on a private Xvfb display with Qt's windows
#     platform: the window tests, and every scenario script through the real window, compared
#     byte for byte with the runner built for this machine;
#  4. starts the real ombrel.exe under Wine and saves its window as docs/windows.png;
#  5. packs the zip and the installer, checks that the zip holds exactly the DLLs the program
#     loads, and runs the installer's round trip: a silent install, the installed program starts
#     and finds its data, a silent uninstall leaves no file behind;
#  6. times the start-up under Wine against an empty Qt window built the same way.
#
#     scripts/windows.sh [--skip-startup]
#
# The cache folder is $OMBREL_CACHE, by default ~/.cache/ombrel. The cached Qt is built again
# when Debian's qt6-base source has a new version (a security update). Installing packages and
# adding Debian's source archive to apt's sources need root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

measure_startup=1
[ "${1:-}" = --skip-startup ] && measure_startup=0

say() { echo "== $*" >&2; }
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

scripts/install-deps.sh
scripts/install-deps.sh nsis icoutils x11-utils x11-apps netpbm xvfb zip unzip dpkg-dev

cache=${OMBREL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ombrel}
windows=$cache/windows
qt=$windows/qt-6.4.2
mkdir -p "$windows"

# ---------------------------------------------------------------------------------------------
# 1. Qt for Windows, from Debian's source of the same Qt the Linux build uses.
add_source_archive() {
    apt-get source --print-uris qt6-base >/dev/null 2>&1 && return 0
    say "adding Debian's source archive to apt's sources"
    local list=/etc/apt/sources.list.d/ombrel-deb-src.sources
    sed -n 's/^Types: deb$/Types: deb-src/p; /^Types:/!p' /etc/apt/sources.list.d/debian.sources |
        "${as_root[@]}" tee "$list" >/dev/null
    "${as_root[@]}" apt-get update -qq
}
# The Debian version of the qt6-base source that apt fetches now.
debian_qt_source() {
    apt-get source --print-uris qt6-base 2>/dev/null |
        awk '$2 ~ /^qt6-base_.*\.dsc$/ { sub(/^qt6-base_/, "", $2); sub(/\.dsc$/, "", $2); print $2 }'
}
# build_qt VERSION: builds that version of Debian's qt6-base source into $qt.
build_qt() {
    local version=$1 src=$windows/src build=$windows/qt-build
    rm -rf "$src" "$build" "$qt"
    mkdir -p "$src" "$build"
    say "fetching Debian's qt6-base source $version"
    (cd "$src" && apt-get source -qq --download-only "qt6-base=$version" >/dev/null 2>&1)
    local dsc
    dsc=$(ls "$src"/qt6-base_*.dsc)
    # apt checked the files against Debian's signed lists; dpkg-source's own notes go to a log.
    (cd "$src" && dpkg-source -x "$dsc" qtbase >"$src/extract.log" 2>&1) ||
        { cat "$src/extract.log" >&2; exit 1; }
    cp cmake/mingw-w64-x86_64.cmake "$windows/toolchain.cmake"

    say "configuring qtbase for MinGW-w64 (only what Ombrel uses)"
    # Debian's source drops the Wintab header, so tablet events are off; the rest is left out to
    # keep the build short: no OpenGL, D-Bus, SQL, network, printing, XML or concurrency.
    (cd "$build" && "$src/qtbase/configure" -prefix "$qt" -release -shared \
        -nomake examples -nomake tests \
        -qt-zlib -qt-pcre -qt-freetype -qt-harfbuzz -qt-libpng -no-libjpeg -no-icu \
        -no-opengl -no-dbus -no-feature-sql -no-feature-network -no-feature-tabletevent \
        -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-vulkan \
        -qt-host-path /usr -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$windows/toolchain.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$build/configure.log" 2>&1 ||
        { tail -40 "$build/configure.log" >&2; exit 1; }
    say "building qtbase (about half an hour on two cores; log in $build/build.log)"
    local started=$SECONDS
    ninja -C "$build" >"$build/build.log" 2>&1 || { tail -40 "$build/build.log" >&2; exit 1; }
    ninja -C "$build" install >"$build/install.log" 2>&1
    echo "$((SECONDS - started))" >"$qt/build-seconds"
    # What the packages' Qt-LICENSE.txt names: the source this Qt was built from.
    echo "$version" >"$windows/qt-source-version"
    touch "$qt/.complete"
}
add_source_archive
wanted=$(debian_qt_source)
[ -n "$wanted" ] || { echo "windows.sh: apt offers no qt6-base source to build Qt from" >&2; exit 1; }
built=$(cat "$windows/qt-source-version" 2>/dev/null || true)
if [ -e "$qt/.complete" ] && [ "$built" != "$wanted" ]; then
    say "Debian's qt6-base source is now $wanted, the cached Qt was built from ${built:-another}:" \
        "building it again"
    rm -f "$qt/.complete"
fi
[ -e "$qt/.complete" ] || build_qt "$wanted"
say "Qt for Windows: $qt (Debian source $(cat "$windows/qt-source-version"))"
export OMBREL_WINDOWS_QT=$qt

# ---------------------------------------------------------------------------------------------
# 2. Ombrel for Windows with its window.
build=$source/build/windows-window
say "building Ombrel for Windows (windows-window preset)"
started=$SECONDS
cmake --preset windows-window \
    -DOMBREL_QT_SOURCE_VERSION="$(cat "$windows/qt-source-version")" >/dev/null
cmake --build --preset windows-window
build_seconds=$((SECONDS - started))
run=$build/wine/run  # the build's own Wine prefix, with the MinGW and Qt DLLs on its path
prefix=$build/wine/prefix

# ---------------------------------------------------------------------------------------------
# A private X display for Wine's windows, and a prefix made before anything runs in it.
work=$(mktemp -d)
source scripts/private-display.sh
# Ends every program in the build's Wine prefix.
stop_wine() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    sleep 1
}
# Starts one Wine server that stays, in a prefix made first (the server needs its folder):
# programs started side by side while it starts can hang, and the start-up figures are those of
# a desktop in use, not of Wine's own start.
#
# And Wine's desktop, kept for the whole run. Wine starts its desktop process on demand, from
# the first program that needs it, with that program's environment and output, and ends it a
# second after the last program on the desktop ends. In a new prefix nothing kept it between
# tests, so tests started it: it held the test's output open, and CTest waited for the test
# long after its program had ended; and one started by a --help test, which runs without
# DISPLAY, had no display, so that no window became active while it lasted. Here the desktop
# is started on the private display, with no output, by a program that then stays on it until
# its standard input, a FIFO, ends.
start_wine() {
    stop_wine
    mkdir -p "$prefix"
    WINEPREFIX=$prefix wineserver -p
    "$run" cmd /c exit
    rm -f "$work/desktop" "$work/desktop.log"
    mkfifo "$work/desktop"
    "$run" cmd /c "rundll32.exe user32.dll,GetDesktopWindow & echo ready & pause" \
        <"$work/desktop" >"$work/desktop.log" 2>&1 &
    exec 9>"$work/desktop"
    for _ in $(seq 300); do
        grep -q ready "$work/desktop.log" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "windows.sh: Wine's desktop did not start" >&2
    cat "$work/desktop.log" >&2
    exit 1
}
cleanup() {
    stop_wine
    stop_private_display
    rm -rf "$work"
}
trap cleanup EXIT
start_private_display "$work" 1280x1024x24
start_wine

# ---------------------------------------------------------------------------------------------
# 3. Every test of the Windows build, the window's included, under Wine.
say "testing under Wine (log in $build/ctest.log)"
ctest --preset windows-window -j2 >"$build/ctest.log" 2>&1 || { cat "$build/ctest.log" >&2; exit 1; }
tail -n 3 "$build/ctest.log" >&2

# ---------------------------------------------------------------------------------------------
# window_of TITLE: the id of the top-level X window with that title, once it is shown.
window_of() {
    local id
    for _ in $(seq 300); do
        id=$(xwininfo -root -tree 2>/dev/null | awk -v title="\"$1\":" '$2 == title { print $1; exit }')
        if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# check_starts FOLDER: ombrel.exe in FOLDER starts under Wine from another folder and keeps its
# window open: the 496 x 469 window, not the start-up error's message box of the same title.
check_starts() {
    local folder=$1 pid id size
    (cd "$work" && exec "$run" "$folder/ombrel.exe" >"$work/start.out" 2>&1) &
    pid=$!
    id=$(window_of Ombrel) || { echo "ombrel.exe in $folder showed no window" >&2; exit 1; }
    sleep 1
    size=$(xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    if [ "$size" != 496x469 ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "ombrel.exe in $folder did not keep its window open (a window of $size):" >&2
        cat "$work/start.out" >&2
        exit 1
    fi
    stop_wine
    echo "ombrel.exe in $folder started, found its data and kept its window open" >&2
}

# ---------------------------------------------------------------------------------------------
# 4. The real window, as Windows draws it under Wine.
say "docs/windows.png"
(cd "$work" && exec "$run" "$build/src/app/ombrel.exe" >"$work/screenshot.out" 2>&1) &
pid=$!
id=$(window_of Ombrel) || { cat "$work/screenshot.out" >&2; exit 1; }
sleep 2
xwd -silent -id "$id" | xwdtopnm 2>/dev/null | pnmtopng >"$source/docs/windows.png"
stop_wine

# ---------------------------------------------------------------------------------------------
# 5. The packages.
say "packing the zip and the installer"
rm -f "$build"/ombrel-*-windows-x86_64.{zip,exe}
(cd "$build" && cpack >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
zip=$(ls "$build"/ombrel-*-windows-x86_64.zip)
installer=$(ls "$build"/ombrel-*-windows-x86_64.exe)

say "the zip"
unzip -q "$zip" -d "$work/zip"
unpacked=$(ls -d "$work"/zip/ombrel-*)
check_starts "$unpacked"
# Exactly the DLLs the program loads: the PE files Wine loads (not its own built-in DLLs) are
# the zip's, from the zip's folder, and each DLL in the zip is loaded.
(cd "$work" && exec env WINEDEBUG=+loaddll "$run" "$unpacked/ombrel.exe" >/dev/null 2>"$work/loaddll.log") &
window_of Ombrel >/dev/null || { echo "ombrel.exe from the zip showed no window" >&2; exit 1; }
sleep 2
stop_wine
folder=$(basename "$unpacked")
# (Wine's log doubles each backslash.)
loaded=$(grep -o 'Loaded L"[^"]*" at [0-9A-F]*: native' "$work/loaddll.log" |
    sed 's/^Loaded L"//; s/" at .*//; s/\\\\/\\/g' | grep -iv '\\ombrel\.exe$' | sed "s/.*\\\\$folder\\\\//; s/\\\\/\//g" | sort -u)
shipped=$(cd "$unpacked" && find . -iname '*.dll' | sed 's|^\./||' | sort -u)
if [ "$loaded" != "$shipped" ]; then
    echo "the zip's DLLs (<) differ from those the program loads (>):" >&2
    diff <(echo "$shipped") <(echo "$loaded") >&2 || true
    exit 1
fi
echo "the zip holds the $(echo "$shipped" | wc -l) DLLs the program loads, and no other" >&2

say "the installer: silent install, start, silent uninstall"
# The user's own programs folder, %LOCALAPPDATA%\Programs, in the prefix.
local_app_data=$("$run" cmd /c echo %LOCALAPPDATA% | tr -d '\r')
local_programs=$(WINEPREFIX=$prefix WINEDEBUG=-all winepath -u "$local_app_data")/Programs
before=$(cd "$prefix" && find . -path ./dosdevices -prune -o -type f -print | sort)
"$run" "$installer" /S
installed=$local_programs/Ombrel
[ -e "$installed/ombrel.exe" ] && [ -e "$installed/VRAL.dat" ] ||
    { echo "the installer put no ombrel.exe and VRAL.dat in $installed" >&2; exit 1; }
start_menu=$(WINEPREFIX=$prefix WINEDEBUG=-all winepath -u "$("$run" cmd /c echo %APPDATA% | tr -d '\r')")
ls "$start_menu/Microsoft/Windows/Start Menu/Programs/Ombrel.lnk" >/dev/null ||
    { echo "the installer made no Start-menu entry" >&2; exit 1; }
check_starts "$installed"
"$run" "$installed/Uninstall.exe" /S
# The uninstaller copies itself to a temporary folder and runs from there: wait for it.
WINEPREFIX=$prefix wineserver -w
after=$(cd "$prefix" && find . -path ./dosdevices -prune -o -type f -print | sort)
left=$(comm -13 <(echo "$before") <(echo "$after") | grep -iv '\.reg$\|/temp/\|/windows/' || true)
if [ -e "$installed" ] || [ -n "$left" ]; then
    echo "uninstalling left files behind:" >&2
    [ -e "$installed" ] && find "$installed" >&2
    echo "$left" >&2
    exit 1
fi
if "$run" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ombrel' >/dev/null 2>&1; then
    echo "uninstalling left the program's entry in the list of programs" >&2
    exit 1
fi
echo "installed, started and uninstalled without a trace" >&2

# ---------------------------------------------------------------------------------------------
# 6. Figures: build time, package sizes, start-up under Wine against an empty Qt window.
say "figures"
echo "Qt for Windows built in $(($(cat "$qt/build-seconds" 2>/dev/null || echo 0) / 60)) min" \
    "($(du -sh "$qt" | cut -f1) installed); Ombrel for Windows built in ${build_seconds} s" \
    "(incremental when run again)"
ls -l "$zip" "$installer" | awk '{ printf "%-40s %6.1f MB\n", $9, $5 / 1e6 }' | sed "s|$build/||"
if [ "$measure_startup" -eq 1 ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target ombrel-startup-probe >/dev/null
    probe=$source/build/default/bench/startup/ombrel-startup-probe
    empty=$build/bench/startup/ombrel-empty-window.exe
    : >"$work/empty.times"
    : >"$work/ombrel.times"
    start_wine
    for round in $(seq 0 11); do
        for name in empty ombrel; do
            program=$empty
            [ $name = ombrel ] && program=$unpacked/ombrel.exe
            (cd "$work" && "$probe" --timeout 60 "$run" "$program") >>"$work/$name.times" 2>/dev/null ||
                { echo "windows.sh: no start-up measurement of $name" >&2; exit 1; }
            sleep 0.5
        done
        # The first round warms Wine's caches; it is not counted.
        [ "$round" -eq 0 ] && : >"$work/empty.times" && : >"$work/ombrel.times"
    done
    median() { sort -n -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] / 1000 }'; }
    printf 'start-up under Wine, median of 11 (ms)   mapped  painted\n'
    printf '  empty Qt window                        %7.0f  %7.0f\n' \
        "$(median "$work/empty.times" 1)" "$(median "$work/empty.times" 2)"
    printf '  ombrel.exe, sample file                %7.0f  %7.0f\n' \
        "$(median "$work/ombrel.times" 1)" "$(median "$work/ombrel.times" 2)"
fi
