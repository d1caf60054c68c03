#!/usr/bin/env bash
# on-x-display.sh COMMAND...: runs COMMAND on an X display of its own (Xvfb, no window manager)
# with Qt's X platform, for the window tests whose outcome only a real window system decides.
set -euo pipefail
folder=$(mktemp -d)
source "$(dirname "$0")/../../scripts/private-display.sh"
trap 'stop_private_display; rm -rf "$folder"' EXIT
start_private_display "$folder" 1280x1024x24
QT_QPA_PLATFORM=xcb "$@"
