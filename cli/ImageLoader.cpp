#include "cli/ImageLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cstdio>
#include <limits>

#include "cli/DecoderChatter.h"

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

// The format the first bytes announce, for the formats whose signature is unmistakable;
// empty for any other. Left to find the format from the content itself, Qt loads every
// image plugin and the libraries behind them (TIFF, WebP, MNG, JPEG, colour management) to
// ask each whether it reads the picture, which costs a small picture's whole reading time.
QByteArray formatFromSignature(QIODevice& device) {
    const QByteArray head = device.peek(8);
    if (head.startsWith("\x89PNG\r\n\x1a\n")) {
        return "png";
    }
    if (head.startsWith("\xff\xd8\xff")) {
        return "jpeg";
    }
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) {
        return "gif";
    }
    if (head.startsWith("BM")) {
        return "bmp";
    }
    if (head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' &&
        QByteArray(" \t\r\n").contains(head[2])) {
        static constexpr const char* NETPBM[] = {"pbm", "pgm", "ppm"};
        return NETPBM[(head[1] - '1') % 3];
    }
    return {};
}

}  // namespace

ImageLoader::Result ImageLoader::load(const std::string& file) const {
    return file == "-" ? loadStandardInput() : loadFile(file);
}

int ImageLoader::allocationLimitMegabytes() const {
    constexpr std::int64_t widestBytesPerPixel = 8;
    const std::int64_t megabytes = maxPixels / (1 << 20) * widestBytesPerPixel +
                                   widestBytesPerPixel;  // rounds up, and never 0 (no limit)
    return static_cast<int>(std::min<std::int64_t>(megabytes, std::numeric_limits<int>::max()));
}

ImageLoader::Result ImageLoader::loadFile(const std::string& file) const {
    const QString path = QString::fromLocal8Bit(file.c_str());
    const QFileInfo info(path);
    if (!info.exists()) {
        return {{}, "file not found"};
    }
    if (info.isDir()) {
        return {{}, "is a directory"};
    }
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly)) {
        return {{}, "cannot open: " + lowerFirst(device.errorString().toStdString())};
    }
    if (device.size() == 0 && info.isFile()) {
        return {{}, "empty file"};
    }
    return decode(device);
}

ImageLoader::Result ImageLoader::loadStandardInput() const {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return {{}, "cannot read standard input"};
    }
    QByteArray data = input.readAll();
    if (data.isEmpty()) {
        return {{}, "empty input"};
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer);
}

ImageLoader::Result ImageLoader::decode(QIODevice& device) const {
    DecoderChatter chatter;
    QImageReader reader(&device);
    // The content decides, whatever the file is called.
    if (const QByteArray format = formatFromSignature(device); !format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    } else {
        reader.setDecideFormatFromContent(true);
    }
    reader.setAllocationLimit(allocationLimitMegabytes());
    if (!reader.canRead()) {
        return {{}, describe(reader.error(), reader.errorString())};
    }
    const QSize size = reader.size();
    if (size.isValid()) {
        const std::int64_t pixels = std::int64_t{size.width()} * size.height();
        if (pixels > maxPixels) {
            return {{},
                    "picture of " + std::to_string(size.width()) + "x" +
                        std::to_string(size.height()) + " pixels is over the limit of " +
                        std::to_string(maxPixels) + " pixels (--max-pixels)"};
        }
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        if (chatter.text().find("allocation limit") != std::string::npos) {
            return {{},
                    "picture is over the limit of " + std::to_string(maxPixels) +
                        " pixels (--max-pixels)"};
        }
        return {{}, describe(reader.error(), reader.errorString())};
    }
    if (reportsTruncation(chatter.text())) {
        return {{}, "truncated picture data (the file ends too early)"};
    }
    return {std::move(image), {}};
}

}  // namespace vorlinde
