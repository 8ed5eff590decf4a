/*
 * Produces QImages of symbols. zint draws a PNG into a temporary directory that is loaded back,
 * and onWhitePage stacks images vertically on a white RGB32 page.
 */
#include "support/qt/SymbolPictures.h"

#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

#include "support/ZintEncoder.h"

namespace vorlinde::test {
namespace {

// Example: first (10, 20), symbols 100x50 and 80x30, gap 5. Width is max(120, 100) = 120. Height
// is 20 + 50 + 5 + 30 + 20 = 125.
QSize pageSizeFor(const std::vector<QImage>& symbols, QPoint first, int gap) {
    int width = 0;
    int height = first.y();
    for (const QImage& symbol : symbols) {
        width = std::max(width, first.x() * 2 + symbol.width());
        height += symbol.height() + gap;
    }
    // The last symbol adds a gap with nothing below it, so that gap is removed and the top margin
    // is repeated at the bottom.
    return {width, height - gap + first.y()};
}

}  // namespace

QImage SymbolPictures::zint(int type, std::string_view data, std::string_view options) {
    // The folder and its file are deleted when it goes out of scope; QImage has already read the
    // file by then.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("symbol.png"));
    ZintEncoder::writePicture(type, data, path.toStdString(), options);
    QImage picture(path);
    if (picture.isNull()) {
        throw std::runtime_error("zint's picture cannot be loaded: " + path.toStdString());
    }
    return picture;
}

QImage SymbolPictures::onWhitePage(const std::vector<QImage>& symbols, QSize size, QPoint first,
                                   int gap) {
    QImage page(size.isEmpty() ? pageSizeFor(symbols, first, gap) : size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QPoint where = first;
    for (const QImage& symbol : symbols) {
        painter.drawImage(where, symbol);
        where.ry() += symbol.height() + gap;
    }
    return page;
}

}  // namespace vorlinde::test
