#!/usr/bin/env bash
# The pictures of the room editor in docs/pictures: the editor on a wall of the bundled room, and the
# hidden-area case (an area exactly under another, reached by a second click) on the tools' tiny
# test room. Each is played headless on a copy of its room, so nothing is changed.
#   scripts/editor-pictures.sh [--build DIR] [--out DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

build_dir=build/play
out=docs/pictures
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build_dir=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        *) echo "usage: scripts/editor-pictures.sh [--build DIR] [--out DIR]" >&2; exit 2 ;;
    esac
done
ensure_packages scripts/packages-play.txt
say "building the game in $build_dir"
[ -f "$build_dir/CMakeCache.txt" ] || configure_game "$build_dir"
build_game "$build_dir" >/dev/null
cmake --build "$build_dir" --target tamarku-lint >/dev/null
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

picture() {  # picture ROOM SCRIPT
    local name room=$1 script=$2
    name=$(basename "$script" .play)
    cp -r "$room" "$work/$name-room"
    "$build_dir/tamarku" --headless --language en --window 540x960 --resources "$work/$name-room" \
        --save "$work/$name-save" --script "$script" --shots "$work/$name-shots" --log "$work/$name.log"
    for shot in "$work/$name-shots"/*.png; do
        cp "$shot" "$out/"
        say "$out/$(basename "$shot")"
    done
}
picture Resources scripts/editor-pictures/wall.play
picture tests/data/tools/tiny scripts/editor-pictures/hidden.play
