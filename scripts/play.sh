#!/usr/bin/env bash
# Builds the game and starts it in a window; without a display, says how to play a script headless.
#   scripts/play.sh [OPTION]...    the options are tamarku's (scripts/play.sh --help lists them)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

ensure_packages scripts/packages-play.txt
build_dir=build/play
say "configuring $build_dir"
configure_game "$build_dir"
say "building the game"
build_game "$build_dir"
program="$build_dir/tamarku"
if [ ! -x "$program" ]; then
    say "the game was not built: SDL2 was not found (see scripts/packages-play.txt)"
    exit 1
fi

headless=no
for arg in "$@"; do
    case "$arg" in --headless|--help|-h) headless=yes ;; esac
done
if [ "$headless" = no ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    say "there is no display here, so no window can open. Play a script headless instead"
    say "(in a throw-away save folder, so that a player's saved game is left alone):"
    script=scripts/playtests/first-steps.play
    if [ -f Resources/res/back.plist ] && [ -f "$script" ]; then
        say "  $program --headless --save \"\$(mktemp -d)\" --script $script --shots shots --state-out state.json"
    else
        say "  $program --headless --save \"\$(mktemp -d)\" --test-ads --resources tests/data/game/scenes \\"
        say "      --script tests/data/playtests/first-visit.play --shots shots --state-out state.json"
    fi
    say "(docs/play-scripts.md describes the scripts; $program --help lists the options)"
    exit 3
fi
exec "$program" "$@"
