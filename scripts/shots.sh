#!/usr/bin/env bash
# Pictures of the bundled room as a player sees it, taken while a play script plays it headless.
#   scripts/shots.sh [SCRIPT] [--window WxH] [--language LANG] [--build DIR]
# SCRIPT defaults to scripts/playtests/walkthrough.play. A script with its own `shot` lines is played
# as it is; one without gets a shot after every `expect back`, `expect flag` and `expect scene` line,
# so the walkthrough pictures every back at every stage of the game. The pictures go to
# build/shots/NAME/ (NAME is the script's name), which each run empties first. The program is built
# in build/play as scripts/play.sh builds it, or in the build folder DIR given.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

script=scripts/playtests/walkthrough.play
window=540x960
language=en
build_dir=build/play
while [ $# -gt 0 ]; do
    case "$1" in
        --window) window=$2; shift 2 ;;
        --language) language=$2; shift 2 ;;
        --build) build_dir=$2; shift 2 ;;
        -*) echo "usage: scripts/shots.sh [SCRIPT] [--window WxH] [--language LANG] [--build DIR]" >&2; exit 2 ;;
        *) script=$1; shift ;;
    esac
done
[ -f "$script" ] || { echo "scripts/shots.sh: no script $script" >&2; exit 2; }

program="$build_dir/tamarku"
say "building the game in $build_dir"
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build_game "$build_dir" >/dev/null
[ -x "$program" ] || { say "the game was not built: SDL2 was not found (see scripts/packages-play.txt)"; exit 1; }

name=$(basename "$script" .play)
out=build/shots/$name
rm -rf "$out"
mkdir -p "$out/save"

played=$script
if ! grep -q '^shot ' "$script"; then
    played=$out/$name-shots.play
    # Each picture is named by its order and by what the line before it expected:
    # 007-back_29.png, 008-flag_1.png, 040-scene_clear.png.
    awk '{ print }
         /^expect (back|flag|scene) / { n++; printf "shot %03d-%s_%s\n", n, $2, $3 }' "$script" >"$played"
fi

say "playing $script into $out"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
"$program" --headless --language "$language" --window "$window" --resources Resources --save "$out/save" \
    --script "$played" --shots "$out" --state-out "$out/state.json" --log "$out/log.txt"
rm -rf "$out/save"
say "$(ls "$out"/*.png | wc -l) pictures in $out"
