# The Debian package: `make deb` (scripts/deb.sh) configures a build without tests and
# runs CPack's DEB generator on it. dpkg-shlibdeps finds the libraries the programs link,
# so the dependencies follow the Qt the package was built against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlinde)
set(CPACK_PACKAGE_VENDOR "The Vorlinde authors")
set(CPACK_PACKAGE_CONTACT "The Vorlinde authors <vorlinde@vorlinde.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual barcode reader for the desktop")
# Lines of at most 80 characters, as Debian's control files want them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Vorlinde reads the one-dimensional barcodes visible anywhere on the screen\n"
    "and types their text into another program, as a hardware scanner would: a\n"
    "global hotkey captures the screen, the user selects the barcode, and the text\n"
    "goes to the clipboard or into a chosen window. It reads Code 128, EAN-13,\n"
    "EAN-8, UPC-A, UPC-E, Code 39, Interleaved 2 of 5 and Identcode.\n"
    "\n"
    "The package also holds vorlinde-read, a command-line reader for picture files.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/vorlinde/vorlinde")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plug-in is a separate package in Debian; the desktop program cannot
# open a window without it. The image-format plug-ins add TIFF and WebP to vorlinde-read.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# On Wayland desktops: Qt's Wayland plug-in runs the program as a native client, and
# wl-clipboard hands a text over when no way of typing is left; grim captures the screen and
# wtype types on wlroots desktops (sway), which have no portal for either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, qt6-wayland, wl-clipboard")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "grim, wtype")
# Files 0644, directories 0755 whatever the builder's umask, as lintian checks.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
