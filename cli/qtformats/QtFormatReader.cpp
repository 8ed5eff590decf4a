#include "cli/qtformats/QtFormatReader.h"

#include <QBuffer>
#include <QImageReader>

#include "cli/PictureSignature.h"
#include "cli/qtformats/DecoderChatter.h"
#include "qtbridge/BitmapConverter.h"

namespace vorlinde {
namespace {

std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

std::string describe(QImageReader::ImageReaderError error, const QString& qtText) {
    switch (error) {
        case QImageReader::UnsupportedFormatError:
            return "not a picture in a format this program reads";
        case QImageReader::InvalidDataError:
            return "damaged or truncated picture data (" + lowerFirst(qtText.toStdString()) + ")";
        case QImageReader::UnknownError:
            // Some plugins (MNG among them) fail without a word; the user still needs one.
            return "damaged picture data (the decoder gave no reason)";
        default:
            return lowerFirst(qtText.toStdString());
    }
}

// libjpeg reports a file that ends early only as a warning and fills the rest of the
// picture with grey; the reader must not read such a half picture as if it were whole.
bool reportsTruncation(const std::string& chatter) {
    return chatter.find("premature end") != std::string::npos ||
           chatter.find("Premature end") != std::string::npos;
}

// Left to find the format from the content itself, Qt loads every image plugin and the
// libraries behind them (TIFF, WebP, MNG, JPEG, colour management) to ask each whether it
// reads the picture, which costs a small picture's whole reading time.
QByteArray formatFromSignature(QIODevice& device) {
    const QByteArray head = device.peek(8);
    return QByteArray::fromStdString(
        PictureSignature::format(reinterpret_cast<const std::uint8_t*>(head.constData()),
                                 static_cast<std::size_t>(head.size())));
}

}  // namespace

DecodedPicture QtFormatReader::read(const char* data, std::size_t size) const {
    QByteArray bytes = QByteArray::fromRawData(data, static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer);
}

DecodedPicture QtFormatReader::decode(QIODevice& device) const {
    DecoderChatter chatter;
    QImageReader reader(&device);
    // The content decides, whatever the file is called.
    if (const QByteArray format = formatFromSignature(device); !format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    } else {
        reader.setDecideFormatFromContent(true);
    }
    reader.setAllocationLimit(limit.allocationLimitMegabytes());
    if (!reader.canRead()) {
        return DecodedPicture::failure(describe(reader.error(), reader.errorString()));
    }
    if (const QSize size = reader.size(); size.isValid()) {
        if (std::string refusal = limit.refusal(size.width(), size.height()); !refusal.empty()) {
            return DecodedPicture::failure(std::move(refusal));
        }
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        if (chatter.text().find("allocation limit") != std::string::npos) {
            return DecodedPicture::failure(limit.overLimit());
        }
        return DecodedPicture::failure(describe(reader.error(), reader.errorString()));
    }
    if (reportsTruncation(chatter.text())) {
        return DecodedPicture::failure("truncated picture data (the file ends too early)");
    }
    // A header may give no size at all (a GIF whose screen is 0 rows high), and the picture
    // its frames make can still be over the limit.
    if (std::string refusal = limit.refusal(image.width(), image.height()); !refusal.empty()) {
        return DecodedPicture::failure(std::move(refusal));
    }
    return {BitmapConverter::toBitmap(std::move(image)), {}};
}

}  // namespace vorlinde
