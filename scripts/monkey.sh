#!/usr/bin/env bash
# Random use of Ombrel for as long as asked, under ASan and UBSan.
#
#   scripts/monkey.sh SECONDS [SEED]       Qt's own events to the real window (ombrel-monkey)
#   scripts/monkey.sh --x SECONDS [SEED]   real X events (xdotool) to the built program on a
#                                          private Xvfb, for what Qt's events do not reach: the
#                                          X input path, the notes' click-through, focus
#
# Prints the seed first (drawn when none is given), so that a run can be repeated. The first
# mode checks after every action what tests/qt/monkey/MonkeyRun.h lists; the second that the
# program neither crashes, nor reports a sanitizer error, nor spins. On a failure it prints the
# shortest list of actions it finds that still fails (by dropping actions while a replay still
# fails alike), ready to paste into tests/qt/MonkeyTest.cpp (first mode) or to replay with
# `scripts/monkey.sh --x-replay FILE` (second mode). The status is 1 after a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/monkey.sh [--x] SECONDS [SEED] | --x-replay FILE" >&2
    exit 2
}
mode=qt
case "${1:-}" in
    --x) mode=x; shift ;;
    --x-replay) mode=x-replay; shift ;;
esac
[ $# -ge 1 ] || usage

scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target ombrel-monkey ombrel >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan-suppressions.txt}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$mode" = qt ]; then
    seconds=$1
    seed=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
    [[ "$seconds" =~ ^[0-9]+$ && "$seed" =~ ^[0-9]+$ ]] || usage
    monkey=build/asan/tests/qt/ombrel-monkey
    status=0
    QT_QPA_PLATFORM=offscreen "$monkey" --seconds "$seconds" --seed "$seed" --log "$work/log" \
        2> >(grep -v -e 'plugin does not support' -e 'DPR change notifications' >&2) || status=$?
    [ "$status" -eq 0 ] && exit 0
    echo "monkey: seed $seed failed (status $status); shortening its last run" >&2
    awk '/^# a fresh run/ { run = "" ; next } { run = run $0 "\n" } END { printf "%s", run }' \
        "$work/log" >"$work/last-run"
    QT_QPA_PLATFORM=offscreen "$monkey" --shrink "$work/last-run" >"$work/shortest" \
        2> >(grep '^monkey' >&2)
    echo "== the shortest actions that fail alike (seed $seed):"
    cat "$work/shortest"
    exit 1
fi

# ---------------------------------------------------------------------------------------------
# Real X events to the program itself.
source scripts/private-display.sh
program=$PWD/build/asan/src/app/ombrel
pid=
stop_program() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    pid=
}
trap 'stop_program; stop_private_display; rm -rf "$work"' EXIT
start_private_display "$work" 1280x1024x24
export QT_QPA_PLATFORM=xcb

start_program() {
    "$program" >"$work/program.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --pid "$pid" --name '^Ombrel$' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "monkey: the program showed no window" >&2; return 1; }
    xdotool windowfocus "$window" 2>/dev/null || true
}

# The program's windows now (the main one, the help, the plan, a note).
windows_of() { xdotool search --pid "$pid" --onlyvisible --name '' 2>/dev/null || true; }

keys=(Tab Tab shift+Tab Return Escape F1 F2 Left Right Up Down Prior Next Home End space
      BackSpace Delete plus minus 0 5 a ctrl+c ctrl+v ctrl+a ctrl+s ctrl+Tab ctrl+Next alt+h
      alt+t alt+p Menu)
typed=(0 1 2 3 4 5 6 7 8 9 . - a ' ')

