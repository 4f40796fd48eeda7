#pragma once

namespace yearling {

// Keeps the memory a frame frees for the next one. The software renderer allocates several megabytes of
// scratch for each frame and frees it at the end; by default the allocator hands that back to the system
// each time and every page of it faults in again in the next frame (3 to 5 ms of a frame in the kernel).
// Freed memory is still reused for anything else; only the process's peak stays mapped.
void keep_freed_heap_for_frames();

} // namespace yearling
