#!/usr/bin/env bash
# Builds every asset the game ships into Resources/: the content lists, the pictures (drawn as SVG into
# assets/art/; the image files rendered into Resources/res, the frames rendered and packed by
# `tamarku-room build` into the room's atlases, listed in Resources/atlases.plist, and the game's own
# frames into the atlases of Resources/game/), the sounds, and the manifest of source hashes that the
# asset test compares with. tamarku-room build also runs the lint and the solver on the result.
#
#   tools/assets/build.sh            (JOBS=N for parallel work, 2 by default)
#
# Installs what is missing of scripts/packages-play.txt, packages-test.txt and packages-assets.txt (rsvg-convert,
# sox, lame) and builds tamarku-room in build/assets/tools.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs="${JOBS:-2}"
work="$repo/build/assets"
res="$repo/Resources/res"
cd "$repo"
. scripts/lib.sh
ensure_packages scripts/packages-play.txt scripts/packages-test.txt scripts/packages-assets.txt

for tool in rsvg-convert sox lame python3 cmake; do
  command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing (see scripts/packages-assets.txt)" >&2; exit 1; }
done

echo "== content"
python3 tools/room/make_content.py "$res"

echo "== drawings"
python3 tools/room/make_art.py assets/art

echo "== image files"
find assets/art/files -name '*.svg' -print0 |
  xargs -0 -P "$jobs" -I{} sh -c 'n=$(basename "$1" .svg); rsvg-convert -o "$2/$n.png" "$1"' _ {} "$res"

echo "== sounds"
rm -f "$res"/*.mp3
python3 tools/assets/make_sounds.py "$res" "$jobs"

echo "== frames, atlases and checks (tamarku-room build)"
cmake -S . -B "$work/tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMARKU_TESTS=OFF -DTAMARKU_BENCH=OFF >/dev/null
cmake --build "$work/tools" --target tamarku-room -j "$jobs" >/dev/null
"$work/tools/tools/roompack/tamarku-room" build Resources --art assets/art/frames --work "$work/room" \
  --game-atlases --jobs "$jobs"

echo "== manifest"
python3 tools/assets/manifest.py write
