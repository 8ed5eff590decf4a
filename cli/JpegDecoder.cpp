/*
 * Decodes a JPEG held in memory with libjpeg in three guarded stages: start, readHeader and
 * readPixels. Each stage sets its own setjmp, so an error longjmps back into the stage that raised
 * it and becomes a false or Failed result. The shared JpegErrors carries the formatted message and
 * a flag that is set when libjpeg warns that the data ended early. decodeWith chains the stages,
 * checks the pixel limit between header and pixels, and turns failures into reasons; decode
 * installs the handlers and destroys the decompressor after every outcome.
 */
#include "cli/JpegDecoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <string>

namespace vorlinde {
namespace {

// libjpeg's error manager with a way out: libjpeg ends the process on an error unless the
// handler leaves by longjmp, so the functions that call it hold no object with a destructor
// between setjmp and the calls.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
    // Filled by onError. When it is still empty, failureOf reports that libjpeg gave no reason.
    char message[JMSG_LENGTH_MAX] = {};
    bool endedEarly = false;
};

JpegErrors& errorsOf(j_common_ptr info) {
    // `manager` is the first member, where libjpeg's pointer points.
    return *reinterpret_cast<JpegErrors*>(info->err);
}

void onError(j_common_ptr info) {
    JpegErrors& errors = errorsOf(info);
    // Formats libjpeg's message into the buffer, then jumps to the setjmp of whichever stage is
    // running, so the handler never returns to libjpeg.
    info->err->format_message(info, errors.message);
    std::longjmp(errors.exit, 1);
}

void onMessage(j_common_ptr info, int level) {
    // Only the warning of an early end of data (negative level) is noted. Every other warning and
    // trace message is dropped.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        errorsOf(info).endedEarly = true;
    }
}

void printNothing(j_common_ptr) {}

bool start(jpeg_decompress_struct& info, JpegErrors& errors, const std::uint8_t* data,
           std::size_t size) {
    // setjmp returns nonzero only when onError jumps back here.
    if (setjmp(errors.exit)) {
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    return true;
}

enum class HeaderResult { Read, Failed, OtherColourModel };

HeaderResult readHeader(jpeg_decompress_struct& info, JpegErrors& errors) {
    if (setjmp(errors.exit)) {
        return HeaderResult::Failed;
    }
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_GRAYSCALE &&
        info.jpeg_color_space != JCS_RGB) {
        return HeaderResult::OtherColourModel;  // CMYK and YCCK mostly
    }
    // Asks for rows of blue, green and red at three bytes a pixel, the bitmap's own layout, so
    // scanlines can be written straight into it. Grey input is expanded to this layout as well.
    info.out_color_space = JCS_EXT_BGR;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    return HeaderResult::Read;
}

bool readPixels(jpeg_decompress_struct& info, JpegErrors& errors, Bitmap& bitmap) {
    if (setjmp(errors.exit)) {
        return false;
    }
    jpeg_start_decompress(&info);
    // Rows go straight into the bitmap, so an output size or component count other than the
    // bitmap's is refused before any row is written.
    if (info.output_width != static_cast<JDIMENSION>(bitmap.getWidth()) ||
        info.output_height != static_cast<JDIMENSION>(bitmap.getHeight()) ||
        info.output_components != 3) {
        std::snprintf(errors.message, sizeof errors.message, "unexpected output layout");
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bitmap.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

DecodedPicture failureOf(const JpegErrors& errors) {
    // A truncated file is reported as truncated, even when libjpeg also set an error message.
    if (errors.endedEarly) {
        return DecodedPicture::failure("truncated picture data (the file ends too early)");
    }
    return DecodedPicture::damaged(errors.message[0] != '\0' ? errors.message
                                                             : "libjpeg gave no reason");
}

std::optional<DecodedPicture> decodeWith(jpeg_decompress_struct& info, JpegErrors& errors,
                                         const PixelLimit& limit) {
    switch (readHeader(info, errors)) {
        case HeaderResult::Failed:
            return failureOf(errors);
        case HeaderResult::OtherColourModel:
            return std::nullopt;
        case HeaderResult::Read:
            break;
    }
    // The limit is checked from the header dimensions, before the bitmap is allocated.
    if (std::string refusal = limit.refusal(info.image_width, info.image_height);
        !refusal.empty()) {
        return DecodedPicture::failure(std::move(refusal));
    }
    auto bitmap = std::make_unique<Bitmap>(static_cast<int>(info.image_width),
                                           static_cast<int>(info.image_height));
    if (!readPixels(info, errors, *bitmap)) {
        return failureOf(errors);
    }
    // readPixels succeeds on a truncated file because libjpeg only warns, so this flag decides the
    // outcome.
    if (errors.endedEarly) {
        return failureOf(errors);
    }
    return DecodedPicture{std::move(bitmap), {}};
}

}  // namespace

std::optional<DecodedPicture> JpegDecoder::decode(const std::uint8_t* data, std::size_t size,
                                                  const PixelLimit& limit) {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &onError;
    errors.manager.emit_message = &onMessage;
    errors.manager.output_message = &printNothing;
    // When start fails, the decompressor is still destroyed below.
    std::optional<DecodedPicture> result =
        start(info, errors, data, size)
            ? decodeWith(info, errors, limit)
            : DecodedPicture::failure("cannot decode JPEG pictures (libjpeg failed to start)");
    jpeg_destroy_decompress(&info);
    return result;
}

}  // namespace vorlinde
