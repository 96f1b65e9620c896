#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh                  normal build in build/test (g++)
#   scripts/test.sh --sanitize       AddressSanitizer + UndefinedBehaviorSanitizer build with clang in
#                                    build/sanitize
#   scripts/test.sh --werror         warnings are errors in every build this makes
#   scripts/test.sh --both-compilers also builds everything with the other compiler first (g++ 12 and
#                                    clang 14), without running it, and says each build's warnings
#   scripts/test.sh --fuzz S         also runs each fuzz target for S seconds first (scripts/fuzz.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

usage() {
    echo "usage: scripts/test.sh [--sanitize] [--werror] [--both-compilers] [--fuzz SECONDS]" >&2
    exit 2
}
sanitize=OFF
werror=OFF
both_compilers=no
build_dir=build/test
fuzz_seconds=""
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) sanitize=ON; build_dir=build/sanitize ;;
        --werror) werror=ON ;;
        --both-compilers) both_compilers=yes ;;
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
# The sanitizer build is clang's; the normal build is g++'s.
compiler=gcc
[ "$sanitize" = ON ] && compiler=clang

# ---- compilers: the build with the other compiler (--both-compilers) ---------------------------
# Every target is compiled (optimised at -O1, so that the flow warnings are there, without debug
# information, which is most of the compile time) and nothing of it is run. The Release build
# (-O3, scripts/bench.sh) is clean too: cmake/Warnings.cmake turns off g++ 12's false -Wrestrict.
if [ "$both_compilers" = yes ]; then
    other=clang
    [ "$compiler" = clang ] && other=gcc
    other_dir=build/compile-$other
    say "configuring $other_dir ($(compiler_name "$other"), warnings as errors: $werror)"
    with_compiler "$other" cmake -S . -B "$other_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" \
        -DTAMARKU_WERROR="$werror" >/dev/null
    say "building everything with $(compiler_name "$other")"
    build_counting_warnings "$other_dir" "$(compiler_name "$other")"
fi
# ---- end of the compilers' step ----------------------------------------------------------------

say "configuring $build_dir ($(compiler_name "$compiler"), sanitizers: $sanitize, warnings as errors: $werror)"
# The sanitizer build is compiled at -O1 with line tables only: it compiles about twice as fast as
# -O2 -g, and its reports still carry file and line.
build_type=RelWithDebInfo
[ "$sanitize" = ON ] && build_type=Sanitize
with_compiler "$compiler" cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DTAMARKU_SANITIZE="$sanitize" -DTAMARKU_WERROR="$werror" >/dev/null
say "building"
build_counting_warnings "$build_dir" "$(compiler_name "$compiler")"
say "running the tests"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# --- The browser edition: built once (build/web), played in headless Chromium (web/test/) -------
say "the browser edition: building build/web/site and playing it in headless Chromium"
web_options=(--test)
[ "$werror" = ON ] && web_options+=(--werror)
bash scripts/web.sh "${web_options[@]}"
# --- end of the browser edition's step -----------------------------------------------------------
# The short fuzz runs first, so that the test runner's summary is the last thing printed.
if [ -n "$fuzz_seconds" ]; then
    bash scripts/fuzz.sh "$fuzz_seconds"
fi
ctest --test-dir "$build_dir" --output-on-failure -j "$(jobs_count)" --timeout 600
