#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vorlinde {

// Reads the fuzzer's bytes front to back as small numbers; past the end every read is 0,
// so that every input, however short, means something.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : bytes(data, size) {}

    std::uint8_t byte() { return position < bytes.size() ? bytes[position++] : 0; }

    std::uint16_t word() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }

    bool empty() const { return position >= bytes.size(); }

    // The bytes not read yet.
    std::span<const std::uint8_t> rest() const { return bytes.subspan(position); }

  private:
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

}  // namespace vorlinde
