/*
 * Draws synthetic test pictures as grey levels held in doubles. The picture starts all white
 * (255). Every drawing call works out how much of each pixel a shape covers and blends that pixel
 * towards the ink in proportion, which gives anti-aliased edges. After drawing, the picture can be
 * degraded by rotating, flattening the contrast, blurring and adding noise. toBitmap and toImage
 * then round and clamp the levels into a grey Bitmap.
 */
#include "support/PictureRenderer.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace vorlinde::test {
namespace {

constexpr double WHITE_LEVEL = 255.0;

// Length of the overlap of [a0, a1] and [b0, b1].
double overlap(double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

PictureRenderer::PictureRenderer(int width, int height)
    : pictureWidth(width),
      pictureHeight(height),
      levels(static_cast<size_t>(width) * height, WHITE_LEVEL) {}

std::uint8_t PictureRenderer::level(int x, int y) const {
    // The levels are stored row by row.
    double value = levels[static_cast<size_t>(y) * pictureWidth + x];
    // Blending and noise can push a level outside 0 to 255, so it is rounded and clamped only
    // here.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Each digit is a width in modules; bars and spaces alternate, starting with a bar. Returns the
// right edge, so the next call can continue from there.
double PictureRenderer::drawModules(std::string_view modules, double left, double top,
                                    double moduleWidth, double barHeight) {
    std::vector<double> cover;
    int firstColumn = static_cast<int>(std::floor(left));
    double x = left;
    bool bar = true;
    for (char digit : modules) {
        // For example, with left = 0.5, a module width of 1 and the digit 2, the bar ends at 2.5
        // and covers columns 0, 1 and 2 by 0.5, 1 and 0.5.
        double right = x + (digit - '0') * moduleWidth;
        if (bar) {
            int lastColumn = static_cast<int>(std::ceil(right));
            if (cover.size() < static_cast<size_t>(lastColumn - firstColumn)) {
                // The cover only ever grows, to reach the last bar's right edge; spaces add no
                // cover.
                cover.resize(lastColumn - firstColumn, 0.0);
            }
            for (int column = static_cast<int>(std::floor(x)); column < lastColumn; ++column) {
                cover[column - firstColumn] += overlap(column, column + 1, x, right);
            }
        }
        x = right;
        bar = !bar;
    }
    for (double& c : cover) {
        // Two bars can share one column, so their summed cover is capped at a full pixel.
        c = std::min(c, 1.0);
    }
    blendColumns(cover, firstColumn, top, top + barHeight, 0.0);
    return x;
}

void PictureRenderer::fillRectangle(double left, double top, double width, double height,
                                    double ink) {
    int firstColumn = static_cast<int>(std::floor(left));
    int lastColumn = static_cast<int>(std::ceil(left + width));
    std::vector<double> cover;
    for (int column = firstColumn; column < lastColumn; ++column) {
        cover.push_back(overlap(column, column + 1, left, left + width));
    }
    blendColumns(cover, firstColumn, top, top + height, ink);
}

// Moves each pixel towards the ink by its column cover times its row cover. For example, 255 with
// ink 0 at a cover of 0.5 becomes 127.5. Drawing over the same spot again compounds the effect; it
// does not add. Rows and columns outside the picture are skipped.
void PictureRenderer::blendColumns(const std::vector<double>& columnCover, int firstColumn,
                                   double top, double bottom, double ink) {
    int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    int lastRow = std::min(pictureHeight, static_cast<int>(std::ceil(bottom)));
    for (int y = firstRow; y < lastRow; ++y) {
        double rowCover = overlap(y, y + 1, top, bottom);
        for (size_t i = 0; i < columnCover.size(); ++i) {
            int x = firstColumn + static_cast<int>(i);
            if (x < 0 || x >= pictureWidth) {
                continue;
            }
            double& value = at(x, y);
            value += (ink - value) * columnCover[i] * rowCover;
        }
    }
}

void PictureRenderer::drawFrame(double left, double top, double width, double height,
                                double stroke) {
    // The side strips fit between the top and bottom strips, so no corner pixel is blended twice.
    fillRectangle(left, top, width, stroke);
    fillRectangle(left, top + height - stroke, width, stroke);
    fillRectangle(left, top + stroke, stroke, height - 2 * stroke);
    fillRectangle(left + width - stroke, top + stroke, stroke, height - 2 * stroke);
}

void PictureRenderer::fillDisc(double centerX, double centerY, double radius) {
    // Each pixel is tested at 4 × 4 sample points. For example, if 8 of 16 points lie inside the
    // disc, the level is halved.
    constexpr int SAMPLES = 4;
    int x0 = std::max(0, static_cast<int>(std::floor(centerX - radius)));
    int x1 = std::min(pictureWidth, static_cast<int>(std::ceil(centerX + radius)));
    int y0 = std::max(0, static_cast<int>(std::floor(centerY - radius)));
    int y1 = std::min(pictureHeight, static_cast<int>(std::ceil(centerY + radius)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    double dx = x + (sx + 0.5) / SAMPLES - centerX;
                    double dy = y + (sy + 0.5) / SAMPLES - centerY;
                    inside += dx * dx + dy * dy <= radius * radius ? 1 : 0;
                }
            }
            double& value = at(x, y);
            value -= value * inside / (SAMPLES * SAMPLES);
        }
    }
}

void PictureRenderer::drawTextLine(double left, double top, int glyphs, double glyphHeight,
                                   std::uint32_t seed) {
    // A fixed seed gives the same line every time.
    std::mt19937 random(seed);
    double stroke = std::max(1.0, glyphHeight / 8);
    double cellWidth = glyphHeight * 0.6;
    double x = left;
    for (int g = 0; g < glyphs; ++g) {
        // About one cell in six is left blank as a gap between words.
        if (random() % 6 == 0) {
            x += cellWidth;  // a word gap
            continue;
        }
        // Each glyph gets 2 to 4 strokes, each chosen from six shapes.
        unsigned strokes = 2 + random() % 3;
        for (unsigned s = 0; s < strokes; ++s) {
            switch (random() % 6) {
                case 0:
                    fillRectangle(x, top, stroke, glyphHeight);
                    break;
                case 1:
                    fillRectangle(x + cellWidth - stroke, top, stroke, glyphHeight);
                    break;
                case 2:
                    fillRectangle(x + (cellWidth - stroke) / 2, top + glyphHeight / 3, stroke,
                                  glyphHeight * 2 / 3);
                    break;
                case 3:
                    fillRectangle(x, top, cellWidth, stroke);
                    break;
                case 4:
                    fillRectangle(x, top + (glyphHeight - stroke) / 2, cellWidth, stroke);
                    break;
                default:
                    fillRectangle(x, top + glyphHeight - stroke, cellWidth, stroke);
                    break;
            }
        }
        // For example, a glyph height of 16 gives a stroke of 2, a cell of 9.6 and a step of 13.6.
        x += cellWidth + glyphHeight * 0.25;
    }
}

void PictureRenderer::rotate90() {
    std::vector<double> turned(levels.size());
    // Turns the picture clockwise, so the old bottom-left pixel becomes the new top-left pixel.
    // The width and height swap places.
    int turnedWidth = pictureHeight;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            // Clockwise: the left column becomes the top row.
            int newX = pictureHeight - 1 - y;
            int newY = x;
            turned[static_cast<size_t>(newY) * turnedWidth + newX] = at(x, y);
        }
    }
    levels = std::move(turned);
    std::swap(pictureWidth, pictureHeight);
}

