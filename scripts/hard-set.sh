#!/usr/bin/env bash
# Builds the hard test set (symbols as screens show them after non-integer zoom, JPEG
# compression and a slight turn, plus screen-like pictures without any barcode) and runs
# scripts/accuracy.sh over it.
#
#   scripts/hard-set.sh [-s] [-v] [-p PROGRAM] [-o FOLDER]
#
# -s reads with `vorlinde-read --strict` (the reader's own two passes alone), -v lists the
# pictures not read right, -p chooses the program (default build/release/cli/vorlinde-read),
# -o the folder the set is written to (default build/hard-set; made again only when missing).
#
# For every symbology: zint draws one symbol at 1 and one at 2 pixels per module; ImageMagick
# scales each by 1.25, 1.5 and 1.75 with bilinear (Triangle), bicubic (Catrom) and Lanczos
# filters, as PNG and as JPEG of quality 70, and turns the PNGs by -3 and +3 degrees; a few
# of them are also pasted into screen-sized pictures of text, tables, rulers and charts.
# The folder falsepositives-screens holds such screens without any barcode.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/release/cli/vorlinde-read
folder=build/hard-set
accuracy_options=()
while getopts "svp:o:" option; do
    case "$option" in
        s) accuracy_options+=(-x --strict) ;;
        v) accuracy_options+=(-v) ;;
        p) program=$OPTARG ;;
        o) folder=$OPTARG ;;
        *) echo "usage: $0 [-s] [-v] [-p PROGRAM] [-o FOLDER]" >&2; exit 2 ;;
    esac
done

for tool in zint convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: scripts/install-deps.sh installs it" >&2
        exit 2
    fi
done
# A stand-in for ImageMagick that only converts PNG files to PPM is not enough.
if ! convert -size 2x2 xc:white -filter Lanczos -resize 150% png:- >/dev/null 2>&1; then
    echo "convert cannot resize: install ImageMagick (Debian package imagemagick)" >&2
    exit 2
fi

font=DejaVu-Sans
convert -list font 2>/dev/null | grep -q "Font: $font\$" || font=

# One line per symbol, fields split by |: folder, zint symbology, data, the text the accuracy runner expects
# (see scripts/accuracy.sh: UPC-A and UPC-E as their EAN-13 forms).
symbols() {
    cat <<'EOF'
code128|20|VL-2026/A7|VL-2026/A7
code128|20|Hello 123|Hello 123
ean8|13|1234567|12345670
ean8|13|9638507|96385074
ean13|13|590123412345|5901234123457
ean13|13|400638133393|4006381333931
upca|34|03600029145|0036000291452
upca|34|12345678901|0123456789012
upce|37|0123456|0012345000065
upce|37|0654321|0065100004327
code39|8|CODE-39 AB|CODE-39 AB
code39|8|VL2026|VL2026
i25|3|12345678|12345678
i25|3|90817263|90817263
identcode|22|12345678901|123456789016
identcode|22|56310243031|563102430313
EOF
}

