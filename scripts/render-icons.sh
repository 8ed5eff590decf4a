#!/usr/bin/env bash
# Renders the application icon's PNGs from its SVG, one per size of the hicolor theme.
# The PNGs are committed, so that building needs no SVG renderer; run this after
# changing the SVG. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."

svg=share/icons/hicolor/scalable/apps/org.vorlinde.Vorlinde.svg
for size in 16 22 24 32 48 64 128 256 512; do
    folder=share/icons/hicolor/${size}x${size}/apps
    mkdir -p "$folder"
    rsvg-convert --width "$size" --height "$size" --output "$folder/org.vorlinde.Vorlinde.png" "$svg"
done
