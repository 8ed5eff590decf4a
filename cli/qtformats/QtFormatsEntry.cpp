/*
 * Exposes the module's single C entry point: it decodes the bytes with QtFormatReader and hands
 * the bitmap back as plain C fields. Ownership of the bitmap passes to the caller, who frees it
 * through the release callback. Every failure, whether reported or thrown, comes back as 0 with
 * text in `error`.
 */
#include "cli/qtformats/QtFormatsEntry.h"

#include <cstdio>

#include "cli/qtformats/QtFormatReader.h"

namespace {

void releaseBitmap(void* owner) {
    delete static_cast<vorlinde::Bitmap*>(owner);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int vorlinde_read_qt_format_v1(
    const unsigned char* data, size_t size, long long maxPixels, VorlindeQtPicture* picture) {
    *picture = {};
    try {
        const vorlinde::QtFormatReader reader(maxPixels);
        vorlinde::DecodedPicture decoded = reader.read(reinterpret_cast<const char*>(data), size);
        if (!decoded.bitmap) {
            std::snprintf(picture->error, sizeof picture->error, "%s", decoded.error.c_str());
            return 0;
        }
        // Taken out of the unique_ptr so the bitmap outlives this call until release(owner).
        vorlinde::Bitmap* bitmap = decoded.bitmap.release();
        picture->width = bitmap->getWidth();
        picture->height = bitmap->getHeight();
        // The stride is the distance between the first two rows. A one-row picture has no second
        // row, so three bytes per pixel are assumed.
        picture->stride = bitmap->getHeight() > 1
                              ? static_cast<size_t>(bitmap->scanLine(1) - bitmap->scanLine(0))
                              : static_cast<size_t>(bitmap->getWidth()) * 3;
        picture->rows = bitmap->scanLine(0);
        picture->owner = bitmap;
        picture->release = &releaseBitmap;
        return 1;
    } catch (const std::exception& failure) {
        // No exception may cross into the reader, which was not built with this module.
        std::snprintf(picture->error, sizeof picture->error, "cannot decode the picture (%s)",
                      failure.what());
        return 0;
    }
}
