#!/usr/bin/env bash
# Builds and runs every test: each fuzz target briefly (when clang is there), then the
# tests twice, an optimised build with debug info and a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and last the install checks of the Debian package. Fails on
# any failing test, fuzz finding, sanitizer report or install check.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh scripts/packages-run.txt scripts/packages-deb.txt \
    scripts/packages-test.txt

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

status=0
# Every fuzz target for 20 s on its seed corpus plus random input, so that a regression
# shows here; longer runs: make fuzz.
if command -v clang++ >/dev/null; then
    echo "=== fuzz targets ==="
    scripts/fuzz.sh 20 || status=1
fi

for flavour in release asan; do
    echo "=== $flavour build ==="
    scripts/build.sh "$flavour"
    echo "=== $flavour tests ==="
    if ! ctest --test-dir "build/$flavour" --output-on-failure --parallel "$(nproc)" \
            --timeout 600; then
        status=1
    fi
done

# What a user installs: the package built without tests, installed into a fresh root.
echo "=== install checks ==="
scripts/check-install.sh || status=1
exit $status
