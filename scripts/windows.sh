#!/usr/bin/env bash
# Ombrel for Windows, built, checked under Wine and packed, on Debian 12:
#  1. cross-builds Qt 6.4.2 (qtbase) from Debian's own source package with MinGW-w64, once, into
#     a cache folder outside the repository (about half an hour on two cores);
#  2. builds ombrel.exe, the window mode of ombrel-scenario.exe and the window tests against it
#     (the windows-window preset);
#  3. runs every test of that build under Wine, on a private Xvfb display with Qt's windows
#     platform: the window tests, and every scenario script through the real window, compared
#     byte for byte with the runner built for this machine;
#  4. starts the real ombrel.exe under Wine and saves its window as docs/windows.png, and its
#     finish plan's window, opened and driven by keys, as docs/plan/windows-keys-end-left-left.png;
#     checks that the plan window fits at other scales and saves it there as docs/plan/windows-*;
#  5. packs the zip and the installer, checks that the zip holds exactly the DLLs the program
#     loads, and runs the installer's round trips (the table below): installing, installing
#     again over a list of games the user changed, upgrading with and without a record of the
#     list, uninstalling, what the installer and the uninstaller refuse (a running program, a
#     read-only or denied file, a second folder, a folder of other files), and how they fail (a
#     file that cannot be written or removed), each followed by what is on disk and in the
#     uninstall entry;
#  6. times the start-up under Wine against an empty Qt window built the same way;
#  7. says how long each step took.
#
#     scripts/windows.sh [--skip-startup] [--installer-only]
#
# --installer-only builds what the packages need and runs step 5 alone, for work on the
# installer: no tests under Wine, no pictures, no start-up times.
#
# The cache folder is $OMBREL_CACHE, by default ~/.cache/ombrel. The cached Qt is built again
# when Debian's qt6-base source has a new version (a security update). Installing packages and
# adding Debian's source archive to apt's sources need root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

measure_startup=1
installer_only=0
for option in "$@"; do
    case $option in
        --skip-startup) measure_startup=0 ;;
        --installer-only) installer_only=1 measure_startup=0 ;;
        *) echo "Usage: scripts/windows.sh [--skip-startup] [--installer-only]" >&2; exit 2 ;;
    esac
done

say() { echo "== $*" >&2; }
# step NAME: the next step, whose time the summary at the end gives.
step_names=()
step_seconds=()
step() {
    step_names+=("$1")
    step_seconds+=("$SECONDS")
    say "$1"
}
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

step "packages"
scripts/install-deps.sh
scripts/install-deps.sh nsis icoutils x11-utils x11-apps netpbm xvfb xdotool zip unzip dpkg-dev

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
step "Qt for Windows"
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
step "Ombrel for Windows (windows-window preset)"
cmake --preset windows-window \
    -DOMBREL_QT_SOURCE_VERSION="$(cat "$windows/qt-source-version")" >/dev/null
