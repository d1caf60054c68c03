#!/usr/bin/env bash
# start-up-message.sh PROGRAM CASE: starts copies of the ombrel program the way a user would and
# checks the message it prints on standard error (before its message box, which the script
# then closes by ending the program).
#   beside-program  the program reads the VRAL.dat in the folder of its executable, links to
#                   it resolved, whatever bytes the folder's name holds and whatever the
#                   current folder is: each candidate VRAL.dat fails in its own way, so the
#                   message tells which one was read.
#   out-of-memory   a VRAL.dat too large for the memory allowed gives a message, not an abort.
set -euo pipefail
program=$1
case=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/current"
date_line='[1500, 1620, 1810, 1700, 1550, 1750]'

# The first line that names VRAL.dat on the standard error of the command, run from
# $work/current; the program is then ended.
message_of() {
    local errors="$work/errors"
    : >"$errors"
    (cd "$work/current" && QT_QPA_PLATFORM=offscreen exec "$@" 2>"$errors") &
    local pid=$!
    for _ in $(seq 300); do
        grep -q 'VRAL\.dat' "$errors" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    grep -m1 'VRAL\.dat' "$errors" || echo "(no message; standard error: $(cat "$errors"))"
}

status=0
expect() {  # expect EXPECTED COMMAND...
    local expected=$1
    shift
    local actual
    actual=$(message_of "$@")
    if [ "$actual" != "$expected" ]; then
        printf 'ran %q\n  expected: %s\n  actual:   %s\n' "$*" "$expected" "$actual" >&2
        status=1
    fi
}

case $case in
beside-program)
    folder="$work/caf"$'\xe9'  # Latin-1, not valid UTF-8
    mkdir "$folder" "$work/links"
    cp "$program" "$folder/ombrel"
    ln -s "$folder/ombrel" "$work/links/ombrel"
    printf 'beside the program\n%s\n' "$date_line" >"$folder/VRAL.dat"
    printf 'in the current folder\n%s\n' "$date_line" >"$work/current/VRAL.dat"
    shown="$work/caf"$'\xc3\xa9'"/VRAL.dat"  # the folder as the message shows it
    for started in "$folder/ombrel" "$work/links/ombrel"; do
        expect "$shown, line 1: the name lacks its closing double quote; the line reads: beside the program" \
            "$started"
    done
    ;;
out-of-memory)
    cp "$program" "$work/ombrel"
    # 2,500 records of 32,000 characters of text (80 MB) against 48 MiB of data memory.
    text=$(printf '%8000s' '' | tr ' ' x)
    record="\"07\" :9500, :10, \"$text\" \"$text\" \"$text\" \"$text\""$'\n'"$date_line"
    { yes "$record" || true; } | head -n 5000 >"$work/VRAL.dat"  # yes ends on SIGPIPE
    expect "$work/VRAL.dat: the file is too large to load (out of memory)" \
        prlimit --data=$((48 << 20)) "$work/ombrel"
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
exit $status
