#!/usr/bin/env bash
# Builds every asset the game ships into Resources/: the content lists, the pictures (rendered from
# assets/art/ and packed into the room's atlases, listed in Resources/atlases.plist, and the game's
# own frames into the atlases of Resources/game/), the sounds, and the manifest of source
# hashes that the asset test compares with.
#
#   tools/assets/build.sh            (JOBS=N for parallel work, 2 by default)
#
# Installs what is missing of scripts/packages-play.txt, packages-test.txt and packages-assets.txt (rsvg-convert,
# sox, lame) and builds the packer in build/assets/tools.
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

echo "== rendering"
rm -rf "$work/frames" "$work/game-frames"
mkdir -p "$work/frames"
find assets/art/frames -name '*.svg' -print0 |
  xargs -0 -P "$jobs" -I{} sh -c 'n=$(basename "$1" .svg); rsvg-convert -o "$2/$n.png" "$1"' _ {} "$work/frames"
find assets/art/files -name '*.svg' -print0 |
  xargs -0 -P "$jobs" -I{} sh -c 'n=$(basename "$1" .svg); rsvg-convert -o "$2/$n.png" "$1"' _ {} "$res"

python3 tools/assets/game_frames.py "$work/frames" "$work/game-frames"

echo "== packing"
cmake -S . -B "$work/tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMARKU_TESTS=OFF -DTAMARKU_BENCH=OFF >/dev/null
cmake --build "$work/tools" --target atlas_packer -j "$jobs" >/dev/null
rm -rf Resources/atlas*.png Resources/atlas*.plist Resources/game
"$work/tools/tools/atlas-packer/atlas_packer" --in "$work/game-frames" --out Resources/game --prefix game \
  --count 0 --max 4096 --padding 2 --manifest atlases.plist
"$work/tools/tools/atlas-packer/atlas_packer" --in "$work/frames" --out Resources --count 0 --max 4096 --padding 2 \
  --manifest atlases.plist

echo "== sounds"
rm -f "$res"/*.mp3
python3 tools/assets/make_sounds.py "$res" "$jobs"

echo "== manifest"
python3 tools/assets/manifest.py write
