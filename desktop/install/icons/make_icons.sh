#!/usr/bin/env bash
# Renders the program's icon (com.tamarku.Tamarku.svg) to PNG at the sizes of the hicolor icon theme
# (rsvg-convert, Debian's librsvg2-bin). The PNGs are committed, so building needs no renderer; run
# this again after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256 512; do
    rsvg-convert -w "$size" -h "$size" -o "${size}x${size}.png" com.tamarku.Tamarku.svg
done
