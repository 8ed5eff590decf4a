#pragma once

// The one entry point of vorlinde-read-qt-formats.so, the module through which vorlinde-read
// reads the picture formats it does not decode itself (BMP, GIF, PNM, TIFF, WebP, MNG, CMYK
// JPEG, ...) with Qt's image plug-ins. The reader loads it only when such a picture comes,
// so that its start does not pay for Qt. Plain C types only: the module and the reader
// share no C++ objects.

#include <stddef.h>

extern "C" {

// A decoded picture: `height` rows of `width` pixels of blue, green, red, row 0 at the top,
// each row `stride` bytes after the previous one. The memory stays valid until
// release(owner) is called. On failure `rows` is null and `error` tells why.
struct VorlindeQtPicture {
    int width;
    int height;
    size_t stride;
    unsigned char* rows;
    void* owner;
    void (*release)(void* owner);
    char error[512];
};

// Decodes the picture file held in the `size` bytes at `data`; refuses pictures of more than
// `maxPixels` pixels before decoding them. Returns 1 with the picture filled in, 0 with
// `error` filled in.
typedef int (*VorlindeReadQtFormat)(const unsigned char* data, size_t size, long long maxPixels,
                                    VorlindeQtPicture* picture);
}

// The entry point's symbol name; its number changes with the entry point's signature, so
// that a module from another version is refused instead of called wrongly.
#define VORLINDE_QT_FORMATS_ENTRY "vorlinde_read_qt_format_v1"
// The module's file name, next to vorlinde-read or in the installed library folder.
#define VORLINDE_QT_FORMATS_FILE "vorlinde-read-qt-formats.so"
