#!/usr/bin/env bash
# The start-up benchmark. On a private Xvfb display it times `ombrel` from exec to its window
# mapped and to its first paint finished, with the processor time it used by then, and reads
# its peak memory at the map and at the first paint, against an empty Qt window of the same
# size (and the same window holding one label, which adds the font start-up every window with
# text pays, and one holding the same 82 controls as Ombrel's window, plain Qt widgets with no
# program behind them), running the programs in turn, round after round. Then it compares the
# window's start on a generated data file of 32,000 games with its start on the sample file. It
# prints the medians and their ratios.
#
#     bench/startup.sh [ROUNDS]        (default 21)
#
# The programs are timed from outside (see bench/startup/StartupProbe.cpp); the machine's load
# moves the absolute figures, so read the ratios, and the processor times on a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-21}
games=32000

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target ombrel ombrel-empty-window ombrel-startup-probe >/dev/null
build=$PWD/build/default
probe=$build/bench/startup/ombrel-startup-probe
empty=$build/bench/startup/ombrel-empty-window

work=$(mktemp -d)
source scripts/private-display.sh
cleanup() {
    stop_private_display
    rm -rf "$work"
}
trap cleanup EXIT
start_private_display "$work" 1024x768x24

# The program reads VRAL.dat beside itself: one copy beside the sample file, one beside the
# generated file.
mkdir "$work/sample" "$work/large" "$work/times"
cp "$build/src/app/ombrel" "$work/sample/"
cp data/VRAL.dat "$work/sample/"
cp "$build/src/app/ombrel" "$work/large/"
bench/generated-games.sh "$games" >"$work/large/VRAL.dat"

# measure NAME PROGRAM [ARGUMENTS...]: one start, appended to $work/times/NAME as the probe
# prints it: "MAP_US PAINT_US MAP_PEAK_KIB PAINT_PEAK_KIB PAINT_CPU_US".
measure() {
    local name=$1
    shift
    "$probe" "$@" >>"$work/times/$name" 2>>"$work/probe.log" || {
        echo "startup.sh: no measurement of $name (see below)" >&2
        cat "$work/probe.log" >&2
        exit 1
    }
}

# run_rounds NAME... : each round starts every program once, each round in another order.
run_rounds() {
    local names=("$@") count=$# round i
    for name in "${names[@]}"; do
        start_"$name"
        rm "$work/times/$name"  # the warm-up start is not counted
    done
    for ((round = 0; round < rounds; ++round)); do
        for ((i = 0; i < count; ++i)); do
            start_"${names[(round + i) % count]}"
        done
    done
}

start_empty() { measure empty "$empty"; }
start_label() { measure label "$empty" --label; }
start_controls() { measure controls "$empty" --controls; }
start_sample() { measure sample "$work/sample/ombrel"; }
start_large() { measure large "$work/large/ombrel"; }

# median NAME COLUMN: the median of a column of $work/times/NAME.
median() {
    sort -n -k"$2,$2" "$work/times/$1" | awk -v column="$2" '{ v[NR] = $column }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

heading() {
    printf '%-32s %8s %8s %8s %8s %8s\n' "" mapped painted "cpu" "mem map" "paint"
}

row() {  # row LABEL NAME: milliseconds and MiB
    awk -v label="$1" -v map="$(median "$2" 1)" -v paint="$(median "$2" 2)" \
        -v cpu="$(median "$2" 5)" -v mapPeak="$(median "$2" 3)" \
        -v paintPeak="$(median "$2" 4)" 'BEGIN {
            printf "%-32s %8.1f %8.1f %8.1f %8.1f %8.1f\n", label, map / 1000, paint / 1000,
                   cpu / 1000, mapPeak / 1024, paintPeak / 1024
        }'
}

ratio() {  # ratio LABEL NAME REFERENCE
    local column ratios=()
    for column in 1 2 5 3 4; do
        ratios+=("$(awk -v a="$(median "$2" $column)" -v b="$(median "$3" $column)" \
            'BEGIN { print a / b }')")
    done
    printf '%-32s %7.2fx %7.2fx %7.2fx %7.2fx %7.2fx\n' "$1" "${ratios[@]}"
}

echo "Start-up on Xvfb, medians of $rounds rounds. In ms: exec -> window mapped, exec -> first"
echo "paint finished, processor time used by the first paint; in MiB: peak resident memory at"
echo "the map and at the first paint."
echo
run_rounds empty label controls sample
heading
row "empty Qt window" empty
row "empty Qt window with one label" label
row "Qt window with Ombrel's controls" controls
row "ombrel, sample file" sample
ratio "ombrel / empty window" sample empty
ratio "ombrel / window with one label" sample label
ratio "ombrel / window with its controls" sample controls

echo
echo "The window's start with $games games against the sample file's:"
echo
run_rounds sample large
heading
row "ombrel, sample file" sample
row "ombrel, $games games" large
ratio "$games games / sample file" large sample
