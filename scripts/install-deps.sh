#!/usr/bin/env bash
# Installs the Debian packages listed in the given files that are missing; without a file,
# those of packages-run.txt, which include make: on a bare Debian 12, run this first.
# Does nothing when everything is there; runs apt-get directly as root, through sudo
# otherwise, and says what to do when neither is possible.
set -euo pipefail
here=$(dirname "$0")
[ $# -gt 0 ] || set -- "$here/packages-run.txt"

missing=()
for list in "$@"; do
    while read -r pkg; do
        pkg=${pkg%%#*}
        pkg=${pkg//[[:space:]]/}
        [ -n "$pkg" ] || continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done <"$list"
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Installing them needs root, and sudo is not installed. As root, run:" >&2
        echo "    apt-get install ${missing[*]}" >&2
        echo "(or install sudo and give yourself the right to use it), then try again." >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing missing packages: ${missing[*]}"
# Through env, because sudo drops the caller's environment.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
