# Sourced by the scripts that need an X display of their own (bench/startup.sh,
# scripts/windows.sh).
#
# start_private_display FOLDER SIZE: starts Xvfb on a free display, which it names in
# FOLDER/display once it is ready, exports DISPLAY for it and sets private_display_pid.
# stop_private_display: ends it, when one was started.
private_display_pid=
start_private_display() {
    local folder=$1 size=$2
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$folder/display" 2>/dev/null &
    private_display_pid=$!
    for _ in $(seq 100); do
        [ -s "$folder/display" ] && break
        sleep 0.1
    done
    [ -s "$folder/display" ] || { echo "$(basename "$0"): Xvfb did not start" >&2; return 1; }
    DISPLAY=:$(cat "$folder/display")
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}
stop_private_display() {
    [ -n "$private_display_pid" ] || return 0
    kill "$private_display_pid" 2>/dev/null && wait "$private_display_pid" 2>/dev/null
    private_display_pid=
}
