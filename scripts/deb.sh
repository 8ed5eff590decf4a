#!/usr/bin/env bash
# Builds the Debian package: an optimised build without tests in build/deb, with Debian's
# hardening flags, packed by CPack's DEB generator. Prints the package's path.
#   scripts/deb.sh        (make deb)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh scripts/packages-run.txt scripts/packages-deb.txt

# The flags a Debian package build uses, with every hardening feature: fortified
# functions, stack protector, position-independent code, full RELRO with immediate binding.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

generator=()
if [ ! -f build/deb/CMakeCache.txt ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cmake -S . -B build/deb "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr -DVORLINDE_BUILD_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build/deb --parallel "$(nproc)"
# A package of an older version would be taken for this one.
rm -f build/deb/vorlinde_*.deb
(cd build/deb && cpack -G DEB >/dev/null)
ls build/deb/vorlinde_*.deb
