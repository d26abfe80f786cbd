#include "core/memory/HeapPrefault.h"

#include "core/memory/HugePages.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#endif

#if defined(Q_OS_LINUX) && defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)

namespace {

// glibc moves its thresholds up to these values by itself once a large block
// has been freed (the ceilings of its dynamic thresholds on 64-bit systems).
// Set from the start, a block below them comes from the heap instead of a
// mapping of its own, and once freed it stays in the heap instead of going
// back to the system.
constexpr int kMmapThreshold = 32 << 20;
constexpr int kTrimThreshold = 2 * kMmapThreshold;
// Well below the threshold, so that the block comes from the heap.
constexpr std::size_t kLargestBlock = std::size_t(kMmapThreshold) / 2;

// Asks for huge pages where the range holds whole ones, then faults the range in.
bool faultIn(void* block, std::size_t bytes)
{
    askForHugePages(block, bytes);
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(block) + bytes) & ~(page - 1);
    // A kernel older than 5.14 refuses; the pages are then faulted in when touched.
    return end <= begin || madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
}

} // namespace

bool prefaultHeap(std::size_t bytes)
{
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    // A huge page more, so that the block holds as many whole ones as it
    // can wherever it starts.
    bytes = std::min(bytes, kLargestBlock) + kHugePageSize;
    void* block = std::malloc(bytes);
    if (!block)
        return false;
    const bool faultedIn = faultIn(block, bytes);
    std::free(block);
    return faultedIn;
}

#else

bool prefaultHeap(std::size_t)
{
    return false;
}

#endif
