#include "cli/HugePageHeap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLINDE_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VORLINDE_OWN_ALLOCATOR 1
#endif

#if defined(__GLIBC__) && !defined(VORLINDE_OWN_ALLOCATOR)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define VORLINDE_HUGE_PAGE_HEAP 1
#endif

namespace vorlinde {

#if defined(VORLINDE_HUGE_PAGE_HEAP)
namespace {

constexpr std::uintptr_t HUGE_PAGE = std::uintptr_t{2} << 20;
// glibc serves blocks up to this size from the heap at most; a 3840×2160 picture of three
// bytes a pixel is 25 MB.
constexpr int LARGEST_HEAP_BLOCK = 32 << 20;

std::uintptr_t programBreak() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Where the free block at the top of the heap starts: the program break less its size.
std::uintptr_t freeTop() {
    return programBreak() - mallinfo2().keepcost;
}

}  // namespace

bool HugePageHeap::reserve(std::size_t bytes) {
    const int pad = static_cast<int>(std::min<std::size_t>(bytes, INT_MAX / 2));
    if (mallopt(M_MMAP_THRESHOLD, LARGEST_HEAP_BLOCK) == 0 ||
        mallopt(M_TRIM_THRESHOLD, 2 * pad) == 0 || mallopt(M_TOP_PAD, pad) == 0) {
        return false;
    }
    // What comes after a block that fills the free top up to a 2 MiB boundary starts on the
    // boundary, where a huge page can begin. The kernel gives a huge page only to a 2 MiB
    // stretch untouched before the advice, so the boundary lies beyond the program break,
    // where nothing was ever touched, and the order matters: first a block that ends short
    // of the boundary grows the top by `bytes` (M_TOP_PAD) past it and is freed (the top is
    // kept: M_TRIM_THRESHOLD); then the advice; then the filler, kept for good, of which
    // only the first bytes are ever touched. glibc writes a block's size just before it
    // and the free top's at its start; a block of n bytes takes n + 8 rounded up to 16.
    // The blocks are held through volatile pointers: the compiler may drop a block freed
    // unused, and these are wanted for their effect on the heap.
    void* volatile first = std::malloc(1);  // the heap set up, as it is not before any block
    std::free(first);
    const std::uintptr_t top = freeTop();
    const std::uintptr_t boundary = (programBreak() + 4096 + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    void* volatile grower = std::malloc(boundary - top - 1024);
    std::free(grower);
    const std::uintptr_t end = programBreak();
    if (grower == nullptr || freeTop() != top || end < boundary + HUGE_PAGE ||
        madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE) != 0) {
        return false;
    }
    // Held for the process's life, where leak checkers see it.
    static void* volatile filler = nullptr;
    filler = std::malloc(boundary - top - sizeof(std::size_t));
    return filler != nullptr && freeTop() == boundary;
}

#else

bool HugePageHeap::reserve(std::size_t) {
    return false;
}

#endif

}  // namespace vorlinde
