#!/usr/bin/env bash
# Checks what a user's system receives: builds the Debian package (scripts/deb.sh),
# installs it into a fresh dpkg root made here, and checks the installed files: the
# programs run and read the sample picture, the desktop entry, metainfo and manual pages
# validate without warnings, the dependencies resolve on a system with nothing installed
# and name no test tool, lintian finds no error, and removing the package leaves nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Runs a checker that must print nothing and succeed.
quiet() {
    local output
    if ! output=$("$@" 2>&1) || [ -n "$output" ]; then
        fail "$*"
        [ -z "$output" ] || echo "$output" >&2
    fi
}

package=$(scripts/deb.sh | tail -n 1)
echo "package: $package"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The root has no packages at all, so dependencies are checked below with apt instead.
if ! dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$package" \
        >"$work/dpkg.txt" 2>&1; then
    cat "$work/dpkg.txt" >&2
    fail "dpkg could not install the package"
fi

installed=(
    usr/bin/vorlinde
    usr/bin/vorlinde-read
    usr/share/applications/org.vorlinde.Vorlinde.desktop
    usr/share/icons/hicolor/scalable/apps/org.vorlinde.Vorlinde.svg
    usr/share/metainfo/org.vorlinde.Vorlinde.metainfo.xml
    usr/share/man/man1/vorlinde.1.gz
    usr/share/man/man1/vorlinde-read.1.gz
    usr/share/doc/vorlinde/copyright
    usr/share/doc/vorlinde/LICENSE
)
for size in 16 22 24 32 48 64 128 256 512; do
    installed+=("usr/share/icons/hicolor/${size}x${size}/apps/org.vorlinde.Vorlinde.png")
done
for file in "${installed[@]}"; do
    [ -f "$root/$file" ] || fail "the package does not install /$file"
done

echo "--- the installed programs"
for program in vorlinde vorlinde-read; do
    if ldd "$root/usr/bin/$program" | grep 'not found'; then
        fail "$program needs libraries that are not there"
    fi
done
version=$("$root/usr/bin/vorlinde-read" --version) || fail "vorlinde-read --version"
echo "$version"
[[ $version == "vorlinde-read "[0-9]* ]] || fail "vorlinde-read --version printed '$version'"
sample=$root/usr/share/doc/vorlinde/examples/code128.png
read=$("$root/usr/bin/vorlinde-read" "$sample") || fail "vorlinde-read $sample"
echo "$read"
[ "$read" = "CODE 128:Vorlinde 128" ] || fail "vorlinde-read read '$read' in the sample"

echo "--- desktop entry, metainfo, manual pages"
quiet desktop-file-validate "$root/usr/share/applications/org.vorlinde.Vorlinde.desktop"
if ! appstreamcli validate --no-net --strict "$root/usr/share/metainfo/org.vorlinde.Vorlinde.metainfo.xml" \
        >"$work/appstream.txt" 2>&1; then
    fail "appstreamcli validate"
    cat "$work/appstream.txt" >&2
fi
for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$({ zcat "$page" | groff -man -ww -z; } 2>&1)
    warnings+=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page has warnings: $warnings"
done

echo "--- dependencies on a system with nothing installed"
echo "Depends: $(dpkg-deb --field "$package" Depends)"
# What apt would install on a bare system: with an empty package status it resolves the
# whole closure.
touch "$work/empty-status"
closure() {
    apt-get install --simulate --no-install-recommends -o Dir::State::status="$work/empty-status" \
        -o Debug::NoLocking=1 "$@" 2>&1 | sed -n 's/^Inst \([^ ]*\) .*/\1/p' | sort
}
if ! apt-get install --simulate --no-install-recommends -o Dir::State::status="$work/empty-status" \
        -o Debug::NoLocking=1 "./$package" >"$work/apt.txt" 2>&1; then
    cat "$work/apt.txt" >&2
    fail "the dependencies do not resolve"
fi
closure "./$package" >"$work/closure.txt"
# Qt's own dependencies are no test tools of ours even where the tests need them too (the
# fonts); whatever else a test package list names must not come with the package.
closure libqt6gui6 >"$work/qt.txt"
grep -hv '^[[:space:]]*#' scripts/packages-test.txt scripts/packages-deb.txt | tr -d '[:blank:]' |
    grep -v '^$' | sort -u >"$work/tools.txt"
brought=$(comm -12 "$work/tools.txt" "$work/closure.txt" | comm -23 - "$work/qt.txt")
[ -z "$brought" ] || fail "installing the package brings test tools: $brought"
echo "$(wc -l <"$work/closure.txt") packages on a bare system, no test tool among them"

echo "--- lintian"
lintian --fail-on error --info "$package" || fail "lintian reports errors"

echo "--- removal"
dpkg --root="$root" --force-not-root --log=/dev/null --purge vorlinde >/dev/null
left=$(find "$root/usr" -mindepth 1 ! -type d 2>/dev/null || true)
[ -z "$left" ] || fail "removing the package leaves: $left"

if [ "$failures" -ne 0 ]; then
    echo "$failures install checks failed" >&2
    exit 1
fi
echo "install checks passed"
