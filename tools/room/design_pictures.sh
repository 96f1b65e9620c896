#!/usr/bin/env bash
# Draws the pictures of docs/room-design.md from the room as it ships: the contact sheets of every
# back (at the start, solved, in the minigame) and the graph of the puzzles that tamarku-solve finds.
#
#   tools/room/design_pictures.sh [BUILD_DIR]     (the folder with tamarku-solve; default build/test)
#
# Needs rsvg-convert and Graphviz's dot (scripts/packages-assets.txt).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$repo/build/test}"
cd "$repo"
. scripts/lib.sh
ensure_packages scripts/packages-assets.txt
solve="$(find "$build" -name tamarku-solve -type f -perm -u+x | head -n 1)"
[ -n "$solve" ] || { echo "design_pictures.sh: no tamarku-solve under $build (build it first)" >&2; exit 1; }
out=docs/pictures
mkdir -p "$out"
python3 tools/room/preview.py --sheets "$out"
"$solve" --quiet --graph "$out/puzzles.dot" Resources >/dev/null
dot -Tsvg "$out/puzzles.dot" -o "$out/puzzles.svg"
echo "pictures in $out"
