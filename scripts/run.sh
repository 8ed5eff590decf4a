#!/usr/bin/env bash
# Builds Vorlinde and runs it: the desktop application when there is a display, otherwise
# the command-line reader over a bundled sample picture.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh scripts/packages-run.txt
scripts/build.sh release >/dev/null

# With a display, X11 or Wayland, the desktop application.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/release/app/vorlinde ]; then
    exec build/release/app/vorlinde "$@"
fi

# Without one, show the engine at work through vorlinde-read.
sample=share/samples/code128.png
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: reading the sample picture $sample with vorlinde-read."
else
    echo "The desktop application is not built: reading the sample picture $sample with vorlinde-read."
fi
echo "\$ build/release/cli/vorlinde-read $sample"
build/release/cli/vorlinde-read "$sample"
echo
echo "Read your own pictures with: build/release/cli/vorlinde-read PICTURE..."
echo "(--help lists the options.)"