# One random action, written as the xdotool command line it runs.
random_action() {
    local kind=$((RANDOM % 100))
    local windows
    mapfile -t windows < <(windows_of)
    [ ${#windows[@]} -gt 0 ] || windows=("$window")
    local on=${windows[$((RANDOM % ${#windows[@]}))]}
    if [ $kind -lt 35 ]; then
        local key=${keys[$((RANDOM % ${#keys[@]}))]}
        # Esc ends the program: now and then, not at every other action.
        [ "$key" = Escape ] && [ $((RANDOM % 4)) -ne 0 ] && key=Tab
        echo "key $key"
    elif [ $kind -lt 55 ]; then
        local text="" n=$((1 + RANDOM % 6))
        for _ in $(seq "$n"); do text+=${typed[$((RANDOM % ${#typed[@]}))]}; done
        echo "type --delay 20 $text"
    elif [ $kind -lt 80 ]; then
        echo "mousemove --window $on $((RANDOM % 600)) $((RANDOM % 500)) click $((RANDOM % 10 == 0 ? 3 : 1))"
    elif [ $kind -lt 85 ]; then
        echo "mousemove --window $on $((RANDOM % 600)) $((RANDOM % 500)) click --repeat 2 1"
    elif [ $kind -lt 92 ]; then
        echo "mousemove --window $on $((RANDOM % 600)) $((RANDOM % 500)) click $((RANDOM % 2 + 4))"
    elif [ $kind -lt 96 ]; then
        echo "mousemove --window $on $((RANDOM % 600)) $((RANDOM % 500)) mousedown 1 mousemove_relative -- $((RANDOM % 200 - 100)) $((RANDOM % 200 - 100)) mouseup 1"
    else
        echo "windowsize $on $((200 + RANDOM % 900)) $((200 + RANDOM % 700))"
    fi
}

# The program failed: gone with a sanitizer's report, or spinning. Sets `why`. A program that
# ended as Esc or Cancel end it (status 0) is started again.
why=
failed() {
    why=
    if grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' -e 'ERROR: LeakSanitizer' \
        "$work/program.log"; then
        why=sanitizer
        return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        local status=0
        wait "$pid" 2>/dev/null || status=$?
        pid=
        [ "$status" -eq 0 ] && return 1
        why="crash (status $status)"
        return 0
    fi
    # A program that has nothing to do uses no CPU: one busy for a second after an action spins.
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 1
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo "$before")
    if [ $((after - before)) -ge 90 ]; then
        why=spins
        return 0
    fi
    return 1
}

# Runs the actions of FILE on a fresh program; sets `why` to how it failed, "" when it did not.
replay() {
    local file=$1 line count=0
    start_program || { why="no window"; return; }
    while IFS= read -r line; do
        [ "${line:0:1}" = "#" ] && continue
        [ -n "$pid" ] || start_program
        # shellcheck disable=SC2086
        xdotool $line 2>/dev/null || true
        count=$((count + 1))
        sleep 0.05
        if { [ $((count % 10)) -eq 0 ] || ! kill -0 "$pid" 2>/dev/null; } && failed; then
            stop_program
            return
        fi
    done <"$file"
    failed || why=
    stop_program
}

if [ "$mode" = x-replay ]; then
    replay "$1"
    [ -z "$why" ] && { echo "monkey: the actions of $1 ran without a failure"; exit 0; }
    echo "monkey: $why"
    exit 1
fi

seconds=$1
seed=${2:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
[[ "$seconds" =~ ^[0-9]+$ && "$seed" =~ ^[0-9]+$ ]] || usage
echo "monkey: X events, seed $seed, $seconds s"
RANDOM=$seed
start_program
: >"$work/actions"
count=0
started=$SECONDS
while [ $((SECONDS - started)) -lt "$seconds" ]; do
    [ -n "$pid" ] || { start_program; echo "# a fresh program" >>"$work/actions"; }
    action=$(random_action)
    echo "$action" >>"$work/actions"
    # shellcheck disable=SC2086
    xdotool $action 2>/dev/null || true
    count=$((count + 1))
    sleep 0.05
    # The costly checks at every tenth action, and whenever the program is gone.
    if [ $((count % 10)) -eq 0 ] || ! kill -0 "$pid" 2>/dev/null; then
        if failed; then
            found=$why
            echo "monkey: $found after $count actions (seed $seed)"
            tail -40 "$work/program.log"
            awk '/^# a fresh program/ { run = "" ; next } { run = run $0 "\n" } END { printf "%s", run }' \
                "$work/actions" >"$work/failing"
            stop_program
            # Shorter and shorter halves of the failing run, while a replay still fails alike.
            cp "$work/failing" "$work/shortest"
            for _ in 1 2 3 4 5 6; do
                lines=$(wc -l <"$work/shortest")
                [ "$lines" -gt 1 ] || break
                tail -n $((lines / 2)) "$work/shortest" >"$work/half"
                replay "$work/half"
                [ "$why" = "$found" ] && cp "$work/half" "$work/shortest" || break
            done
            echo "== the shortest actions found that fail alike (replay with --x-replay FILE):"
            cat "$work/shortest"
            exit 1
        fi
    fi
done
stop_program
echo "monkey: $count X events, no crash, no sanitizer report, no spin (seed $seed)"
