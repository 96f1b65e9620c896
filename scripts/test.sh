#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh              normal build in build/test
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build/sanitize
#   scripts/test.sh --fuzz S     also runs each fuzz target for S seconds first (scripts/fuzz.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

usage() {
    echo "usage: scripts/test.sh [--sanitize] [--fuzz SECONDS]" >&2
    exit 2
}
sanitize=OFF
build_dir=build/test
fuzz_seconds=""
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) sanitize=ON; build_dir=build/sanitize ;;
        --fuzz)
            [ $# -ge 2 ] || usage
            fuzz_seconds=$2
            shift
            ;;
        *) usage ;;
    esac
    shift
done

ensure_packages scripts/packages-play.txt scripts/packages-test.txt
say "configuring $build_dir (sanitizers: $sanitize)"
# The sanitizer build is compiled at -O1 with line tables only: it compiles about twice as fast as
# -O2 -g, and its reports still carry file and line.
build_type=RelWithDebInfo
[ "$sanitize" = ON ] && build_type=Sanitize
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DTAMARKU_SANITIZE="$sanitize" >/dev/null
say "building"
cmake --build "$build_dir" -j "$(jobs_count)"
say "running the tests"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
# --- The browser edition: built once (build/web), played in headless Chromium (web/test/) -------
say "the browser edition: building build/web/site and playing it in headless Chromium"
bash scripts/web.sh --test
# --- end of the browser edition's step -----------------------------------------------------------
# The short fuzz runs first, so that the test runner's summary is the last thing printed.
if [ -n "$fuzz_seconds" ]; then
    bash scripts/fuzz.sh "$fuzz_seconds"
fi
ctest --test-dir "$build_dir" --output-on-failure -j "$(jobs_count)" --timeout 600
