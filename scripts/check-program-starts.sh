#!/usr/bin/env bash
# check-program-starts.sh PROGRAM: starts an installed ombrel on the offscreen platform, from a
# folder that holds no data file, and passes when it is still running a few seconds later with
# nothing on standard error, then stops it. A data file that cannot be used would have written
# its message to standard error, and a crash or a failed start would have ended the program.
set -euo pipefail

program=$1
# A path is made absolute (its symlinks kept) since the program runs from another folder; a bare
# name is looked up on the PATH.
[[ $program == */* ]] && program=$(realpath --no-symlinks -- "$program")
seconds=${OMBREL_START_CHECK_SECONDS:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A desktop session provides a private runtime folder; without one Qt warns on standard error.
mkdir -m 700 "$scratch/runtime"
(cd "$scratch" && exec env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" \
    "$program" >"$scratch/out" 2>"$scratch/err") &
pid=$!
sleep "$seconds"

if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    echo "$program ended within $seconds s with status $status" >&2
    cat "$scratch/err" >&2
    exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
if [ -s "$scratch/err" ]; then
    echo "$program wrote to standard error:" >&2
    cat "$scratch/err" >&2
    exit 1
fi
echo "$program started, found its data and kept its window open"
