#include "platform/present/warm_heap.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace present {

namespace {
struct Warming {
    std::once_flag once;
    std::mutex m;
    std::condition_variable done;
    bool busy = false;
    bool warmed = false;  // WarmHeap ran
};
// Never destroyed: the thread may still be touching pages when the program ends.
Warming& warming() {
    static auto* w = new Warming;
    return *w;
}
}  // namespace

void WarmHeap(size_t bytes, size_t largestBlock) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    Warming& w = warming();
    std::call_once(w.once, [&w, bytes, largestBlock] {
        // Allocated here, so from the main heap that the game's thread allocates from;
        // freed on the other thread, which puts the block back into that same heap.
        mallopt(M_MMAP_THRESHOLD, int(std::min<size_t>(bytes + (1 << 20), 1u << 30)));
        auto* block = static_cast<volatile char*>(std::malloc(bytes));
        // Blocks up to `largestBlock` from the heap and the warmed pages kept in it: a
        // texture freed between scenes leaves its pages for the next scene's. Larger
        // ones (frames of a bigger size) are mapped on their own and handed back when
        // freed, so they leave no holes that only grow the heap.
        mallopt(M_MMAP_THRESHOLD, int(std::min<size_t>(largestBlock + (1 << 16), 1u << 30)));
        mallopt(M_TRIM_THRESHOLD, int(std::min<size_t>(2 * bytes + 1, 1u << 30)));
        // The threads (art workers, screenshot bands) share one heap beside the main
        // one rather than one each: the free space kept in each heap fragments, and an
        // hour of scenes grew it heap by heap (peaks 3-5 MB higher, and still rising).
        mallopt(M_ARENA_MAX, 2);
        std::lock_guard hold(w.m);
        w.warmed = true;
        if (!block) return;
        w.busy = true;
        std::thread([&w, block, bytes] {
            for (size_t i = 0; i < bytes; i += 4096) block[i] = 0;
            std::free(const_cast<char*>(block));
            std::lock_guard hold(w.m);
            w.busy = false;
            w.done.notify_all();
        }).detach();
    });
#else
    (void)bytes, (void)largestBlock;
#endif
}

void TrimWarmHeap() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    Warming& w = warming();
    std::unique_lock hold(w.m);
    w.done.wait(hold, [&w] { return !w.busy; });
    if (w.warmed) malloc_trim(0);
#endif
}

void WaitForWarmHeap() {
    Warming& w = warming();
    std::unique_lock hold(w.m);
    w.done.wait(hold, [&w] { return !w.busy; });
}

}  // namespace present
