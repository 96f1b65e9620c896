#!/usr/bin/env bash
# Builds the game and starts it in a window (or says how to play headless without a display).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

ensure_packages scripts/packages-test.txt scripts/packages-play.txt
build_dir=build/play
say "configuring $build_dir"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
say "building"
cmake --build "$build_dir" -j "$(jobs_count)"
if [ -x "$build_dir/tamarku" ]; then
    exec "$build_dir/tamarku" "$@"
fi
say "the game program is not built yet; the engine tests are: scripts/test.sh"
