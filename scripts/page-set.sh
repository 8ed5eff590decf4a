#!/usr/bin/env bash
# Builds the page set (symbols as PDF viewers and browsers show them) and runs
# scripts/accuracy.sh over it.
#
#   scripts/page-set.sh [-g] [-s] [-v] [-p PROGRAM] [-x OPTION] [-o FOLDER]
#
# -g only makes the set (the benchmarks read some of its pictures), without reading it;
# -s reads with `vorlinde-read --strict`, -v lists the pictures not read right, -p chooses
# the program (default build/release/cli/vorlinde-read; scripts/peer-reader.sh with
# -x zxing or -x zbar measures a peer), -x passes an option to it, -o the folder the set is
# written to (default build/page-set; made again only when missing).
#
# Every picture is made here from independent encoders and renderers, never from pictures
# the reader is measured on elsewhere:
#  - pdf-*: EAN-13, EAN-8, UPC-A and UPC-E drawn by zint as EPS, turned into a PDF by
#    ghostscript and rendered by poppler (pdftoppm, with and without anti-aliasing) and by
#    ghostscript (anti-aliased) at 96 to 150 dpi, at module sizes that give 1.3 to 3 pixels per module:
#    the renderers snap the bars to whole pixels, so equal bars measure 1, 2 or 3 pixels;
#  - itf-bearer: ITF-14 and Interleaved 2 of 5 with bearer bars (a frame, or bars above and
#    below) at 1, 2 and 3 pixels per module, and enlarged by 1.5;
#  - touching-digits: EAN-13 and UPC-A whose digits touch the bars' lower ends, as a label
#    enlarged by a browser shows them (bilinear, 1.5 and 2 times);
#  - many-symbols: one 1920x1080 page with 13 symbols of every kind; the page is there 13
#    times, each copy expecting another of its texts, so that the count read right is the
#    number of its symbols read;
#  - falsepositives-pages: pages of text, tables and rules without any barcode, from PDF.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/release/cli/vorlinde-read
folder=build/page-set
accuracy_options=()
make_only=false
while getopts "gsvp:x:o:" option; do
    case "$option" in
        g) make_only=true ;;
        s) accuracy_options+=(-x --strict) ;;
        v) accuracy_options+=(-v) ;;
        p) program=$OPTARG ;;
        x) accuracy_options+=(-x "$OPTARG") ;;
        o) folder=$OPTARG ;;
        *) echo "usage: $0 [-g] [-s] [-v] [-p PROGRAM] [-x OPTION] [-o FOLDER]" >&2; exit 2 ;;
    esac
done

for tool in zint convert gs pdftoppm; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: scripts/install-deps.sh installs it" >&2
        exit 2
    fi
done

font=DejaVu-Sans
convert -list font 2>/dev/null | grep -q "Font: $font\$" || font=

# One line per symbol, fields split by |: folder, zint symbology, data, the text the
# accuracy runner expects (UPC-A and UPC-E as their EAN-13 forms).
pdf_symbols() {
    cat <<'EOF'
pdf-ean13|13|590123412345|5901234123457
pdf-ean13|13|400638133393|4006381333931
pdf-ean13|13|978020137962|9780201379624
pdf-ean8|13|1234567|12345670
pdf-ean8|13|9638507|96385074
pdf-upca|34|03600029145|0036000291452
pdf-upca|34|12345678901|0123456789012
pdf-upce|37|0123456|0012345000065
pdf-upce|37|0654321|0065100004327
EOF
}

# Resolutions and module sizes in points: the pairs from 1.3 to 3 pixels per module.
resolutions="96 110 120 135 150"
module_points="0.75 1 1.4"

# The width of zint's EPS in points and its module count, from its bounding box at a known
# module size: zint draws one module as two units of its scale.
eps_of() {
    local type=$1 data=$2 points=$3 out=$4
    zint -b "$type" -d "$data" --scale="$(awk -v p="$points" 'BEGIN { print p / 2 }')" \
        --filetype=eps -o "$out" >/dev/null
}

# An EPS as a one-page PDF of its own size.
pdf_of() {
    gs -q -dNOPAUSE -dBATCH -dSAFER -dEPSCrop -sDEVICE=pdfwrite -o "$2" "$1"
}

