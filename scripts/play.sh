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
program="$build_dir/tamarku"
if [ ! -x "$program" ]; then
    program="$build_dir/engine_demo"
    say "the game program is not built yet; starting the engine demo instead"
fi
if [ ! -x "$program" ]; then
    say "nothing to start: SDL2 was not found (see scripts/packages-play.txt); the tests are: scripts/test.sh"
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    say "there is no display here; try it without one:"
    say "  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $build_dir/engine_demo --frames 120 --shot demo.png"
    exit 1
fi
exec "$program" "$@"
