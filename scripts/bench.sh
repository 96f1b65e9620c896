#!/usr/bin/env bash
# Builds the release build and prints the game's five performance figures against their floors
# (docs/performance.md), after the room tools' figures (bench/roomtools/). Options go to
# tamarku_bench (for instance --only tap, --accelerated); a first option --no-room-tools skips the
# room tools, --room-tools-only measures nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

ensure_packages scripts/packages-play.txt scripts/packages-test.txt
build_dir=build/release
say "configuring $build_dir"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
say "building"
cmake --build "$build_dir" -j "$(jobs_count)" --target tamarku_bench

# The solver's and the lint's figures, against the version before their compact search state
# (the commit below), built from this repository's history into a folder of its own.
room_tools=yes
case "${1:-}" in
  --no-room-tools) room_tools=no; shift ;;
  --room-tools-only) room_tools=only; shift ;;
esac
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
    say "measuring the solver and the lint (about eight minutes)"
    python3 bench/roomtools/figures.py --baseline "$baseline/build" --current "$build_dir/tools" Resources
  else
    say "no commit $baseline_commit in this clone (a shallow one?): the room tools' figures are skipped"
  fi
  [ "$room_tools" = only ] && exit 0
fi

say "measuring (about two minutes)"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
exec "$build_dir/tamarku_bench" "$@"
