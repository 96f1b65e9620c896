#!/usr/bin/env bash
# Pictures of the game's text in the four languages: the first story message, a hint and the review
# layer, taken while the walkthrough plays headless.
#   scripts/text-pictures.sh [--program PATH] [--label NAME] [--out DIR] [--window WxH]
# Writes OUT/text-LANG-{story,hint,review}-NAME.png (default: docs/pictures, NAME "after", 540x960).
# The program defaults to build/play/tamarku, built as scripts/play.sh builds it; give another
# build's program (of an older commit, say) with NAME "before" to compare.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

program=""
label=after
out=docs/pictures
window=540x960
while [ $# -gt 0 ]; do
    case "$1" in
        --program) program=$2; shift 2 ;;
        --label) label=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --window) window=$2; shift 2 ;;
        *) echo "usage: scripts/text-pictures.sh [--program PATH] [--label NAME] [--out DIR] [--window WxH]" >&2; exit 2 ;;
    esac
done
if [ -z "$program" ]; then
    program=build/play/tamarku
    say "building the game in build/play"
    [ -f build/play/CMakeCache.txt ] || cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build/play -j "$(jobs_count)" --target tamarku >/dev/null
fi
[ -x "$program" ] || { echo "scripts/text-pictures.sh: no program $program" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for language in ja en zh ko; do
    # The walkthrough without its English expectations, with a shot of the first story message, a
    # hint opened after the opening story, and a shot of the review layer after the escape.
    python3 - "$language" scripts/playtests/walkthrough.play "$work/$language.play" <<'PY'
import sys
language, source, target = sys.argv[1:4]
lines = open(source, encoding="utf-8").read().split("\n")
played, state = [], "start"
for i, line in enumerate(lines):
    if line.startswith("expect text"):
        if state == "escaped" and "Congratulations" in line:
            state = "clear"
        continue
    if language == "ja":
        line = line.replace('button "Play Game"', 'button "PLAY GAME"')
    played.append(line)
    if state == "start" and line == "expect back 4":
        played.append("shot story")
        state = "story"
    elif state == "story" and line.startswith("expect no-flag "):
        played += ["hint", "settle", "button OK", "settle", "shot hint", "button CLOSE", "settle"]
        state = "playing"
    elif state == "playing" and line == "expect scene clear":
        state = "escaped"
    elif state == "clear" and line == "settle":
        played.append("shot review")
        state = "done"
open(target, "w", encoding="utf-8").write("\n".join(played))
PY
    mkdir -p "$work/$language-shots"
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$program" --headless --language "$language" \
        --window "$window" --save "$work/$language-save" --script "$work/$language.play" \
        --shots "$work/$language-shots" >"$work/$language.log" 2>&1 ||
        { cat "$work/$language.log" >&2; echo "scripts/text-pictures.sh: the $language walkthrough failed" >&2; exit 1; }
    for moment in story hint review; do
        cp "$work/$language-shots/$moment.png" "$out/text-$language-$moment-$label.png"
    done
    say "$language: $out/text-$language-{story,hint,review}-$label.png"
done
