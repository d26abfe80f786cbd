/*
 * Rounds a range inward to whole huge pages and advises Linux to back them; other systems ignore
 * the call.
 */
#include "core/memory/HugePages.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>

#include <cstdint>
#endif

void askForHugePages(void* data, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    const auto start = std::uintptr_t(data);
    // Begin rounds up and end rounds down: a 2 MiB range starting 1 MiB past a boundary holds no
    // whole page and gets no advice.
    const std::uintptr_t begin = (start + kHugePageSize - 1) & ~std::uintptr_t(kHugePageSize - 1);
    const std::uintptr_t end = (start + bytes) & ~std::uintptr_t(kHugePageSize - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}
