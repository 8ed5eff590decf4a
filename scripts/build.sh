#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh release   optimised with debug info, in build/release
#   scripts/build.sh asan      AddressSanitizer + UndefinedBehaviorSanitizer, in build/asan
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
shift || true
case "$flavour" in
    release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DVORLINDE_SANITIZE=ON) ;;
    *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "build/$flavour/CMakeCache.txt" ]; then
    cmake -S . -B "build/$flavour" "${generator[@]}" -DVORLINDE_WERROR=ON "${flags[@]}" "$@"
else
    cmake -S . -B "build/$flavour" -DVORLINDE_WERROR=ON "${flags[@]}" "$@" >/dev/null
fi
cmake --build "build/$flavour" --parallel "$(nproc)"
