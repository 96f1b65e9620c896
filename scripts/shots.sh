#!/usr/bin/env bash
# Pictures of the bundled room as a player sees it, taken while a play script plays it headless.
#   scripts/shots.sh [SCRIPT] [--tour] [--window WxH] [--language LANG] [--build DIR] [--out DIR]
#                    [-- TAMARKU-OPTION...]
# SCRIPT defaults to scripts/playtests/walkthrough.play. A script with its own `shot` lines is played
# as it is; one without gets a shot after every `expect back`, `expect flag` and `expect scene` line,
# so the walkthrough pictures every back at every stage of the game. --tour plays the walkthrough
# only as far as the review layer and takes seven pictures on the way: the title's dialog, the
# title, the first wall, back 7, the hint, the clear scene and the review layer. The window is any
# size the program takes (--window, default 540x960); for a language other than English the
# script's `expect text` lines are left out. The pictures go to build/shots/NAME/ (NAME is the
# script's name, or tour-LANG-WxH) or to the folder --out names, which each run empties first. The
# program is built in build/play as scripts/play.sh builds it, or in the build folder DIR given.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

usage="usage: scripts/shots.sh [SCRIPT] [--tour] [--window WxH] [--language LANG] [--build DIR] [--out DIR] [-- OPTION...]"
script=scripts/playtests/walkthrough.play
window=540x960
language=en
build_dir=build/play
out=
tour=no
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
        --window) window=$2; shift 2 ;;
        --language) language=$2; shift 2 ;;
        --build) build_dir=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --tour) tour=yes; shift ;;
        --) shift; extra=("$@"); break ;;
        -*) echo "$usage" >&2; exit 2 ;;
        *) script=$1; shift ;;
    esac
done
[ -f "$script" ] || { echo "scripts/shots.sh: no script $script" >&2; exit 2; }

program="$build_dir/tamarku"
say "building the game in $build_dir"
[ -f "$build_dir/CMakeCache.txt" ] || configure_game "$build_dir"
build_game "$build_dir" >/dev/null
[ -x "$program" ] || { say "the game was not built: SDL2 was not found (see scripts/packages-play.txt)"; exit 1; }

name=$(basename "$script" .play)
[ "$tour" = yes ] && name=tour-$language-$window
out=${out:-build/shots/$name}
rm -rf "$out"
mkdir -p "$out/save"

played=$script
if [ "$tour" = yes ]; then
    played=$out/$name.play
    awk -v language="$language" '
        language != "en" && /^expect text / { next }
        /^button NO$/ && !dialog { print "shot 1-dialog"; dialog = 1; print; pending = "title"; next }
        /^settle$/ && pending == "title" { print; print "shot 2-title"; pending = ""; next }
        /^button START$/ { started = 1 }
        # The opening story has six pages, each moved on by a touch: after them, the first wall.
        /^touch 0.5 0.5$/ && started && pages < 6 { pages++ }
        /^settle$/ && pages == 6 && !wall {
            print; wall = 1
            print "shot 3-wall"
            print "hint"; print "settle"; print "button OK"; print "settle"; print "shot 5-hint"
            print "button CLOSE"; print "settle"
            next
        }
        /^expect back 7$/ && !back7 { print; print "shot 4-back7"; back7 = 1; next }
        /^expect scene clear$/ && !clear { print; print "shot 6-clear"; clear = 1; next }
        /^button "Play Game"$/ { print "shot 7-review"; exit }
        { print }' "$script" >"$played"
elif ! grep -q '^shot ' "$script"; then
    played=$out/$name-shots.play
    # Each picture is named by its order and by what the line before it expected:
    # 007-back_29.png, 008-flag_1.png, 040-scene_clear.png.
    awk '{ print }
         /^expect (back|flag|scene) / { n++; printf "shot %03d-%s_%s\n", n, $2, $3 }' "$script" >"$played"
fi

say "playing $script into $out"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
"$program" --headless --language "$language" --window "$window" --resources Resources --save "$out/save" \
    --script "$played" --shots "$out" --state-out "$out/state.json" --log "$out/log.txt" ${extra[@]+"${extra[@]}"}
rm -rf "$out/save"
say "$(ls "$out"/*.png | wc -l) pictures in $out"
