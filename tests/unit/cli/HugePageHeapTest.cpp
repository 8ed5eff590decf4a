#include "cli/HugePageHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vorlinde {
namespace {

// The mapping of this process that holds `address`: its name and its flags, from smaps.
struct Mapping {
    std::string name;
    std::string flags;
};

Mapping mappingOf(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    Mapping mapping;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream fields(line);
        if (fields >> std::hex >> from >> dash >> to && dash == '-') {
            if (inside) {
                break;
            }
            inside = from <= at && at < to;
            if (inside) {
                std::string permissions, offset, device, inode;
                fields >> permissions >> offset >> device >> inode;
                std::getline(fields >> std::ws, mapping.name);
            }
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            mapping.flags = line.substr(8) + " ";
        }
    }
    return mapping;
}

bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// After the reservation, a small block and one as large as a 3840×2160 picture come from the
// heap, on memory advised for huge pages (the flag "hg"), and the heap serves and takes back
// blocks as before.
TEST(HugePageHeapTest, BlocksComeFromTheHeapAdvisedForHugePages) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is prepared with glibc only";
#else
    if (sanitized()) {
        GTEST_SKIP() << "the sanitizers bring their own allocator";
    }
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) {
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    }
    if (mallinfo2().keepcost > (std::size_t{16} << 20)) {
        GTEST_SKIP() << "this process has grown its heap already (run the test on its own)";
    }
    ASSERT_TRUE(HugePageHeap::reserve());

    for (const std::size_t size : {std::size_t{4096}, std::size_t{3840} * 2160 * 3}) {
        SCOPED_TRACE(size);
        auto block = std::make_unique<std::uint8_t[]>(size);
        std::memset(block.get(), 0x5a, size);
        const Mapping mapping = mappingOf(block.get() + size - 1);
        EXPECT_EQ(mapping.name, "[heap]");
        EXPECT_NE(mapping.flags.find(" hg "), std::string::npos) << mapping.flags;
        EXPECT_EQ(block[size / 2], 0x5a);
    }
#endif
}

}  // namespace
}  // namespace vorlinde
