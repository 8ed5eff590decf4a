#!/usr/bin/env bash
# Whole-process time of vorlinde-read against ZXingReader on the same picture files: what a
# user waits for from the command line, start-up, picture decoding and scan included.
#
#   scripts/process-bench.sh [-r RUNS] [-p PROGRAM] PICTURE...
#
# Each picture is read RUNS times (default 7) by each program, the two taking turns so that
# a change in the machine's load hits both alike, each time in a batch of runs in a row that
# lasts about 200 ms (the shell's clocks count whole milliseconds); the table gives each
# program's median per run of the wall-clock time and CPU time (user and system: on a busy
# machine the wall clock also counts the waits for a core), the ratios Vorlinde / ZXing-C++
# and how many symbols each one read.
# ZXingReader runs without its downscaled pass (-noscale) and restricted to the symbologies
# Vorlinde reads, as in the engine benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=7
program=build/release/cli/vorlinde-read
while getopts "r:p:" option; do
    case "$option" in
        r) runs=$OPTARG ;;
        p) program=$OPTARG ;;
        *) echo "usage: $0 [-r RUNS] [-p PROGRAM] PICTURE..." >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "usage: $0 [-r RUNS] [-p PROGRAM] PICTURE..." >&2; exit 2; }
for tool in "$program" ZXingReader identify; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

zxing=(ZXingReader -noscale -format Code128,Code39,EAN-8,EAN-13,UPC-A,UPC-E,ITF -1)

# "WALL CPU" in milliseconds for one run of the command, measured over $batch runs in a row:
# the shell's clocks count whole milliseconds, as long as a small selection's whole run. The
# output of the last run goes to $found.
found=$(mktemp)
times=$(mktemp)
trap 'rm -f "$found" "$times"' EXIT
batch=1
time_once() {
    local TIMEFORMAT='%3R %3U %3S'
    { time (for ((i = 0; i < batch; i++)); do "$@" >"$found" 2>/dev/null || true; done); } \
        2>"$times"
    awk -v batch="$batch" \
        '{ printf "%.2f %.2f\n", $1 * 1000 / batch, ($2 + $3) * 1000 / batch }' "$times"
}
# Enough runs in a row for a batch of about 200 ms, judged by one run of ZXingReader.
choose_batch() {
    batch=1
    local wall
    wall=$(time_once "${zxing[@]}" "$1" | awk '{ print $1 }')
    batch=$(awk -v wall="$wall" 'BEGIN { n = int(200 / (wall > 1 ? wall : 1)); print n < 1 ? 1 : (n > 40 ? 40 : n) }')
}

# The median of the numbers in column $1 of standard input.
median() {
    awk -v column="$1" '{ print $column }' | sort -n | awk '{ value[NR] = $1 } END {
        printf "%.2f", NR % 2 ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
    }'
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'
}

printf '%-30s %10s | %9s %9s %7s | %9s %9s %7s | %5s %5s\n' picture size "wall ms" zxing \
    ratio "cpu ms" zxing ratio read zxing
for picture in "$@"; do
    ours=() theirs=()
    choose_batch "$picture"
    for ((run = 0; run < runs; run++)); do
        ours+=("$(time_once "$program" "$picture")")
        read_ours=$(grep -c . "$found" || true)
        theirs+=("$(time_once "${zxing[@]}" "$picture")")
        # A line per symbol, or one ending in "None" when none was found.
        read_theirs=$(grep -vc ' None$' "$found" || true)
    done
    wall=$(printf '%s\n' "${ours[@]}" | median 1)
    wall_theirs=$(printf '%s\n' "${theirs[@]}" | median 1)
    cpu=$(printf '%s\n' "${ours[@]}" | median 2)
    cpu_theirs=$(printf '%s\n' "${theirs[@]}" | median 2)
    name=$(basename "$(dirname "$picture")")/$(basename "$picture")
    [ ${#name} -le 30 ] || name=...${name: -27}
    printf '%-30s %10s | %9s %9s %7s | %9s %9s %7s | %5s %5s\n' "$name" \
        "$(identify -format '%wx%h' "$picture")" "$wall" "$wall_theirs" \
        "$(ratio "$wall" "$wall_theirs")" "$cpu" "$cpu_theirs" "$(ratio "$cpu" "$cpu_theirs")" \
        "$read_ours" "$read_theirs"
done
