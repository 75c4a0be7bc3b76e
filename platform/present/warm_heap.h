// Heap pages touched ahead of use, for headless runs. Their frames draw only for
// screenshots, so each is a scene's first draw: its textures and the frame read back
// for the PNG land in fresh pages, which the kernel zeroes at the first touch, on the
// thread drawing. WarmHeap keeps freed blocks of up to `largestBlock` bytes in the heap
// (and the heap's free top up to twice `bytes`) and touches `bytes` of it on a thread
// of its own while the game starts, then frees them: the allocations that follow reuse
// those pages. Threads started after it share one heap beside the main one.
#pragma once

#include <cstddef>

namespace present {

// Once per process; later calls do nothing. Without glibc's allocator it does nothing.
void WarmHeap(size_t bytes, size_t largestBlock);
// After WarmHeap, the heap's free pages handed back to the system (its thresholds
// stay): a frame that changes size (a script's resize) leaves blocks of the old size
// that the new one would only keep.
void TrimWarmHeap();
// Waits until the pages are touched and back in the heap (tests; nothing needs to wait).
void WaitForWarmHeap();

}  // namespace present
