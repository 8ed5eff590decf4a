#!/usr/bin/env bash
# Reads one picture with a peer reader (ZXing-C++'s ZXingReader or zbar's zbarimg) and
# prints its results one per line as PEER:TEXT, with UPC-A and UPC-E texts in their EAN-13
# form, so that scripts/accuracy.sh counts the peers' readings the way it counts ours:
#
#   scripts/accuracy.sh -p scripts/peer-reader.sh -x zxing FOLDER...
#   scripts/accuracy.sh -p scripts/peer-reader.sh -x zbar FOLDER...
#
# Exit status 0 whether or not a symbol was found, 1 when the reader is missing.
set -euo pipefail

peer=${1:?usage: $0 zxing|zbar PICTURE}
picture=${2:?usage: $0 zxing|zbar PICTURE}

# SYMBOLOGY TEXT per line on standard input; the EAN-13 forms of UPC texts.
as_lines() {
    awk '
    # A UPC-E text of eight digits (number system, six digits, check) expanded to UPC-A.
    function expandUpce(t,    n, d, c, last) {
        n = substr(t, 1, 1); d = substr(t, 2, 6); c = substr(t, 8, 1); last = substr(d, 6, 1)
        if (last <= 2) return n substr(d, 1, 2) last "0000" substr(d, 3, 3) c
        if (last == 3) return n substr(d, 1, 3) "00000" substr(d, 4, 2) c
        if (last == 4) return n substr(d, 1, 4) "00000" substr(d, 5, 1) c
        return n substr(d, 1, 5) "0000" last c
    }
    {
        symbology = $1; text = substr($0, length($1) + 2)
        if (symbology ~ /^UPC-?A$/ && length(text) == 12) text = "0" text
        if (symbology ~ /^UPC-?E$/ && length(text) == 8) text = "0" expandUpce(text)
        print "PEER:" text
    }'
}

case "$peer" in
    zxing)
        command -v ZXingReader >/dev/null || { echo "ZXingReader is missing" >&2; exit 1; }
        # "FILE FORMAT "TEXT"" per symbol; the file name is known, so it is cut off whole.
        ZXingReader -1 "$picture" 2>/dev/null | while IFS= read -r line; do
            line=${line#"$picture "}
            format=${line%% *}
            text=${line#* \"}
            [ "$text" != "$line" ] && printf '%s %s\n' "$format" "${text%\"}"
        done | as_lines || true
        ;;
    zbar)
        command -v zbarimg >/dev/null || { echo "zbarimg is missing" >&2; exit 1; }
        zbarimg -q -Sdisable -Sean13.enable -Sean8.enable -Supca.enable -Supce.enable \
            -Scode128.enable -Scode39.enable -Si25.enable "$picture" 2>/dev/null |
            sed 's/:/ /' | as_lines || true
        ;;
    *)
        echo "usage: $0 zxing|zbar PICTURE" >&2
        exit 2
        ;;
esac
exit 0
