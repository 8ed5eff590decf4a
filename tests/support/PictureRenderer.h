#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "image/Bitmap.h"
#include "image/Image.h"

namespace vorlinde::test {

// Draws test pictures the way a screen or a scanner shows barcodes: module strings with
// fractional module widths and anti-aliased edges, surrounded by unrelated shapes and
// text-like clutter, optionally turned by 90 degrees or lowered in contrast. Grey levels
// are kept as doubles (0 black, 255 white) until the picture becomes a bitmap.
class PictureRenderer {
  public:
    // A white picture.
    PictureRenderer(int width, int height);

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    // The grey level at a pixel, rounded to a byte.
    std::uint8_t level(int x, int y) const;

    // Draws the elements of `modules` ("211214...", bar first) from column `left`, each
    // module `moduleWidth` pixels wide, over the rows top .. top + barHeight. Returns the
    // right edge of the last element.
    double drawModules(std::string_view modules, double left, double top, double moduleWidth,
                       double barHeight);
    // A rectangle of the given grey level; partly covered pixels are blended.
    void fillRectangle(double left, double top, double width, double height, double ink = 0);
    // The outline of a rectangle with the given stroke width.
    void drawFrame(double left, double top, double width, double height, double stroke);
    // A filled disc.
    void fillDisc(double centerX, double centerY, double radius);
    // A line of `glyphs` text-like glyphs, each a few short strokes in a cell glyphHeight
    // tall, reproducible from `seed`.
    void drawTextLine(double left, double top, int glyphs, double glyphHeight, std::uint32_t seed);

    // Turns the picture clockwise by 90 degrees: width and height swap.
    void rotate90();
    // Maps black to `dark` and white to `light`, linearly.
    void squeezeContrast(double dark, double light);
    // Blurs along the rows with a Gaussian of the given standard deviation in pixels, as a
    // camera out of focus or moved along the bars does; the picture's ends repeat their
    // edge pixels.
    void blurRows(double sigma);
    // Adds noise of up to `amplitude` levels either way, reproducible from `seed`, as a
    // camera's sensor does.
    void addNoise(double amplitude, std::uint32_t seed);

    // The picture as the engine's 24-bit bitmap (grey: red = green = blue).
    Bitmap toBitmap() const;
    // The picture as an engine image built from that bitmap.
    Image toImage() const;

  private:
    double& at(int x, int y) { return levels[static_cast<size_t>(y) * pictureWidth + x]; }
    // Blends `ink` into every pixel by its coverage: columns by `columnCover`, rows by the
    // overlap with top .. bottom.
    void blendColumns(const std::vector<double>& columnCover, int firstColumn, double top,
                      double bottom, double ink);

    int pictureWidth;
    int pictureHeight;
    std::vector<double> levels;
};

}  // namespace vorlinde::test
