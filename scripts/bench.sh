#!/usr/bin/env bash
# Builds the release build and prints the game's performance figures against their floors
# (docs/performance.md): the room tools' figures (bench/roomtools/), then tamarku_bench's (start-up,
# busiest frame, move, saving tap, memory), then the window's (idle CPU, frames a second while every
# frame is drawn, cold start) in a real window under an X server of its own (bench/window/).
#   scripts/bench.sh [--no-room-tools | --room-tools-only] [--no-window | --window-only]
#                    [--drop-caches] [tamarku_bench options, for instance --only tap, --accelerated]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

room_tools=yes
window=yes
figures=yes
bench_args=()
window_args=()
for argument in "$@"; do
    case "$argument" in
        --no-room-tools) room_tools=no ;;
        --room-tools-only) room_tools=only ;;
        --no-window) window=no ;;
        --window-only) figures=no; room_tools=no ;;
        --drop-caches) window_args+=(--drop-caches) ;;
        *) bench_args+=("$argument") ;;
    esac
done

ensure_packages scripts/packages-play.txt scripts/packages-test.txt
[ "$window" = yes ] && [ "$room_tools" != only ] && ensure_packages scripts/packages-bench.txt
build_dir=build/release
say "configuring $build_dir"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
say "building"
cmake --build "$build_dir" -j "$(jobs_count)" --target tamarku_bench tamarku plain_window

# The solver's and the lint's figures, against the version before their compact search state
# (the commit below), built from this repository's history into a folder of its own.
if [ "$room_tools" != no ]; then
  baseline_commit=0632cd9
  baseline=build/roomtools-baseline
  if git cat-file -e "$baseline_commit^{commit}" 2>/dev/null; then
    say "building the room tools of $baseline_commit in $baseline"
    rm -rf "$baseline/src" && mkdir -p "$baseline/src"
    git archive "$baseline_commit" | tar -x -C "$baseline/src"
    cmake -S "$baseline/src" -B "$baseline/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMARKU_TESTS=OFF \
      -DTAMARKU_BENCH=OFF >/dev/null
    cmake --build "$baseline/build" -j "$(jobs_count)" --target tamarku-solve tamarku-lint >/dev/null
    cmake --build "$build_dir" -j "$(jobs_count)" --target tamarku-solve tamarku-lint >/dev/null
    say "measuring the solver and the lint (about four minutes)"
    python3 bench/roomtools/figures.py --baseline "$baseline/build" --current "$build_dir/tools" Resources
  else
    say "no commit $baseline_commit in this clone (a shallow one?): the room tools' figures are skipped"
  fi
  [ "$room_tools" = only ] && exit 0
fi

if [ "$figures" = yes ]; then
    say "measuring tamarku_bench's figures (about two minutes)"
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$build_dir/tamarku_bench" "${bench_args[@]}"
fi
if [ "$window" = yes ]; then
    say "measuring in a real window (about five minutes)"
    python3 -u bench/window/window_figures.py --game "$build_dir/tamarku" --plain "$build_dir/plain_window" \
        "${window_args[@]}"
fi
