#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang in build/fuzz and runs each for SECONDS from its
# seed corpus. Fails when any target finds a crash, a hang, a leak or a sanitizer report; the input
# that did it is kept in build/fuzz/findings/.
#   scripts/fuzz.sh [SECONDS] [PROCESSES]
#     SECONDS     per target, 30 unless given
#     PROCESSES   parallel fuzzing processes per target (libFuzzer -fork), 1 unless given
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

seconds=${1:-30}
processes=${2:-1}
case "$seconds$processes" in
    *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [PROCESSES]" >&2; exit 2 ;;
esac
build_dir=build/fuzz
targets=(plist_reader atlas_reader particle_reader play_script)

ensure_packages scripts/packages-play.txt scripts/packages-test.txt
say "configuring $build_dir (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAMARKU_FUZZ=ON >/dev/null
say "building"
cmake --build "$build_dir" -j "$(jobs_count)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for target in "${targets[@]}"; do
    dict=fuzz/plist.dict
    [ "$target" = play_script ] && dict=fuzz/play_script.dict
    # New inputs go to the build folder; the seed corpus in the repo stays as it is.
    corpus="$build_dir/corpus/$target"
    findings="$build_dir/findings"
    mkdir -p "$corpus" "$findings"
    parallel=()
    [ "$processes" -gt 1 ] && parallel=(-fork="$processes")
    say "fuzzing $target for ${seconds}s"
    if ! "$build_dir/fuzz/fuzz_$target" "$corpus" "fuzz/corpus/$target" -dict="$dict" \
            -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$findings/$target-" "${parallel[@]}" >"$build_dir/$target.log" 2>&1; then
        failed+=("$target")
        tail -n 60 "$build_dir/$target.log" >&2
    fi
    # The last status line: executions so far, coverage, corpus size.
    grep -E '^#[0-9]+' "$build_dir/$target.log" | tail -n 1 | sed "s/^/[tamarku]   $target: /" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    say "fuzzing found faults in: ${failed[*]} (inputs in $build_dir/findings/)"
    exit 1
fi
say "no faults found"
