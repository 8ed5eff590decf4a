#!/usr/bin/env bash
# Builds everything and says what there is to run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh scripts/packages-test.txt
scripts/build.sh release >/dev/null
echo "Built the recognition engine (build/release/engine/libvorlinde_engine.a)."
echo "Run the tests with: make test"
