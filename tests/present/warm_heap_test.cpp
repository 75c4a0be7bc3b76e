// The warmed pages stay in the heap once touched, and a texture-sized block allocated
// after them comes from the heap rather than from fresh pages mapped for it; trimmed,
// the heap hands them back.
#include "platform/present/warm_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace present {
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}
#endif

TEST(WarmHeap, PagesStayInTheHeapForLaterBlocks) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    constexpr size_t kWarm = 8 << 20;
    WarmHeap(kWarm, 4 << 20);
    WaitForWarmHeap();
    WarmHeap(kWarm, 4 << 20);  // once per process: nothing more to wait for
    WaitForWarmHeap();
    const struct mallinfo2 before = mallinfo2();
    EXPECT_GE(before.fordblks, kWarm) << "the touched block went back to the system";
    void* texture = std::malloc(4 << 20);
    ASSERT_NE(texture, nullptr);
    std::memset(texture, 1, 4 << 20);
    const struct mallinfo2 after = mallinfo2();
    EXPECT_EQ(after.hblkhd, before.hblkhd) << "a large block was mapped on its own";
    EXPECT_LE(after.arena, before.arena) << "the heap grew instead of reusing the warmed pages";
    std::free(texture);
    EXPECT_GE(mallinfo2().fordblks, kWarm) << "freed pages were trimmed off";
    // Trimmed (a resized frame): the kept pages go back to the system.
    const size_t resident = ResidentBytes();
    TrimWarmHeap();
    EXPECT_LT(ResidentBytes() + kWarm / 2, resident) << "the kept pages stayed";

#endif
}

}  // namespace
}  // namespace present