cmake --build --preset windows-window
run=$build/wine/run  # the build's own Wine prefix, with the MinGW and Qt DLLs on its path
prefix=$build/wine/prefix
windows_path() { WINEPREFIX=$prefix WINEDEBUG=-all winepath -w "$1"; }
unix_path() { WINEPREFIX=$prefix WINEDEBUG=-all winepath -u "$1"; }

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
#
# start_wine [COMMAND...]: the server is started through COMMAND, when one is given.
start_wine() {
    stop_wine
    mkdir -p "$prefix"
    WINEPREFIX=$prefix "$@" wineserver -p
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
# The settings that the plan's runs at other scales put into the prefix's registry: Qt's scale
# variables in the user's environment and Windows' DPI setting. They are taken back however the
# script ends (an error, Ctrl+C, a kill), and at its start after a run that was killed outright,
# so that no run starts scaled.
scaled_settings=(
    'HKCU\Environment|QT_SCALE_FACTOR'
    'HKCU\Environment|QT_ENABLE_HIGHDPI_SCALING'
    'HKCU\Control Panel\Desktop|LogPixels'
)
settings_changed=
take_back_settings() {
    local setting
    for setting in "${scaled_settings[@]}"; do
        "$run" reg delete "${setting%%|*}" /v "${setting#*|}" /f >/dev/null 2>&1 || true
    done
}
cleanup() {
    [ -z "$settings_changed" ] || take_back_settings
    stop_wine
    stop_private_display
    rm -rf "$work"
}
trap cleanup EXIT
start_private_display "$work" 3840x2160x24
take_back_settings
start_wine

# ---------------------------------------------------------------------------------------------
# save_window ID FILE: the X window's picture as a PNG.
save_window() { xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"$2"; }

# window_of TITLE: the id of the top-level X window with that title, once it is shown.
window_of() {
    local id
    for _ in $(seq 300); do
        id=$(xwininfo -root -tree 2>/dev/null | awk -v title="\"$1\": " 'index($0, title) { print $1; exit }')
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
# 3. Every test of the Windows build, the window's included, under Wine.
tests_under_wine() {
    step "tests under Wine"
    say "(log in $build/ctest.log)"
    # The monkey test's bound for one action, under Wine: there its native file dialog (Ctrl+S)
    # takes three seconds to open, and closing the plan window right after F2 opened it two in
    # the test program (not in ombrel-monkey.exe with the same actions, nor on Linux).
    OMBREL_MONKEY_SLOW_MS=5000 \
        ctest --preset windows-window -j2 >"$build/ctest.log" 2>&1 ||
        { cat "$build/ctest.log" >&2; exit 1; }
    grep -E "tests passed|Total Test time" "$build/ctest.log" >&2
}

# ---------------------------------------------------------------------------------------------
# 4. The real window, as Windows draws it under Wine.
window_pictures() {
    step "docs/windows.png"
    (cd "$work" && exec "$run" "$build/src/app/ombrel.exe" >"$work/screenshot.out" 2>&1) &
    pid=$!
    id=$(window_of Ombrel) || { cat "$work/screenshot.out" >&2; exit 1; }
    sleep 2
    save_window "$id" "$source/docs/windows.png"

    # The finish plan's window, opened as a user opens it: the score typed, the growth override
    # clicked and typed, Enter, F2, then the chart's cursor keys.
    xdotool windowfocus "$id"
    sleep 0.5
    xdotool key Tab
    xdotool type --delay 100 3000
    xdotool mousemove --window "$id" 445 377 click 1
    sleep 0.3
    xdotool type --delay 100 0.02
    xdotool key --delay 500 Return F2
    plan=$(window_of "Ombrel Finish Plan") || { echo "F2 opened no plan window" >&2; exit 1; }
    sleep 1
    xdotool windowfocus "$plan"
    sleep 0.5
    xdotool key --delay 200 Right Right Right Prior Prior End Left Left
    sleep 1
    save_window "$plan" "$source/docs/plan/windows-keys-end-left-left.png"
    stop_wine
}

# plan_at NAME [VARIABLE=VALUE...]: the plan window's tests with those variables set. Wine
# hands a program no QT_ variable of the Unix environment, so they go into the user's
# environment in the prefix's registry, as a Windows user would set them, for that run alone.
plan_at() {
    local name=$1 setting status=0
    shift
    local shots=$work/plan-$name
    mkdir -p "$shots"
    for setting in "$@"; do
        settings_changed=1
        "$run" reg add 'HKCU\Environment' /v "${setting%%=*}" /d "${setting#*=}" /f >/dev/null
    done
    (cd "$work" && exec env OMBREL_PLAN_SCREENSHOTS="$(windows_path "$shots")" \
        "$run" "$build/tests/qt/qt_window_tests.exe" --gtest_filter='PlanWindowTest.*') \
        >"$work/plan-$name.log" 2>&1 || status=$?
    for setting in "$@"; do
        "$run" reg delete 'HKCU\Environment' /v "${setting%%=*}" /f >/dev/null
    done
    [ "$status" -eq 0 ] || { cat "$work/plan-$name.log" >&2; exit 1; }
    for shot in "$shots"/*.png; do
        cp "$shot" "$source/docs/plan/windows-$name-$(basename "$shot")"
    done
    echo "the plan window fits at $name under Wine" >&2
}

# The plan window's tests again at one and a half and twice the scale, and at 144 dots per
# inch (Windows' 150 %) with Qt's scaling off, so that the text grows and the boxes do not:
# every text the chart draws must lie whole inside it. Their pictures go to docs/plan/.
plan_at_other_scales() {
    step "the finish plan at other scales, docs/plan/windows-*.png"
    start_wine
    plan_at scale-1
    plan_at scale-1.5 QT_SCALE_FACTOR=1.5
    plan_at scale-2 QT_SCALE_FACTOR=2
    # Windows' DPI setting, which Wine reads when it starts.
    settings_changed=1
    "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
    start_wine
    plan_at dpi-144 QT_ENABLE_HIGHDPI_SCALING=0
    "$run" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null
    settings_changed=
    stop_wine
}

if [ "$installer_only" -eq 0 ]; then
    tests_under_wine
    window_pictures
    plan_at_other_scales
fi

# ---------------------------------------------------------------------------------------------
# 5. The packages.
step "the zip and the installer, packed; the zip's DLLs"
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

step "the installer's round trips"
# The user's own programs folder, %LOCALAPPDATA%\Programs, and the Start menu, in the prefix.
local_programs=$(unix_path "$("$run" cmd /c echo %LOCALAPPDATA% | tr -d '\r')")/Programs
installed=$local_programs/Ombrel
second=$local_programs/Second
start_menu=$(unix_path "$("$run" cmd /c echo %APPDATA% | tr -d '\r')")
shortcut="$start_menu/Microsoft/Windows/Start Menu/Programs/Ombrel.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ombrel'
bundled=$unpacked/VRAL.dat
# What a run that stopped half-way may have left, gone: each run starts from no installation.
chmod -R u+w "$local_programs" 2>/dev/null || true
rm -rf "$installed" "$local_programs/Other" "$second" "$shortcut"
"$run" reg delete "$uninstall_key" /f >/dev/null 2>&1 || true
before=$(cd "$prefix" && find . -path ./dosdevices -prune -o -type f -print | sort)

# The next installer, as a later version would be packed: it knows one list more as one that an
# earlier installer shipped (an earlier list of the round trips), so that an installation of that
# list with no record can be upgraded.
say "the next installer, which knows an earlier list"
head -n 2 "$bundled" >"$work/earlier.dat"
{
    cat "$source/packaging/windows/shipped-game-lists.txt"
    echo "$(sha256sum <"$work/earlier.dat" | cut -d' ' -f1)  the earlier list of the round trips"
} >"$work/shipped-game-lists.txt"
(cd "$build" && cpack -G NSIS -B "$work/next" \
    -D CPACK_OMBREL_SHIPPED_GAME_LISTS="$work/shipped-game-lists.txt" >"$work/next.log" 2>&1) ||
    { cat "$work/next.log" >&2; exit 1; }
next_installer=$(ls "$work"/next/ombrel-*-windows-x86_64.exe)

# Another program that holds a file open, shared for reading alone, until its input ends.
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$work/hold-file.exe" -x c - <<'EOF'
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 || CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0,
                                 NULL) == INVALID_HANDLE_VALUE) {
        return 1;
    }
    puts("held");
    fflush(stdout);
    while (getchar() != EOF) {
    }
    return 0;
}
EOF
# hold FILE: that program holds FILE until release.
hold() {
    rm -f "$work/hold.in" "$work/hold.out"
    mkfifo "$work/hold.in"
    "$run" "$work/hold-file.exe" "$(windows_path "$1")" <"$work/hold.in" >"$work/hold.out" 2>&1 &
    hold_pid=$!
    exec 8>"$work/hold.in"
    for _ in $(seq 100); do
        grep -q held "$work/hold.out" && return 0
        sleep 0.1
    done
    echo "installer round trip: $1 could not be held open" >&2
    return 1
}
release() {
    exec 8>&-
    wait "$hold_pid" || true
}
# Wine's server as an ordinary user's: without the capabilities that let root write, read and
# change any file, so that a read-only file, or one the user may not change, is refused as on
# Windows (root's Wine server opens a read-only file for writing).
as_user=(setpriv --bounding-set=-dac_override,-dac_read_search,-fowner)

# Every file of the installation with its hash; whether its Start-menu and uninstall entries are.
installation() { (cd "$installed" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
has_entries() { [ -e "$shortcut" ] && "$run" reg query "$uninstall_key" >/dev/null 2>&1; }
no_entries() { [ ! -e "$shortcut" ] && ! "$run" reg query "$uninstall_key" >/dev/null 2>&1; }
# entry_value NAME: that value of the uninstall entry, "" when there is none.
entry_value() {
    "$run" reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p" || true
}
owned_by_installed() { [ "$(entry_value InstallLocation)" = "$(windows_path "$installed")" ]; }
sha256() { sha256sum <"$1" | cut -d' ' -f1; }
# What is on disk and in the uninstall entry, said after each round trip.
state() {
    local disk list entry
    if [ -d "$installed" ]; then
        disk="$(find "$installed" -type f | wc -l) files in $(basename "$installed")"
        if [ ! -e "$installed/VRAL.dat" ]; then
            list="no VRAL.dat"
        elif cmp -s "$installed/VRAL.dat" "$bundled"; then
            list="VRAL.dat the installer's"
        else
            list="VRAL.dat another list"
        fi
        [ ! -e "$installed/VRAL.bundled.dat" ] || list="$list, VRAL.bundled.dat beside it"
        disk="$disk ($list)"
    else
        disk="no folder"
    fi
    entry=$(entry_value InstallLocation)
    if [ -z "$entry" ]; then
        entry="none"
    else
        case $(entry_value GameListSha256) in
            "") entry="$entry, no record" ;;
            "$(sha256 "$bundled")") entry="$entry, recording the installer's list" ;;
            *) entry="$entry, recording another list" ;;
        esac
    fi
    [ -e "$shortcut" ] && entry="$entry; a Start-menu entry" || entry="$entry; no Start-menu entry"
    echo "    on disk: $disk; uninstall entry: $entry" >&2
}
# check WHAT COMMAND...: fails the round trip, saying WHAT, when COMMAND fails.
check() {
    local what=$1
    shift
    "$@" || { echo "installer round trip: $what" >&2; return 1; }
}
# refuses WORDS COMMAND...: COMMAND, a silent installer or uninstaller, ends with a non-zero
# status and says WORDS on its standard error.
refuses() {
    local words=$1 status=0
    shift
    "$@" 2>"$work/said" || status=$?
    check "it ended with status 0" [ "$status" -ne 0 ] &&
        check "it said \"$(tr -d '\r' <"$work/said")\", not \"$words\"" grep -qF "$words" "$work/said" &&
        echo "    status $status, and: $(tr -d '\r' <"$work/said")" >&2
}
# The uninstaller as it runs itself: a copy that is told where the installation is, and whose
# exit status is then the uninstaller's own ("Uninstall.exe /S" starts that copy and ends).
uninstall_silently() { uninstall_from "$installed"; }
uninstall_from() {
    cp "$1/Uninstall.exe" "$work/Uninstall.exe"
    "$run" "$work/Uninstall.exe" /S "_?=$(windows_path "$1")"
}
start_installed() {
    (cd "$work" && exec "$run" "$installed/ombrel.exe" >/dev/null 2>&1) &
    window_of Ombrel >/dev/null || { echo "the installed ombrel.exe showed no window" >&2; exit 1; }
}
# The installer, which may write no file larger than 1 MB, as on a disk that fills up: the first
# file that big, Qt6Core.dll, cannot be written.
install_with_full_disk() { bash -c 'ulimit -f 1024; trap "" XFSZ; exec "$@"' - "$run" "$installer" /S; }

install_with_write_error() {
    refuses "could not write the new $(windows_path "$installed")\\Qt6Core.dll" install_with_full_disk &&
        check "the folder was left: $(ls -A "$installed" 2>/dev/null | xargs)" [ ! -e "$installed" ] &&
        check "an entry was made" no_entries
}
install_fresh() {
    check "the installer failed" "$run" "$installer" /S &&
        check "no ombrel.exe in $installed" [ -e "$installed/ombrel.exe" ] &&
        check "VRAL.dat is not the bundled list" cmp -s "$installed/VRAL.dat" "$bundled" &&
        check "no Start-menu or uninstall entry" has_entries &&
        check "the entry is not the folder's" owned_by_installed &&
        check_starts "$installed"
}
reinstall_over_changed_list() {
    printf '"99" :100, :10, "a" "b" "c" "d"\n[1500, 1600, 1700, 1800, 1900, 1950]\n' \
        >>"$installed/VRAL.dat"
    cp "$installed/VRAL.dat" "$work/users.dat"
    check "the installer failed" "$run" "$installer" /S &&
        check "the user's list was replaced" cmp -s "$installed/VRAL.dat" "$work/users.dat" &&
        check "the new list is not beside it" cmp -s "$installed/VRAL.bundled.dat" "$bundled"
}
# Wine's trace of the crypto calls: the context each release gets is the one the hash was made
# in, and each context made is released.
hash_releases_its_context() {
    local made released
    WINEDEBUG=trace+crypt "$run" "$installer" /S 2>"$work/crypt.log" ||
        { echo "installer round trip: the installer failed" >&2; return 1; }
    made=$(sed -n 's/.*:CryptCreateHash (\(0x[0-9a-f]*\),.*/\1/p' "$work/crypt.log")
    released=$(sed -n 's/.*:CryptReleaseContext (\(0x[0-9a-f]*\),.*/\1/p' "$work/crypt.log")
    check "no hash was made" [ -n "$made" ] &&
        check "contexts hashed in: $(echo $made); released: $(echo $released)" \
            [ "$made" = "$released" ] &&
        check "the user's list was replaced" cmp -s "$installed/VRAL.dat" "$work/users.dat"
}
uninstall_with_changed_list() {
    check "the uninstaller failed" uninstall_silently &&
        check "the folder holds more than the user's list: $(ls -A "$installed" | xargs)" \
        [ "$(ls -A "$installed")" = VRAL.dat ] &&
        check "the user's list was not kept" cmp -s "$installed/VRAL.dat" "$work/users.dat" &&
        check "an entry was left" no_entries
}
install_into_foreign_folder() {
    local status=0
    mkdir -p "$local_programs/Other"
    echo "not Ombrel's" >"$local_programs/Other/README.txt"
    refuses "already holds files of another program or of yours (README.txt)" \
        "$run" "$installer" /S "/D=$(windows_path "$local_programs/Other")" &&
        check "the folder changed: $(ls -A "$local_programs/Other" | xargs)" \
            [ "$(ls -A "$local_programs/Other")" = README.txt ] &&
        check "its README.txt was overwritten" grep -qx "not Ombrel's" "$local_programs/Other/README.txt" &&
        check "an entry was made" no_entries ||
        status=1
    rm -rf "$local_programs/Other"
    return "$status"
}
install_over_kept_list() {
    check "the installer failed" "$run" "$installer" /S &&
        check "the kept list was replaced" cmp -s "$installed/VRAL.dat" "$work/users.dat" &&
        check "the new list is not beside it" cmp -s "$installed/VRAL.bundled.dat" "$bundled"
}
# The list an earlier version installed, recorded by its hash, is replaced by the new one.
upgrade_over_unchanged_list() {
    cp "$work/earlier.dat" "$installed/VRAL.dat"
    "$run" reg add "$uninstall_key" /v GameListSha256 /f /d "$(sha256 "$work/earlier.dat")" >/dev/null
    check "the installer failed" "$run" "$installer" /S &&
        check "the earlier list was kept" cmp -s "$installed/VRAL.dat" "$bundled" &&
        check "VRAL.bundled.dat was left" [ ! -e "$installed/VRAL.bundled.dat" ] &&
        check "the new list is not recorded" [ "$(entry_value GameListSha256)" = "$(sha256 "$bundled")" ]
}
# An installation that an installer from before the record made: a list that an installer
# shipped is replaced by the next installer's; one that no installer shipped is the user's.
upgrade_without_record() {
    cp "$work/earlier.dat" "$installed/VRAL.dat"
    "$run" reg delete "$uninstall_key" /v GameListSha256 /f >/dev/null
    check "the next installer failed" "$run" "$next_installer" /S &&
        check "the earlier list was kept" cmp -s "$installed/VRAL.dat" "$bundled" &&
        check "VRAL.bundled.dat was left" [ ! -e "$installed/VRAL.bundled.dat" ] &&
        check "the new list is not recorded" [ "$(entry_value GameListSha256)" = "$(sha256 "$bundled")" ] ||
        return 1
    cp "$work/users.dat" "$installed/VRAL.dat"
    "$run" reg delete "$uninstall_key" /v GameListSha256 /f >/dev/null
    check "the installer failed" "$run" "$installer" /S &&
        check "the user's list was replaced" cmp -s "$installed/VRAL.dat" "$work/users.dat" &&
        check "the new list is not beside it" cmp -s "$installed/VRAL.bundled.dat" "$bundled" ||
        return 1
    # The installer's own list again, for the round trips after this one.
    cp "$bundled" "$installed/VRAL.dat"
    check "the installer failed" "$run" "$installer" /S &&
        check "VRAL.bundled.dat was left" [ ! -e "$installed/VRAL.bundled.dat" ]
}
install_into_second_folder() {
    local whole
    whole=$(installation)
    refuses "Ombrel is already installed, in $(windows_path "$installed")." \
        "$run" "$installer" /S "/D=$(windows_path "$second")" &&
        check "the second folder was made" [ ! -e "$second" ] &&
        check "the installation changed" [ "$(installation)" = "$whole" ] &&
        check "the entry is not the installed folder's" owned_by_installed &&
        check "an entry was removed" has_entries
}
# A second installation such as the installers before this one let the user make, a copy of the
# first: uninstalling it leaves the entries, which are the first one's.
uninstall_other_folder() {
    local whole
    whole=$(installation)
    cp -a "$installed" "$second"
    check "the uninstaller failed" uninstall_from "$second" &&
        check "the second folder was left: $(ls -A "$second" 2>/dev/null | xargs)" [ ! -e "$second" ] &&
        check "the installation changed" [ "$(installation)" = "$whole" ] &&
        check "an entry was removed" has_entries &&
        check "the entry is not the installed folder's" owned_by_installed
}
# Each of them refused by the installer and the uninstaller, naming the file and the cause, with
# the installation and its entries left whole: a read-only VRAL.dat, a DLL of another user, and
# Qt's plugin in a folder the user may not change, which the check finds free but which then
# cannot be set aside (the files set aside before it are put back). A read-only list that the
# user changed is only read, and does not stop installing.
read_only_or_denied() {
    local whole status=0 path
    whole=$(installation)
    start_wine "${as_user[@]}"
    path=$(windows_path "$installed")
    # both_refuse WORDS: the installer and the uninstaller each refuse with WORDS, and leave
    # the installation as it was.
    both_refuse() {
        refuses "$1" "$run" "$installer" /S && refuses "$1" uninstall_silently &&
            check "the installation changed" [ "$(installation)" = "$whole" ]
    }
    chmod a-w "$installed/VRAL.dat"
    both_refuse "One of Ombrel's files is read-only, so it cannot be replaced or removed: $path\\VRAL.dat." ||
        status=1
    chmod u+w "$installed/VRAL.dat"
    if [ "$status" -eq 0 ]; then
        chown nobody "$installed/Qt6Core.dll"
        both_refuse "You are not allowed to change one of Ombrel's files: $path\\Qt6Core.dll." ||
            status=1
        chown "$(id -u)" "$installed/Qt6Core.dll"
    fi
    if [ "$status" -eq 0 ]; then
        chmod a-w "$installed/platforms"
        both_refuse "You are not allowed to change one of Ombrel's files: $path\\platforms\\qwindows.dll." ||
            status=1
        chmod u+w "$installed/platforms"
    fi
    if [ "$status" -eq 0 ]; then
        cp "$work/users.dat" "$installed/VRAL.dat"
        chmod a-w "$installed/VRAL.dat"
        check "the installer failed over a read-only list of the user's" "$run" "$installer" /S &&
            check "the user's list was replaced" cmp -s "$installed/VRAL.dat" "$work/users.dat" &&
            check "the new list is not beside it" cmp -s "$installed/VRAL.bundled.dat" "$bundled" ||
            status=1
        chmod u+w "$installed/VRAL.dat"
        cp "$bundled" "$installed/VRAL.dat"
        "$run" "$installer" /S || status=1
    fi
    start_wine
    check "the installation changed" [ "$(installation)" = "$whole" ] &&
        check "an entry was removed" has_entries && [ "$status" -eq 0 ]
}
upgrade_with_write_error() {
    local whole entry
    whole=$(installation)
    entry=$("$run" reg query "$uninstall_key")
    refuses "could not write the new $(windows_path "$installed")\\Qt6Core.dll" install_with_full_disk &&
        check "the installation changed" [ "$(installation)" = "$whole" ] &&
        check "the entry changed" [ "$("$run" reg query "$uninstall_key")" = "$entry" ] &&
        check "an entry was removed" has_entries &&
        check_starts "$installed"
}
uninstall_while_running() {
    local whole status=0
    whole=$(installation)
    start_installed
    refuses "Ombrel is running, or another program holds one of its files" uninstall_silently &&
        check "the installation changed" [ "$(installation)" = "$whole" ] &&
        check "an entry was removed" has_entries || status=1
    stop_wine
    [ "$status" -eq 0 ]
}
install_while_running() {
    local whole status=0
    whole=$(installation)
    start_installed
    refuses "Ombrel is running, or another program holds one of its files" "$run" "$installer" /S &&
        check "the installation changed" [ "$(installation)" = "$whole" ] || status=1
    stop_wine
    [ "$status" -eq 0 ]
}
# Uninstall.exe held by another program: the one file that the uninstaller does not check first
# (the run that started this copy of it may still be ending) and that it deletes last.
uninstall_with_locked_file() {
    local status=0
    hold "$installed/Uninstall.exe" || return 1
    refuses "could not remove $(windows_path "$installed")\\Uninstall.exe" uninstall_silently ||
        status=1
    release
    check "the folder holds more than Uninstall.exe: $(ls -A "$installed" | xargs)" \
        [ "$(ls -A "$installed")" = Uninstall.exe ] &&
        check "an entry was removed" has_entries &&
        check "the entry is not the installed folder's" owned_by_installed && [ "$status" -eq 0 ]
}
uninstall_without_trace() {
    "$run" "$installed/Uninstall.exe" /S
    # That copy of the uninstaller runs on: wait for it.
    WINEPREFIX=$prefix wineserver -w
    local after left
    after=$(cd "$prefix" && find . -path ./dosdevices -prune -o -type f -print | sort)
    left=$(comm -13 <(echo "$before") <(echo "$after") | grep -iv '\.reg$\|/temp/\|/windows/' || true)
    check "the folder was left" [ ! -e "$installed" ] &&
        check "files were left: $left" [ -z "$left" ] &&
        check "an entry was left" no_entries
}

# One row a round trip, in order, each starting from where the one before it ended.
round_trips=(
    "install_with_write_error|a silent install that cannot write a file fails and leaves no folder and no entry"
    "install_fresh|a silent install puts the program, its list and its entries in place, and it starts"
    "reinstall_over_changed_list|installing again keeps a list the user changed, the new one beside it"
    "hash_releases_its_context|the list's hash releases the crypto context it was made in"
    "uninstall_with_changed_list|uninstalling keeps a list the user changed, with its folder, and nothing else"
    "install_into_foreign_folder|a silent install into a folder of other files fails and leaves it untouched"
    "install_over_kept_list|installing into the folder of a kept list keeps it"
    "upgrade_over_unchanged_list|an upgrade replaces a list the user did not change"
    "upgrade_without_record|with no record, an upgrade replaces a list an installer shipped and keeps any other"
    "install_into_second_folder|a silent install into a second folder fails, naming the installed one"
    "uninstall_other_folder|uninstalling a second installation leaves the first one's entries"
    "read_only_or_denied|a read-only or denied file stops installing and uninstalling, named as such"
    "upgrade_with_write_error|a silent upgrade that cannot write a file fails and the earlier installation still starts"
    "uninstall_while_running|a silent uninstall while ombrel.exe runs fails and leaves the installation whole"
    "install_while_running|a silent install over a running ombrel.exe fails and leaves the installation whole"
    "uninstall_with_locked_file|a silent uninstall that cannot remove a file names it and keeps Uninstall.exe and the entries"
    "uninstall_without_trace|that uninstall, run again, leaves no file and no entry behind"
)
for row in "${round_trips[@]}"; do
    "${row%%|*}" || { state; echo "windows.sh: failed: ${row#*|}" >&2; exit 1; }
    echo "passed: ${row#*|}" >&2
    state
done

# ---------------------------------------------------------------------------------------------
# 6. Figures: package sizes, start-up under Wine against an empty Qt window.
say "figures"
echo "Qt for Windows: built in $(($(cat "$qt/build-seconds" 2>/dev/null || echo 0) / 60)) min" \
    "when it was built, $(du -sh "$qt" | cut -f1) installed"
ls -l "$zip" "$installer" | awk '{ printf "%-40s %6.1f MB\n", $9, $5 / 1e6 }' | sed "s|$build/||"
if [ "$measure_startup" -eq 1 ]; then
    step "start-up under Wine"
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

# ---------------------------------------------------------------------------------------------
# 7. How long each step took.
step_seconds+=("$SECONDS")
echo "time of each step:"
for i in "${!step_names[@]}"; do
    printf '  %-55s %6d s\n' "${step_names[$i]}" $((step_seconds[i + 1] - step_seconds[i]))
done
