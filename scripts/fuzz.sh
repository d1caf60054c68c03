#!/usr/bin/env bash
# Fuzzes one target for a given time on one core, then prints its figures.
#
#   scripts/fuzz.sh TARGET SECONDS [LIBFUZZER_OPTION...]
#
# TARGET is reader, program or numbers (see fuzz/). Installs the clang 16 toolchain when it is
# missing, builds the fuzz preset and runs fuzz-TARGET with the target's dictionary on its working
# corpus, build/fuzz/corpus/TARGET, which starts from the seeds in fuzz/corpus/TARGET and grows
# from run to run. Extra options go to libFuzzer (e.g. -runs=10000000 to stop after that many
# executions). Then it replays the working corpus in the fuzz-coverage preset and prints the line
# coverage of src/. Findings are written to build/fuzz/findings/; the status is 1 when there are
# any.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/fuzz.sh reader|program|numbers SECONDS [LIBFUZZER_OPTION...]" >&2
    exit 2
}
[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
case "$target" in
    reader) max_len=40000 ;;  # room for lines past the 32 766-character limit
    program) max_len=512 ;;  # some fifty actions: longer stories reach nothing new
    numbers) max_len=4096 ;;
    *) usage ;;
esac
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

# The toolchain: clang 16 with libc++ (libstdc++ 12 hides <expected> from clang), the libFuzzer
# and sanitizer runtimes, and llvm-profdata/llvm-cov for the line coverage.
scripts/install-deps.sh clang-16 libc++-16-dev libc++abi-16-dev libclang-rt-16-dev llvm-16

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz-$target" >/dev/null

corpus=build/fuzz/corpus/$target
findings=build/fuzz/findings
log=build/fuzz/logs/$target.log
mkdir -p "$corpus" "$findings" "$(dirname "$log")"

# A smaller quarantine than ASan's 256 MiB: each execution frees little, and the default one
# costs the program target half its speed in page faults.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "fuzzing $target for $seconds s (log: $log)" >&2
started=$(mktemp)
trap 'rm -f "$started"' EXIT
status=0
"build/fuzz/fuzz/fuzz-$target" "$corpus" "fuzz/corpus/$target" \
    -dict="fuzz/$target.dict" -max_len="$max_len" -max_total_time="$seconds" -timeout=25 \
    -artifact_prefix="$findings/$target-" -print_final_stats=1 "$@" >"$log" 2>&1 || status=$?

stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
field() { sed -n "s|.* $1: \([0-9]*\).*|\1|p" <<<"$last"; }
executions=$(stat number_of_executed_units)
speed=$(stat average_exec_per_sec)
# In fork mode (-fork=N) the jobs print the final stats, not the run: its own progress lines
# ("#EXECUTIONS: cov: ... exec/s: ...") count the executions of all jobs.
if [ -z "$executions" ] || grep -q -- '-fork=' <<<"$*"; then
    executions=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$log" | tail -1)
    speed=$(field exec/s)
fi
echo "target:      $target"
echo "executions:  ${executions:-0} (${speed:-0} per second)"
echo "coverage:    $(field cov) edges, $(field ft) features (libFuzzer)"
echo "corpus:      $(find "$corpus" -type f | wc -l) inputs in $corpus"
mapfile -t found < <(find "$findings" -name "$target-*" -type f -newer "$started")
if [ $status -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
    echo "findings:    libFuzzer stopped with status $status; see $log and $findings" >&2
    status=1
else
    echo "findings:    none"
fi

# Line coverage: the working corpus replayed by an instrumented build of the same target.
cmake --preset fuzz-coverage >/dev/null
cmake --build --preset fuzz-coverage --target "replay-$target" >/dev/null
profiles=build/fuzz-coverage/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
LLVM_PROFILE_FILE="$profiles/$target-%p.profraw" \
    "build/fuzz-coverage/fuzz/replay-$target" "$corpus" fuzz/corpus/"$target" >/dev/null
llvm-profdata-16 merge -sparse -o "$profiles/$target.profdata" "$profiles"/*.profraw
echo "line coverage of src/ by the corpus (llvm-cov-16 show ... for the lines):"
llvm-cov-16 report "build/fuzz-coverage/fuzz/replay-$target" \
    -instr-profile="$profiles/$target.profdata" "$PWD/src" |
    awk -v src="$PWD/src/" '
        NR == 1 { printf "  %-34s %7s %7s %8s %9s\n", "file", "lines", "missed", "cover", "branches" }
        $1 ~ /\.cpp$/ || $1 == "TOTAL" {
            name = $1; sub(src, "", name)
            printf "  %-34s %7s %7s %8s %9s\n", name, $8, $9, $10, $13
        }'
exit $status
