#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vorlinde {

// A 24-bit picture: `height` rows of `width` pixels, three bytes per pixel in the order blue,
// green, red, row 0 at the top. It is what callers hand to the engine (the image takes
// ownership of it). Rows are packed without padding.
class Bitmap {
  public:
    // A black picture of the given size; negative sizes count as 0.
    Bitmap(int width, int height);

    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // The bytes of row y (3 * width of them: blue, green, red per pixel); y in 0..height-1.
    std::uint8_t* scanLine(int y) { return bytes.data() + rowOffset(y); }
    const std::uint8_t* scanLine(int y) const { return bytes.data() + rowOffset(y); }

    // The colour at (x, y) as 0x00RRGGBB; x and y inside the picture.
    std::uint32_t getColor(int x, int y) const;
    // Stores the colour 0x00RRGGBB (bits above 23 are ignored); x and y inside the picture.
    void setColor(int x, int y, std::uint32_t color);

    // A new bitmap of the same size with this one drawn onto it.
    std::unique_ptr<Bitmap> getCopy() const;
    // Draws `source` onto this bitmap with its top-left corner at (0, 0), clipped to this one.
    void draw(const Bitmap& source);

  private:
    std::size_t rowOffset(int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
    }

    int width;
    int height;
    std::vector<std::uint8_t> bytes;
};

}  // namespace vorlinde
