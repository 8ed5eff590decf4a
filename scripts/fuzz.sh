#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer, in
# build/fuzz) and runs each for SECONDS on its seed corpus (fuzz/corpus/<target>) plus
# random input. Fails when any target finds a crash, a leak, a hang or undefined behaviour;
# the input that shows it is kept in build/fuzz/findings/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: parse scan geometry keys settings image
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
all_targets=(parse scan geometry keys settings image)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

# The longest input each target reads in full (a few hundred pixels a side for scan).
declare -A max_len=([parse]=512 [scan]=8192 [geometry]=256 [keys]=4096 [settings]=4096
                    [image]=65536)

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ not found (install clang and libclang-rt-14-dev)" >&2
    exit 2
fi

build=build/fuzz
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLINDE_WERROR=ON -DVORLINDE_BUILD_FUZZ=ON \
        -DVORLINDE_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" \
    --target "${targets[@]/#/vorlinde_fuzz_}"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TMPDIR=${TMPDIR:-/tmp}

status=0
summary=()
for target in "${targets[@]}"; do
    program="$build/fuzz/vorlinde_fuzz_$target"
    # New inputs go to a working corpus, so that the committed seeds change only by hand.
    work="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$work" "$findings"
    log="$build/$target.log"
    echo "=== fuzz $target: $seconds s ==="
    if "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
            -max_len="${max_len[$target]:-4096}" -print_final_stats=1 \
            -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
        executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        summary+=("$target: ${executions:-?} executions, no finding")
    else
        status=1
        summary+=("$target: FINDING, see $log and $findings/")
        tail -n 60 "$log" >&2
    fi
done
printf '%s\n' "${summary[@]}"
exit $status
