#!/usr/bin/env bash
# Builds the release build and prints the game's five performance figures against their floors
# (docs/performance.md). Options go to tamarku_bench (for instance --only tap, --accelerated).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

ensure_packages scripts/packages-play.txt scripts/packages-test.txt
build_dir=build/release
say "configuring $build_dir"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
say "building"
cmake --build "$build_dir" -j "$(jobs_count)" --target tamarku_bench
say "measuring (about two minutes)"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
exec "$build_dir/tamarku_bench" "$@"
