#!/usr/bin/env bash
# Takes the screenshots of share/screenshots/ (README, AppStream metainfo) from our own
# windows: Vorlinde on a private X server with a window manager and a tray, fresh settings,
# and a delivery note with a Code 128 on the screen, driven by xdotool.
#   scripts/take-screenshots.sh [path/to/vorlinde]     (default: the release build's)
# Needs the test packages (Xvfb, openbox, trayer, zint, xdotool, ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/release/app/vorlinde}
out=share/screenshots
display=:71
width=1280
height=720
work=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap finish EXIT

Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
trayer --edge top --align right --widthtype request --height 24 --transparent false \
    --tint 0x303440 >/dev/null 2>&1 &
pids+=($!)

# The screen: a delivery note with a Code 128, as a document viewer shows it, filling the
# screen below its title bar.
zint --barcode=20 --data="VL-2026-00417" --height=40 --scale=2 --output="$work/code.png"
/usr/bin/convert -size 760x620 xc:white -font DejaVu-Sans -fill '#202020' \
    -pointsize 30 -annotate +50+70 'Delivery note 2026-00417' \
    -pointsize 18 -annotate +50+120 'Tormvel Supplies, Hafenstrasse 12' \
    -annotate +50+150 '48 x  Shelf bracket, galvanised' \
    -annotate +50+180 '12 x  Wall anchor set' \
    "$work/code.png" -geometry +50+250 -composite "$work/page.png"
/usr/bin/convert -size "${width}x$((height - 20))" xc:'#d8dbe0' "$work/page.png" \
    -gravity north -geometry +0+40 -composite "$work/screen.png"
display -title 'Delivery note 2026-00417.pdf' -geometry +0+0 "$work/screen.png" &
pids+=($!)
sleep 1

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Tormvel"
printf '[General]\nStartupHelp=0\n' >"$XDG_CONFIG_HOME/Tormvel/Vorlinde.conf"
"$program" >/dev/null 2>&1 &
pids+=($!)
sleep 3

shot() { import -window root "$work/$1.png" && /usr/bin/convert "$work/$1.png" -strip "$out/$1.png"; }
mkdir -p "$out"
xdotool key ctrl+alt+b
sleep 2
# Select the barcode with the mouse and read it.
xdotool mousemove 285 285 mousedown 1 mousemove 600 400 mousemove 1000 515 mouseup 1
sleep 1
shot workspace
xdotool mousemove 453 683 click 1
sleep 2
shot results
xdotool key Escape
sleep 1
xdotool mousemove 43 706 click 1
sleep 2
shot settings
