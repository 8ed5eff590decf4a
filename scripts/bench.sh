#!/usr/bin/env bash
# Measures the engine against ZXing-C++ on screen-sized pictures:
#  1. scan time (Google Benchmark, both readers in one run, CPU time per scan) and the
#     ratio Vorlinde / ZXing for each picture;
#  2. peak memory of vorlinde-read against `ZXingReader -noscale` on the same 3840x2160
#     PNG, with /usr/bin/time -v;
#  3. whole-process time of vorlinde-read against ZXingReader (scripts/process-bench.sh) on
#     the screens of 1. with and without a symbol, a page with 13 symbols (from the page
#     set) and small selections, as the user runs them from the command line.
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=grid).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh scripts/packages-run.txt scripts/packages-test.txt \
    scripts/packages-bench.txt
scripts/page-set.sh -g

build=build/bench
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLINDE_WERROR=ON \
    -DVORLINDE_BUILD_BENCH=ON -DVORLINDE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vorlinde_bench vorlinde-read --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
results="$build/scan-times.csv"
echo "=== Scan time ==="
"$build/bench/vorlinde_bench" --benchmark_out="$results" --benchmark_out_format=csv "$@"

echo
echo "=== Scan time ratio, Vorlinde / ZXing-C++ (CPU time) ==="
echo "(two passes: the reader's two ordinary passes without the extra reading passes)"
awk -F, '
    /^"(vorlinde|vorlinde-two-passes|zxing)\// {
        name = $1; gsub(/"/, "", name)
        reader = substr(name, 1, index(name, "/") - 1)
        picture = substr(name, index(name, "/") + 1)
        cpu[reader, picture] = $4
        if (reader == "vorlinde") order[++count] = picture
    }
    END {
        printf "%-26s %12s %12s %8s %16s %8s\n", "picture", "vorlinde ms", "zxing ms", "ratio",
               "two passes ms", "ratio"
        for (i = 1; i <= count; i++) {
            p = order[i]
            if (cpu["zxing", p] > 0 && cpu["vorlinde", p] > 0)
                printf "%-26s %12.1f %12.1f %7.2fx %16.1f %7.2fx\n", p, cpu["vorlinde", p],
                       cpu["zxing", p], cpu["vorlinde", p] / cpu["zxing", p],
                       cpu["vorlinde-two-passes", p],
                       cpu["vorlinde-two-passes", p] / cpu["zxing", p]
        }
    }' "$results"

echo
echo "=== Peak memory on the 3840x2160 picture with a symbol ==="
pictures="$build/pictures"
"$build/bench/vorlinde_bench" --write-pictures "$pictures" 2>/dev/null
picture="$pictures/text+code128-3840x2160.png"
peak() {
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { print $2 + 0 }'
}
ours=$(peak "$build/cli/vorlinde-read" "$picture")
theirs=$(peak ZXingReader -noscale "$picture")
printf '%-36s %8d KiB\n' "vorlinde-read" "$ours" "ZXingReader -noscale" "$theirs"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio %.2fx\n", a / b }'

echo
echo "=== Whole process, vorlinde-read / ZXingReader (median of 7 runs each) ==="
# Selections as a user drags them: around the symbol of the 1920x1080 screen (it sits at
# the screen's centre), the same place of the screen without it, and a symbol of the page
# set as a PDF viewer shows it.
selections="$build/selections"
mkdir -p "$selections"
convert "$pictures/text+code128-1920x1080.png" -crop 480x180+930+520 +repage \
    "$selections/code128-480x180.png"
convert "$pictures/text-1920x1080.png" -crop 480x180+930+520 +repage \
    "$selections/text-480x180.png"
cp build/page-set/pdf-ean13/1-1pt-120dpi-poppler.png "$selections/ean13-pdf.png"
screens=()
for kind in text+code128 text grid; do
    for size in 1280x800 1920x1080 3840x2160; do
        screens+=("$pictures/$kind-$size.png")
    done
done
scripts/process-bench.sh -p "$build/cli/vorlinde-read" "${screens[@]}" \
    build/page-set/many-symbols/page-01.png "$selections"/*.png
