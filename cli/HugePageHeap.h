#pragma once

#include <cstddef>

namespace vorlinde {

// Puts the heap of vorlinde-read on the kernel's transparent huge pages, where it offers them.
//
// A fresh process pays a page fault for each 4 KiB it touches first, and on a virtual machine
// a fault can cost 10 µs: the faults of the picture and of the passes' buffers took a third
// of the time vorlinde-read spent on a small selection and half of it on a 3840×2160 screen.
// A huge page of 2 MiB costs one fault. The C library gives the heap no such advice by
// itself (only through an environment variable read at start), so this prepares it: the
// free top of the heap is moved to a 2 MiB boundary, grown by `bytes` of address space and
// advised for huge pages; blocks as large as a screen's picture come from the heap instead
// of mappings of their own; and the heap is not given back between pictures.
// Memory counts only as it is touched, in steps of 2 MiB.
class HugePageHeap {
  public:
    static constexpr std::size_t DEFAULT_BYTES = std::size_t{64} << 20;

    // Whether the heap's top was advised for huge pages. Does nothing, and returns false,
    // where the C library is not glibc, under the sanitizers (which bring their own
    // allocator) and where the kernel refuses the advice; the heap then works as before.
    static bool reserve(std::size_t bytes = DEFAULT_BYTES);
};

}  // namespace vorlinde
