#!/usr/bin/env bash
# Builds the release build and prints the game's performance figures against their floors
# (docs/performance.md): first tamarku_bench's (start-up, busiest frame, move, saving tap, memory;
# options go to it, for instance --only tap, --accelerated), then the window's (idle CPU, frames a
# second while every frame is drawn, cold start) in a real window under an X server of its own.
#   scripts/bench.sh [tamarku_bench options] [--window-only] [--no-window] [--drop-caches]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

bench_args=()
window=yes
figures=yes
window_args=()
for argument in "$@"; do
    case "$argument" in
        --no-window) window=no ;;
        --window-only) figures=no ;;
        --drop-caches) window_args+=(--drop-caches) ;;
        *) bench_args+=("$argument") ;;
    esac
done

ensure_packages scripts/packages-test.txt
ensure_packages scripts/packages-play.txt
[ "$window" = yes ] && ensure_packages scripts/packages-bench.txt
build_dir=build/release
say "configuring $build_dir"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
say "building"
cmake --build "$build_dir" -j "$(jobs_count)" --target tamarku_bench tamarku plain_window
if [ "$figures" = yes ]; then
    say "measuring tamarku_bench's figures (about two minutes)"
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$build_dir/tamarku_bench" "${bench_args[@]}"
fi
if [ "$window" = yes ]; then
    say "measuring in a real window (about five minutes)"
    python3 -u bench/window/window_figures.py --game "$build_dir/tamarku" --plain "$build_dir/plain_window" \
        "${window_args[@]}"
fi