# Renders page 1 of a PDF at a resolution: poppler with and without anti-aliasing (the
# latter snaps every edge to a whole pixel), ghostscript anti-aliased as its viewers show it
# (without, its fill rule widens every bar by a pixel and closes the one-module spaces).
render() {
    local renderer=$1 pdf=$2 dpi=$3 out=$4
    case "$renderer" in
        poppler) pdftoppm -r "$dpi" -png -singlefile "$pdf" "${out%.png}" ;;
        poppler-aliased)
            pdftoppm -r "$dpi" -aa no -aaVector no -png -singlefile "$pdf" "${out%.png}" ;;
        ghostscript)
            gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -dGraphicsAlphaBits=4 \
                -dTextAlphaBits=4 -r"$dpi" -o "$out" "$pdf" ;;
    esac
}

make_pdf_symbols() {
    local work=$1 symbol=0
    while IFS='|' read -r name type data expected; do
        mkdir -p "$folder/$name"
        symbol=$((symbol + 1))
        for points in $module_points; do
            eps_of "$type" "$data" "$points" "$work/symbol.eps"
            pdf_of "$work/symbol.eps" "$work/symbol.pdf"
            for dpi in $resolutions; do
                local ppm
                ppm=$(awk -v p="$points" -v d="$dpi" 'BEGIN { v = p * d / 72; print (v >= 1.3 && v <= 3) ? 1 : 0 }')
                [ "$ppm" = 1 ] || continue
                for renderer in poppler poppler-aliased ghostscript; do
                    local picture="$folder/$name/$symbol-${points}pt-${dpi}dpi-$renderer.png"
                    render "$renderer" "$work/symbol.pdf" "$dpi" "$picture"
                    echo "$expected" >"${picture%.png}.txt"
                done
            done
        done
    done < <(pdf_symbols)
}

# The ITF-14 check digit of thirteen digits.
itf14_check() {
    awk -v d="$1" 'BEGIN {
        for (i = 1; i <= 13; i++) sum += substr(d, i, 1) * (i % 2 == 1 ? 3 : 1)
        print (10 - sum % 10) % 10
    }'
}

make_bearer_symbols() {
    local work=$1 out="$folder/itf-bearer"
    mkdir -p "$out"
    local data
    for data in 1234567890123 0871234500012 5012345678900; do
        local expected="$data$(itf14_check "$data")"
        for scale in 0.5 1 1.5; do
            # zint's ITF-14 carries a bearer frame; --bind gives bars above and below only.
            local stem="$out/itf14-$data-$scale"
            zint -b 89 -d "$data" --scale="$scale" --notext --whitesp=10 -o "$stem-frame.png" >/dev/null
            zint -b 3 -d "$expected" --scale="$scale" --notext --bind --border=3 --whitesp=10 \
                --vwhitesp=4 -o "$stem-bind.png" >/dev/null
            for picture in "$stem-frame" "$stem-bind"; do
                convert "$picture.png" -filter Triangle -resize 150% "$picture-150.png"
                echo "$expected" >"$picture.txt"
                echo "$expected" >"$picture-150.txt"
            done
        done
    done
}

make_touching_digits() {
    local work=$1 out="$folder/touching-digits"
    mkdir -p "$out"
    local type data expected
    while IFS='|' read -r type data expected digits; do
        for scale in 1 2; do
            local base="$work/bars.png" stem="$out/$data-${scale}x"
            zint -b "$type" -d "$data" --scale="$scale" --notext --guarddescent=0 --height=40 \
                --whitesp=10 -o "$base" >/dev/null
            # The digits in a white band below the bars, their tops a pixel or two into the
            # bars' lower ends.
            local size=$((11 * scale)) height
            height=$(identify -format %h "$base")
            convert "$base" -gravity south -background white -splice "0x$size" \
                -bordercolor white -border "0x$((4 * scale))" ${font:+-font "$font"} \
                -pointsize "$size" -fill black -gravity north \
                -annotate "+0+$((height + 4 * scale - size / 4 - scale))" "$digits" -alpha off \
                "$work/label.png"
            for factor in 150 200; do
                convert "$work/label.png" -filter Triangle -resize "$factor%" -alpha off \
                    "$stem-$factor.png"
                echo "$expected" >"$stem-$factor.txt"
            done
        done
    done <<'EOF'
13|590123412345|5901234123457|5 901234 123457
13|400638133393|4006381333931|4 006381 333931
34|03600029145|0036000291452|0 36000 29145 2
EOF
}

# A page of text lines and table rules, width x height pixels, written to $1.
draw_page() {
    local out=$1 width=$2 height=$3 seed=$4
    local -a draw=()
    local y=40 line=0
    while [ "$y" -lt $((height - 30)) ]; do
        draw+=(-pointsize $(((seed + line) % 4 == 0 ? 22 : 14))
            -draw "text 40,$y 'Item $((seed * 31 + line)): delivered $((line + 1)) of $((seed + 9)), ref. $((seed * 1000 + line * 7)) - see section $((line % 7 + 1))'")
        y=$((y + 30))
        line=$((line + 1))
    done
    for row in 0 1 2 3 4; do
        draw+=(-draw "line $((width / 2)),$((100 + row * 24)) $((width - 40)),$((100 + row * 24))")
    done
    convert -size "${width}x${height}" xc:white ${font:+-font "$font"} -fill black "${draw[@]}" \
        -alpha off -depth 8 "$out"
}

