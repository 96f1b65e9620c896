#!/usr/bin/env bash
# The contact sheets of docs/pictures: for each language, the seven pictures of scripts/shots.sh
# --tour (the title's dialog, the title, a wall, back 7, the hint, the clear scene, the review
# layer) at four window sizes, one row a size.
#   scripts/contact-sheet.sh [--build DIR] [--out DIR]
# The sheets are docs/pictures/contact-sheet-LANG.jpg (or in the folder --out names); the pictures
# themselves stay in build/shots/tour-LANG-WxH/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

build_dir=build/play
out=docs/pictures
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build_dir=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        *) echo "usage: scripts/contact-sheet.sh [--build DIR] [--out DIR]" >&2; exit 2 ;;
    esac
done
ensure_packages scripts/packages-play.txt scripts/packages-pictures.txt
mkdir -p "$out"

sizes=(540x960 1080x2400 1536x2048 1280x720)
for language in en ja zh ko; do
    tiles=()
    for size in "${sizes[@]}"; do
        scripts/shots.sh --tour --build "$build_dir" --window "$size" --language "$language" >/dev/null
        folder=build/shots/tour-$language-$size
        for picture in "$folder"/*.png; do
            tiles+=(-label "$size $(basename "$picture" .png | cut -d- -f2)" "$picture")
        done
    done
    # Each picture fitted into a tile 300 high; a landscape window keeps its shape.
    montage "${tiles[@]}" -tile 7x"${#sizes[@]}" -geometry 'x300+6+6' -pointsize 13 \
        -background '#f4f1ec' -title "Tamarku ($language): title dialog, title, wall, back 7, hint, clear, review" \
        -quality 82 "$out/contact-sheet-$language.jpg"
    say "$out/contact-sheet-$language.jpg"
done