void PictureRenderer::squeezeContrast(double dark, double light) {
    for (double& value : levels) {
        // Maps white to light and black to dark in a straight line. For example, with dark 60 and
        // light 200, a level of 127.5 becomes 130.
        value = dark + (light - dark) * value / WHITE_LEVEL;
    }
}

// Blurs along each row only. Pixels past the edge repeat the border pixel, and the weights are
// divided by their sum. For example, sigma 1 gives 7 taps.
void PictureRenderer::blurRows(double sigma) {
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<double> kernel;
    double sum = 0;
    for (int k = -radius; k <= radius; ++k) {
        kernel.push_back(std::exp(-0.5 * k * k / (sigma * sigma)));
        sum += kernel.back();
    }
    // The blurred row is built in a buffer first, so every tap reads a level that has not been
    // blurred yet.
    std::vector<double> row(static_cast<size_t>(pictureWidth));
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            double value = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int source = std::clamp(x + k, 0, pictureWidth - 1);
                value += kernel[static_cast<size_t>(k + radius)] * at(source, y);
            }
            row[static_cast<size_t>(x)] = value / sum;
        }
        for (int x = 0; x < pictureWidth; ++x) {
            at(x, y) = row[static_cast<size_t>(x)];
        }
    }
}

void PictureRenderer::addNoise(double amplitude, std::uint32_t seed) {
    std::mt19937 random(seed);
    // The noise is uniform and the seed makes it repeatable.
    std::uniform_real_distribution<double> noise(-amplitude, amplitude);
    for (double& value : levels) {
        value += noise(random);
    }
}

Bitmap PictureRenderer::toBitmap() const {
    Bitmap bitmap(pictureWidth, pictureHeight);
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            std::uint32_t grey = level(x, y);
            // The grey level is copied into red, green and blue as 0xRRGGBB.
            bitmap.setColor(x, y, grey << 16 | grey << 8 | grey);
        }
    }
    return bitmap;
}

Image PictureRenderer::toImage() const {
    return Image(std::make_unique<Bitmap>(toBitmap()));
}

}  // namespace vorlinde::test