make_many_symbols() {
    local work=$1 out="$folder/many-symbols"
    mkdir -p "$out"
    draw_page "$work/page.png" 1920 1080 7
    local -a composite=() texts=()
    local index=0 type data expected
    while IFS='|' read -r type data expected; do
        local symbol="$work/symbol-$index.png"
        if [ "$type" = 13 ] || [ "$type" = 34 ] || [ "$type" = 37 ]; then
            # EAN/UPC as a browser shows a PDF at 96 dpi, 1 or 1.4 points per module.
            eps_of "$type" "$data" "$([ $((index % 2)) = 0 ] && echo 1 || echo 1.4)" "$work/symbol.eps"
            pdf_of "$work/symbol.eps" "$work/symbol.pdf"
            render poppler "$work/symbol.pdf" 96 "$symbol"
        else
            zint -b "$type" -d "$data" --scale=1 --whitesp=10 --vwhitesp=4 -o "$symbol" >/dev/null
        fi
        # Four columns of symbols below the first lines of text.
        local x=$((60 + (index % 4) * 460)) y=$((250 + (index / 4) * 200))
        composite+=("$symbol" -geometry "+$x+$y" -composite)
        texts+=("$expected")
        index=$((index + 1))
    done <<'EOF'
13|590123412345|5901234123457
13|400638133393|4006381333931
13|978020137962|9780201379624
13|501234567890|5012345678900
13|123456789012|1234567890128
34|03600029145|0036000291452
37|0123456|0012345000065
13|9638507|96385074
20|VL-2026/A7|VL-2026/A7
20|Order 4711|Order 4711
8|CODE-39 AB|CODE-39 AB
3|12345678|12345678
20|ZZ-31415|ZZ-31415
EOF
    convert "$work/page.png" "${composite[@]}" -alpha off -depth 8 "$work/many.png"
    local n=0
    for expected in "${texts[@]}"; do
        n=$((n + 1))
        cp "$work/many.png" "$out/page-$(printf '%02d' "$n").png"
        echo "$expected" >"$out/page-$(printf '%02d' "$n").txt"
    done
}

# A PostScript page (A4) of text lines, a table and rules, as office documents have them.
postscript_page() {
    local seed=$1 line y
    echo "%!PS"
    echo "/Helvetica findfont 10 scalefont setfont 0.5 setlinewidth"
    for ((line = 0; line < 60; line++)); do
        y=$((800 - line * 12))
        echo "56 $y moveto (Item $((seed * 31 + line)): delivered $((line + 1)) of $((seed + 9)), ref. $((seed * 1000 + line * 7)) - see section $((line % 7 + 1))) show"
    done
    for ((line = 0; line < 8; line++)); do
        y=$((400 + line * 14))
        echo "300 $y moveto 540 $y lineto stroke"
    done
    for ((line = 0; line < 5; line++)); do
        echo "$((300 + line * 60)) 400 moveto $((300 + line * 60)) 498 lineto stroke"
    done
    echo "showpage"
}

make_false_positives() {
    local work=$1 out="$folder/falsepositives-pages"
    mkdir -p "$out"
    local seed
    for seed in 1 2 3; do
        postscript_page "$seed" >"$work/page.ps"
        gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sPAPERSIZE=a4 -o "$work/page.pdf" \
            "$work/page.ps"
        for dpi in 96 150; do
            render poppler "$work/page.pdf" "$dpi" "$out/page$seed-${dpi}dpi-poppler.png"
            render ghostscript "$work/page.pdf" "$dpi" "$out/page$seed-${dpi}dpi-ghostscript.png"
        done
        draw_page "$out/screen$seed.png" 1920 1080 "$((seed + 20))"
    done
}

generate() {
    local work
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    mkdir -p "$folder"
    make_pdf_symbols "$work"
    make_bearer_symbols "$work"
    make_touching_digits "$work"
    make_many_symbols "$work"
    make_false_positives "$work"
}

if [ ! -d "$folder" ]; then
    echo "Making the page set in $folder ..." >&2
    generate
fi
$make_only && exit 0
scripts/accuracy.sh -p "$program" ${accuracy_options[@]+"${accuracy_options[@]}"} "$folder"
