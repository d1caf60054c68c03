#!/usr/bin/env bash
# Renders the icon's PNG sizes from the SVG (needs rsvg-convert from librsvg2-bin). The PNGs are
# committed, so building never needs this; run it after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"

for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" org.ombrel.ombrel.svg \
        --output "org.ombrel.ombrel-$size.png"
done
