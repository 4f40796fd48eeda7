// The window's allocator setting: a frame's scratch, freed, stays mapped for the next frame.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/core/heap_for_frames.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace yearling {
namespace {

TEST(HeapForFrames, AFramesScratchFreedIsKeptForTheNext) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    keep_freed_heap_for_frames();
    // As the renderer's scratch comes: a hundred 64 KiB blocks, used, then all freed at the frame's end.
    constexpr std::size_t kBlock = 64 * 1024;
    std::vector<void*> blocks;
    blocks.reserve(100);
    for (int i = 0; i < 100; ++i) {
        blocks.push_back(std::malloc(kBlock));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), 1, kBlock);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    // Handed back to the system, the heap's free top would be at most a trim threshold's default (128 KiB).
    EXPECT_GE(mallinfo2().keepcost, 100 * kBlock);
#endif
}

} // namespace
} // namespace yearling
