#include "core/memory/HeapPrefault.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

// Memory faulted in ahead is what the allocations that follow get.
class TestHeapPrefault : public QObject
{
    Q_OBJECT

private:
    static constexpr std::size_t kMiB = std::size_t(1) << 20;
    static constexpr std::size_t kBlockSize = 1024;

    using Blocks = std::vector<std::unique_ptr<char[]>>;

#ifdef Q_OS_LINUX
    static long pageFaultsSoFar()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }

    // Allocates `bytes` in small blocks, as a filled grid does, and writes to
    // each; returns the page faults that took.
    static long pageFaultsToFill(Blocks& blocks, std::size_t bytes)
    {
        const long before = pageFaultsSoFar();
        for (std::size_t filled = 0; filled < bytes; filled += kBlockSize) {
            blocks.emplace_back(new char[kBlockSize]);
            std::memset(blocks.back().get(), 1, kBlockSize);
        }
        return pageFaultsSoFar() - before;
    }
#endif

private Q_SLOTS:
    void smallAllocationsLandOnMemoryFaultedInAhead()
    {
#ifdef Q_OS_LINUX
        Blocks blocks;
        blocks.reserve(20 * kMiB / kBlockSize);
        if (!prefaultHeap(8 * kMiB))
            QSKIP("This system cannot fault in a range of the heap at once.");
        // 4 MiB are 1,024 pages; those faulted in ahead cost no fault each.
        const long ahead = pageFaultsToFill(blocks, 4 * kMiB);
        QVERIFY2(ahead < 64, qPrintable(QStringLiteral("%1 page faults").arg(ahead)));
        // Past what was faulted in ahead (a little more than asked for), new heap faults page by page.
        const long beyond = pageFaultsToFill(blocks, 16 * kMiB);
        QVERIFY2(beyond > 1024, qPrintable(QStringLiteral("only %1 page faults").arg(beyond)));
#else
        QSKIP("Faulting in the heap ahead is done on Linux alone.");
#endif
    }
};

QTEST_GUILESS_MAIN(TestHeapPrefault)
#include "tst_heapprefault.moc"
