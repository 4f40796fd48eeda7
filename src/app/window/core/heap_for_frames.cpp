#include "app/window/core/heap_for_frames.hpp"

#include <cstddef> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace yearling {

void keep_freed_heap_for_frames() {
#if defined(__GLIBC__)
    constexpr int kMiB = 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, 128 * kMiB); // free memory kept at the heap's top before any goes back
    mallopt(M_TOP_PAD, 16 * kMiB);         // grown in large steps, not a page run per allocation
    // Fixing the trim threshold stops glibc from raising the mmap threshold as large blocks come and go, so
    // it is raised by hand (to glibc's own ceiling): a large block freed is kept for the next one.
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
#endif
}

} // namespace yearling
