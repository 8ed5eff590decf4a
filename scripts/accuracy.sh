#!/usr/bin/env bash
# Runs vorlinde-read over folders of pictures with expected texts and counts, per folder,
# the pictures read right, read wrong and missed. A picture N.png (or .jpg, ...) expects the
# text in N.txt beside it. Folders named falsepositives-* hold pictures without barcodes:
# for them the count is how many pictures gave any reading at all. "others" counts the
# pictures read right that gave another text besides: on a picture of one symbol that other
# text is a wrong reading (a page of many symbols has its other symbols to give).
#
#   scripts/accuracy.sh [-v] [-p PROGRAM] [-x OPTION]... [FOLDER...]
#
# A FOLDER may hold pictures or folders of pictures; the default is the sample photographs
# in ../shared/samples/photos. -v lists every picture that was not read right; -x passes an
# option to the program (-x --strict reads with the reader's own two passes alone).
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/release/cli/vorlinde-read
verbose=false
program_options=()
while getopts "vp:x:" option; do
    case "$option" in
        v) verbose=true ;;
        p) program=$OPTARG ;;
        x) program_options+=("$OPTARG") ;;
        *) echo "usage: $0 [-v] [-p PROGRAM] [-x OPTION]... [FOLDER...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- ../shared/samples/photos

if [ ! -x "$program" ]; then
    echo "$program is missing: build it with scripts/build.sh release" >&2
    exit 2
fi

# Turns one output line of vorlinde-read (NAME:DATA) into the text a reader of the symbol
# would give, so that it compares with the expected texts:
#  - our UPC-A text has twelve digits, the expected texts the thirteen of EAN-13;
#  - our UPC-E text is the eight printed digits (number system, six digits, check digit);
#    the expected text is the expansion as EAN-13: a 0, the number system, the ten digits
#    of the expansion and the check digit;
#  - a Code 39 check character is read as data: the text without its last character
#    matches too; six characters of Code 39 may be an Italian pharmacode (Code 32).
normalise() {
    awk '
    function expand(six,    last) {
        last = substr(six, 6, 1)
        if (last <= 2) return substr(six, 1, 2) last "0000" substr(six, 3, 3)
        if (last == 3) return substr(six, 1, 3) "00000" substr(six, 4, 2)
        if (last == 4) return substr(six, 1, 4) "00000" substr(six, 5, 1)
        return substr(six, 1, 5) "0000" last
    }
    BEGIN {
        base32 = "0123456789BCDFGHJKLMNPQRSTUVWXYZ"
    }
    {
        split_at = index($0, ":")
        symbology = substr($0, 1, split_at - 1)
        text = substr($0, split_at + 1)
        if (symbology == "UPCA") { print "0" text; next }
        if (symbology == "UPCE") {
            print "0" substr(text, 1, 1) expand(substr(text, 2, 6)) substr(text, 8, 1); next
        }
        print text
        # Code 39 has an optional check character, which our reader keeps as data.
        if (symbology == "Code 3 of 9" && length(text) > 1) print substr(text, 1, length(text) - 1)
        # Italian pharmacode (Code 32): six base-32 characters of Code 39 for a number of
        # nine digits, shown with a leading A.
        if (symbology == "Code 3 of 9" && text ~ /^[0-9BCDFGHJKLMNPQRSTUVWXYZ]+$/ && length(text) == 6) {
            number = 0
            for (i = 1; i <= 6; i++) number = number * 32 + index(base32, substr(text, i, 1)) - 1
            printf "A%09d\n", number
        }
    }'
}

# Whether any line of the program's output is not the expected text in any of its forms.
gives_another() {
    local output=$1 expected=$2 line
    while IFS= read -r line; do
        if ! printf '%s\n' "$line" | normalise | grep -qxF -- "$expected"; then
            return 0
        fi
    done <<<"$output"
    return 1
}

# Prints "right", "right, others", "wrong", "missed" or "error" for one picture.
judge() {
    local picture=$1 expected=$2 output status=0
    output=$("$program" ${program_options[@]+"${program_options[@]}"} "$picture" 2>/dev/null) || status=$?
    if [ "$status" -eq 1 ]; then
        echo error
    elif [ -z "$output" ]; then
        echo missed
    elif printf '%s\n' "$output" | normalise | grep -qxF -- "$expected"; then
        if gives_another "$output" "$expected"; then
            echo "right, others"
        else
            echo right
        fi
    else
        echo wrong
    fi
    if $verbose && [ -n "$output" ]; then
        printf '%s\n' "$output" | sed "s|^|    read: |" >&2
    fi
}

pictures_in() {
    find "$1" -maxdepth 1 -type f \( -iname '*.png' -o -iname '*.jpg' -o -iname '*.jpeg' \
        -o -iname '*.bmp' -o -iname '*.gif' -o -iname '*.pgm' -o -iname '*.ppm' \) | sort
}

total_right=0 total_wrong=0 total_missed=0 total_errors=0 total_pictures=0 total_false=0
total_others=0
report_folder() {
    local folder=$1 name right=0 wrong=0 missed=0 errors=0 others=0 read_any=0 count=0
    name=$(basename "$folder")
    while IFS= read -r picture; do
        count=$((count + 1))
        if [[ $name == falsepositives-* ]]; then
            if [ -n "$("$program" ${program_options[@]+"${program_options[@]}"} "$picture" 2>/dev/null)" ]; then
                read_any=$((read_any + 1))
                $verbose && echo "  $picture: read something" >&2
            fi
            continue
        fi
        local expected_file="${picture%.*}.txt"
        [ -f "$expected_file" ] || { count=$((count - 1)); continue; }
        local expected verdict
        expected=$(cat "$expected_file")
        verdict=$(judge "$picture" "$expected")
        case "$verdict" in
            right) right=$((right + 1)) ;;
            "right, others") right=$((right + 1)) others=$((others + 1)) ;;
            wrong) wrong=$((wrong + 1)) ;;
            missed) missed=$((missed + 1)) ;;
            error) errors=$((errors + 1)) ;;
        esac
        if $verbose && [ "$verdict" != right ]; then
            echo "  $picture: $verdict (expected $expected)" >&2
        fi
    done < <(pictures_in "$folder")
    [ "$count" -gt 0 ] || return 0
    if [[ $name == falsepositives-* ]]; then
        printf '%-20s %8d %35s %d\n' "$name" "$count" "read anything:" "$read_any"
        total_false=$((total_false + read_any))
    else
        printf '%-20s %8d %8d %8d %8d %8d %8d\n' "$name" "$count" "$right" "$wrong" "$missed" \
            "$errors" "$others"
        total_right=$((total_right + right)) total_wrong=$((total_wrong + wrong))
        total_others=$((total_others + others))
        total_missed=$((total_missed + missed)) total_errors=$((total_errors + errors))
        total_pictures=$((total_pictures + count))
    fi
}

for root in "$@"; do
    if [ ! -d "$root" ]; then
        echo "$root: no such folder" >&2
        exit 2
    fi
done

printf '%-20s %8s %8s %8s %8s %8s %8s\n' folder pictures right wrong missed errors others
for root in "$@"; do
    if [ -n "$(pictures_in "$root")" ]; then
        report_folder "$root"
    fi
    while IFS= read -r folder; do
        report_folder "$folder"
    done < <(find "$root" -mindepth 1 -maxdepth 1 -type d | sort)
done
printf '%-20s %8d %8d %8d %8d %8d %8d\n' total "$total_pictures" "$total_right" "$total_wrong" \
    "$total_missed" "$total_errors" "$total_others"
printf '%-20s %8s %35s %d\n' "" "" "false positives:" "$total_false"
