#!/usr/bin/env bash
# plan-over-at-spi.sh PROGRAM: the finish plan as a screen reader hears it, driven by real X
# keys on a display and an accessibility bus of its own: after Calculate and F2 the chart is
# named and not out of date; after a key in the score box it says "Out of date"; in the table
# Tab goes on to the Copy button, and Shift+Tab back through the table to the tabs.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
source "$here/../../scripts/private-display.sh"
trap 'stop_private_display; rm -rf "$folder"' EXIT
start_private_display "$folder" 1600x1200x24
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
dbus-run-session -- bash -s "$program" "$here/plan-over-at-spi.py" >"$folder/heard" <<'SESSION'
set -eu
program=$1 probe=$2
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
sleep 1
"$program" >/dev/null 2>&1 & ombrel=$!
trap 'kill $ombrel $bus 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    main=$(xdotool search --name '^Ombrel$' 2>/dev/null | head -1 || true)
    [ -n "$main" ] && break
    sleep 0.2
done
xdotool windowfocus --sync "$main"; sleep 0.5
xdotool key Tab; xdotool type --delay 50 3000; xdotool key Return; sleep 0.5
xdotool key F2; sleep 1.5
plan=$(xdotool search --name 'Ombrel Finish Plan' | head -1)
xdotool windowfocus --sync "$plan"; sleep 0.5
echo "== calculated"; /usr/bin/python3 "$probe" chart; /usr/bin/python3 "$probe" focus
xdotool windowfocus --sync "$main"; sleep 0.5
xdotool type --delay 50 1; sleep 0.7
echo "== a key in the score box"; /usr/bin/python3 "$probe" chart
xdotool windowfocus --sync "$plan"; sleep 0.5
xdotool key ctrl+Tab; sleep 0.5
echo "== Ctrl+Tab"; /usr/bin/python3 "$probe" focus
xdotool key Tab; sleep 0.5
echo "== Tab"; /usr/bin/python3 "$probe" focus
xdotool key shift+Tab shift+Tab; sleep 0.5
echo "== Shift+Tab twice"; /usr/bin/python3 "$probe" focus
SESSION
cat "$folder/heard"
expect() {
    local after=$1 pattern=$2
    awk -v after="== $after" '$0 == after { on = 1; next } /^== / { on = 0 } on' "$folder/heard" |
        grep -qE "$pattern" || { echo "after \"$after\" a screen reader did not hear: $pattern" >&2; exit 1; }
}
expect calculated $'^chart\tFinish plan chart\tFinish date, 10 AD to 2050 AD\\. Conquest: best finish'
expect calculated $'^focus\tchart\tFinish plan chart$'
expect "a key in the score box" $'^chart\tFinish plan chart\tOut of date: an input has changed since Calculate\\. '
expect Ctrl+Tab $'^focus\ttable\tFinish plan table$'
expect Tab $'^focus\tpush button\tCopy$'
expect "Shift+Tab twice" $'^focus\tpage tab list\t'