# Text-like lines, a table, a ruler and a bar chart on a white screen of the given size.
draw_screen() {
    local out=$1 width=$2 height=$3 seed=$4
    local -a draw=()
    local y=30 line=0
    while [ "$y" -lt $((height - 20)) ]; do
        local size=$(((seed + line) % 3 == 0 ? 20 : 13))
        draw+=(-pointsize "$size" -draw "text 24,$y 'Line $line of the report: order $((seed * 97 + line * 13)) shipped, total $((seed + line)).$((line % 10))0 EUR, see page $((line + 2))'")
        y=$((y + size + 14))
        line=$((line + 1))
    done
    # A table at the right, a ruler along the bottom and a bar chart at the top right.
    local tx=$((width - 420)) ty=$((height / 2 - 60))
    draw+=(-fill white -draw "rectangle $tx,$ty $((tx + 400)),$((ty + 160))" -fill black)
    for row in 0 1 2 3 4 5; do
        draw+=(-draw "line $tx,$((ty + row * 32)) $((tx + 400)),$((ty + row * 32))")
    done
    for column in 0 1 2 3 4; do
        draw+=(-draw "line $((tx + column * 100)),$ty $((tx + column * 100)),$((ty + 160))")
    done
    local ry=$((height - 40))
    draw+=(-fill white -draw "rectangle 0,$((ry - 4)) $width,$height" -fill black)
    for ((x = 20; x < width - 20; x += 8)); do
        local tick=$((x % 80 == 20 ? 24 : (x % 40 == 20 ? 16 : 9)))
        draw+=(-draw "line $x,$ry $x,$((ry + tick))")
    done
    local cx=$((width - 420)) cy=40
    draw+=(-fill white -draw "rectangle $cx,$cy $((cx + 400)),$((cy + 130))" -fill black)
    for bar in $(seq 0 14); do
        local barHeight=$(((bar * 37 + seed * 11) % 110 + 10))
        draw+=(-fill "gray$(((bar * 17) % 60))" -draw "rectangle $((cx + 10 + bar * 26)),$((cy + 125 - barHeight)) $((cx + 26 + bar * 26)),$((cy + 125))")
    done
    # Eight bits per channel and no alpha channel, as a screenshot.
    convert -size "${width}x${height}" xc:white ${font:+-font "$font"} -fill black "${draw[@]}" \
        -alpha off -depth 8 "$out"
}

generate() {
    local work
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    mkdir -p "$folder/falsepositives-screens" "$folder/screens"
    local screen=0 symbol=0
    while IFS='|' read -r name type data expected; do
        mkdir -p "$folder/$name"
        symbol=$((symbol + 1))
        for scale in 1 2; do
            # zint's raster scale 0.5 draws one pixel per module.
            local base="$work/base.png" stem="$folder/$name/$symbol-${scale}px" zscale=0.5
            [ "$scale" = 1 ] || zscale=1
            zint -b "$type" -d "$data" --scale="$zscale" --whitesp=10 --vwhitesp=4 \
                -o "$base" >/dev/null
            for factor in 125 150 175; do
                for filter in Triangle Catrom Lanczos; do
                    local picture="$stem-$factor-$filter"
                    convert "$base" -filter "$filter" -resize "$factor%" "$picture.png"
                    convert "$picture.png" -quality 70 "$picture-q70.jpg"
                    for angle in -3 3; do
                        convert "$picture.png" -background white -rotate "$angle" \
                            "$picture-turned$angle.png"
                    done
                    for file in "$picture".png "$picture"-*; do
                        echo "$expected" >"${file%.*}.txt"
                    done
                done
                # Screen-sized pictures with the bilinear symbol amid text.
                local shown="$stem-$factor-Triangle.png" page="$folder/screens/$((screen))"
                draw_screen "$work/screen.png" 1280 720 "$screen"
                convert "$work/screen.png" "$shown" -geometry "+$((120 + screen * 23 % 300))+$((150 + screen * 37 % 250))" \
                    -composite -alpha off -depth 8 "$page.png"
                convert "$page.png" -quality 70 "$page-q70.jpg"
                echo "$expected" >"$page.txt"
                echo "$expected" >"$page-q70.txt"
                screen=$((screen + 1))
            done
        done
    done < <(symbols)
    for seed in $(seq 0 11); do
        draw_screen "$folder/falsepositives-screens/$seed.png" 1280 720 "$((seed + 50))"
        convert "$folder/falsepositives-screens/$seed.png" -quality 70 \
            "$folder/falsepositives-screens/$seed-q70.jpg"
    done
}

if [ ! -d "$folder" ]; then
    echo "Making the hard set in $folder ..." >&2
    generate
fi
scripts/accuracy.sh -p "$program" "${accuracy_options[@]}" "$folder"
