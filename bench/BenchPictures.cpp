/*
 * Draws the benchmark pictures: a white screen with word lines, with a Code 128 symbol added to
 * them, or a number grid. The pictures are cached by kind and size for the whole run. Each drawing
 * starts its own Sequence, so every picture of a kind gets the same words or numbers in the same
 * order.
 */
#include "bench/BenchPictures.h"

#include <QFont>
#include <QPainter>
#include <array>
#include <map>

#include "support/ZintEncoder.h"
#include "support/qt/SymbolPictures.h"

namespace vorlinde {
namespace {

constexpr std::array<const char*, 24> kWords = {
    "barcode", "invoice",  "the",   "quantity", "of",     "delivery", "reader", "screen",
    "and",     "shipping", "label", "number",   "a",      "order",    "to",     "stock",
    "price",   "customer", "in",    "product",  "packed", "is",       "date",   "total"};

// A fixed pseudo-random sequence, so that every run draws the same pictures.
class Sequence {
  public:
    // A linear congruential step. Unsigned overflow wraps, which is defined behaviour, and the
    // result takes the bits from 16 upward, reduced modulo `bound`.
    unsigned next(unsigned bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    }

  private:
    unsigned state = 4711;
};

QFont screenFont(int pixelSize) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

const std::vector<QSize>& BenchPictures::sizes() {
    static const std::vector<QSize> screens = {{1280, 800}, {1920, 1080}, {3840, 2160}};
    return screens;
}

std::string BenchPictures::name(Kind kind) {
    switch (kind) {
        case Kind::TextWithSymbol:
            return "text+code128";
        case Kind::Text:
            return "text";
        case Kind::Grid:
            return "grid";
    }
    return "?";
}

const QImage& BenchPictures::picture(Kind kind, QSize size) {
    // Keyed by kind, width and height. std::map never moves its elements when others are inserted,
    // so references returned earlier stay valid.
    static std::map<std::pair<int, std::pair<int, int>>, QImage> drawn;
    const auto key =
        std::make_pair(static_cast<int>(kind), std::make_pair(size.width(), size.height()));
    auto found = drawn.find(key);
    if (found == drawn.end()) {
        found = drawn.emplace(key, draw(kind, size)).first;
    }
    return found->second;
}

QImage BenchPictures::draw(Kind kind, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The grid has no text lines, so it never gets the symbol.
    if (kind == Kind::Grid) {
        drawGrid(image);
        return image;
    }
    drawText(image);
    if (kind == Kind::TextWithSymbol) {
        drawSymbol(image);
    }
    return image;
}

void BenchPictures::drawText(QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(screenFont(14));
    painter.setPen(QColor(30, 30, 30));
    Sequence random;
    // A baseline every 22 pixels, from 40 down to 20 pixels above the bottom.
    for (int y = 40; y < image.height() - 20; y += 22) {
        QString line;
        // A line grows by whole words until it holds at least width/9 characters; at 1920 pixels
        // wide that is 213.
        while (line.size() < image.width() / 9) {
            line += QString::fromLatin1(kWords[random.next(kWords.size())]) + ' ';
        }
        painter.drawText(40, y, line);
    }
}

void BenchPictures::drawGrid(QImage& image) {
    constexpr int cellWidth = 100;
    constexpr int cellHeight = 22;
    QPainter painter(&image);
    // The top row is shaded as a header and gets no numbers, because the number loop starts at y =
    // cellHeight.
    painter.fillRect(0, 0, image.width(), cellHeight, QColor(230, 230, 230));
    painter.setPen(QColor(208, 208, 208));
    for (int x = 0; x < image.width(); x += cellWidth) {
        painter.drawLine(x, 0, x, image.height());
    }
    for (int y = 0; y < image.height(); y += cellHeight) {
        painter.drawLine(0, y, image.width(), y);
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(screenFont(13));
    painter.setPen(Qt::black);
    Sequence random;
    // Only cells that fit entirely inside the picture get a number.
    for (int y = cellHeight; y + cellHeight <= image.height(); y += cellHeight) {
        for (int x = 0; x + cellWidth <= image.width(); x += cellWidth) {
            // 0 to 99999 hundredths give values 0.00 to 999.99; for example, 12345 prints as
            // "123.45".
            const QString number = QString::number(random.next(100000) / 100.0, 'f', 2);
            painter.drawText(QRect(x + 4, y, cellWidth - 8, cellHeight),
                             Qt::AlignRight | Qt::AlignVCenter, number);
        }
    }
}

// The symbol comes from zint, so that it does not depend on our own tables; modules are
// two pixels wide, as a symbol on a web page or in a document viewer often is.
void BenchPictures::drawSymbol(QImage& image) {
    // "--scale=1" is the scale passed to zint.
    const QImage symbol =
        test::SymbolPictures::zint(test::ZintEncoder::CODE128, kSymbolText, "--scale=1");
    QPainter painter(&image);
    const QPoint where(image.width() / 2, image.height() / 2);
    // A white margin of 20 pixels around the symbol clears any text behind it.
    painter.fillRect(QRect(where - QPoint(20, 20), symbol.size() + QSize(40, 40)), Qt::white);
    // The symbol's top-left corner sits at the picture's centre.
    painter.drawImage(where, symbol);
}

}  // namespace vorlinde
