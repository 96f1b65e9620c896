#!/usr/bin/env bash
# The pictures of docs/authoring.md, made by the tools from a room that `tamarku-room new` writes:
# the room played headless with shots on the way, the same with the debug view, and the lint's map.
#   scripts/authoring-pictures.sh [--build DIR] [--out DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

build_dir=build/play
out=docs/pictures
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build_dir=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        *) echo "usage: scripts/authoring-pictures.sh [--build DIR] [--out DIR]" >&2; exit 2 ;;
    esac
done
ensure_packages scripts/packages-play.txt
say "building the game and the room tools in $build_dir"
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build_game "$build_dir" >/dev/null
cmake --build "$build_dir" --target tamarku-room tamarku-lint >/dev/null
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
room="$work/room"
"$build_dir/tools/roompack/tamarku-room" new "$room" >/dev/null
"$build_dir/tools/roompack/tamarku-room" build --no-check "$room" >/dev/null

# The walkthrough with a shot where the room shows what it is made of.
awk '{ print }
     /^expect back 4$/ && !desk { print "shot authoring-desk"; desk = 1 }
     /^expect flag 3$/ { print "shot authoring-combined" }
     /^expect flag 4$/ { print "shot authoring-code" }
     /^expect flag 37$/ { print "wait 1.5"; print "shot authoring-ending" }' \
    "$room/walkthrough.play" > "$work/shots.play"
# The debug view on the door's wall before the painting is lit: the areas and why they refuse.
awk '{ print } /^expect back 6$/ { print "shot authoring-debug-view"; exit }' "$room/walkthrough.play" > "$work/debug.play"

play() {  # play SCRIPT [OPTION...]
    local script=$1
    shift
    "$build_dir/tools/roompack/tamarku-room" play "$room" -- --headless --language en --window 540x960 \
        --script "$script" --shots "$work/shots" --log "$work/game.log" "$@"
}
play "$work/shots.play"
play "$work/debug.play" --debug-view
for shot in "$work/shots"/*.png; do
    cp "$shot" "$out/"
    say "$out/$(basename "$shot")"
done
"$build_dir/tools/lint/tamarku-lint" --map "$out/authoring-map.svg" "$room" >/dev/null
say "$out/authoring-map.svg"
