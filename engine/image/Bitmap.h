#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vorlinde {

// A 24-bit picture: `height` rows of `width` pixels, three bytes per pixel in the order blue,
// green, red, row 0 at the top. It is what callers hand to the engine (the image takes
// ownership of it).
class Bitmap {
  public:
    // A black picture of the given size, rows packed without padding; negative sizes count
    // as 0.
    Bitmap(int width, int height);
    // Adopts rows that live elsewhere, so that a decoded picture need not be copied: row 0
    // starts at `rows`, each row `stride` bytes (at least 3 * width) after the previous
    // one, and `keeper` keeps the memory alive for as long as the bitmap lives. A stride
    // shorter than a row throws std::invalid_argument.
    Bitmap(int width, int height, std::size_t stride, std::uint8_t* rows,
           std::shared_ptr<void> keeper);
    // A copy owns its rows, packed.
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap&) = delete;
    Bitmap(Bitmap&&) noexcept = default;
    Bitmap& operator=(Bitmap&&) noexcept = default;
    ~Bitmap() = default;

    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // The bytes of row y (3 * width of them: blue, green, red per pixel); y in 0..height-1.
    std::uint8_t* scanLine(int y) { return rows + rowOffset(y); }
    const std::uint8_t* scanLine(int y) const { return rows + rowOffset(y); }

    // The colour at (x, y) as 0x00RRGGBB; x and y inside the picture.
    std::uint32_t getColor(int x, int y) const;
    // Stores the colour 0x00RRGGBB (bits above 23 are ignored); x and y inside the picture.
    void setColor(int x, int y, std::uint32_t color);

    // A new bitmap of the same size with this one drawn onto it.
    std::unique_ptr<Bitmap> getCopy() const;
    // Draws `source` onto this bitmap with its top-left corner at (0, 0), clipped to this one.
    void draw(const Bitmap& source);

  private:
    std::size_t rowOffset(int y) const { return static_cast<std::size_t>(y) * stride; }

    int width;
    int height;
    std::size_t stride;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<void> keeper;
    // Row 0: in `bytes`, or in the memory `keeper` keeps.
    std::uint8_t* rows;
};

}  // namespace vorlinde
