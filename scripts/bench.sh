#!/usr/bin/env bash
# Builds the benchmarks (default preset) and runs them: the core benchmarks, then the instructions
# the whole headless program takes to load 32,000 games over 10 (callgrind). Extra arguments go
# to the benchmark program, e.g. --benchmark_filter=Calculate or --benchmark_repetitions=5.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/install-deps.sh valgrind
cmake --preset default >/dev/null
cmake --build --preset default --target ombrel_core_bench ombrel-scenario

echo "== Loader and Calculate" >&2
build/default/bench/ombrel_core_bench "$@"

# Instructions are counted, not timed: other work on the machine does not move them. The runner
# loads the file as the program does (the table, the date lists, the game list, the last game's
# targets) and ends at its empty script.
echo "== Whole-process load, instructions from exec to exit (callgrind)" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty.scn"
instructions() {  # instructions GAMES
    bench/generated-games.sh "$1" >"$work/games-$1.dat"
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind-$1" \
        build/default/tools/ombrel-scenario "$work/games-$1.dat" "$work/empty.scn" \
        >/dev/null 2>"$work/valgrind-$1.log"
    sed -n 's/^summary: *//p' "$work/callgrind-$1"
}
small=$(instructions 10)
large=$(instructions 32000)
awk -v small="$small" -v large="$large" 'BEGIN {
    printf "%-34s %14.0f\n", "10 games", small
    printf "%-34s %14.0f\n", "32000 games", large
    printf "%-34s %14.0f  (%.0f a game)\n", "32000 games over 10", large - small,
           (large - small) / 31990
}'
