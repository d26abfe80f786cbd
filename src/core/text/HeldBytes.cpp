#include "core/text/HeldBytes.h"

#include <algorithm>
#include <cstring>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

// The size of a huge page on x86-64 and of most on other processors.
constexpr qsizetype kBlockSize = qsizetype(2) << 20;

} // namespace

void HeldBytes::FreeBlock::operator()(char* block) const
{
    ::operator delete(block, std::align_val_t(kBlockSize));
}

HeldBytes::Block HeldBytes::newBlock()
{
    // Aligned to its size, the block can be one huge page.
    auto* data = static_cast<char*>(::operator new(std::size_t(kBlockSize), std::align_val_t(kBlockSize)));
#ifdef Q_OS_LINUX
    ::madvise(data, std::size_t(kBlockSize), MADV_HUGEPAGE); // only a wish: without huge pages nothing changes
#endif
    return Block{std::unique_ptr<char, FreeBlock>(data), 0};
}

void HeldBytes::append(QByteArrayView bytes)
{
    m_size += bytes.size();
    while (!bytes.isEmpty()) {
        if (m_blocks.empty() || m_blocks.back().used == kBlockSize)
            m_blocks.push_back(newBlock());
        Block& block = m_blocks.back();
        const qsizetype count = std::min(bytes.size(), kBlockSize - block.used);
        std::memcpy(block.data.get() + block.used, bytes.data(), std::size_t(count));
        block.used += count;
        bytes = bytes.sliced(count);
    }
}

std::vector<QByteArrayView> HeldBytes::blocks() const
{
    std::vector<QByteArrayView> views;
    for (const Block& block : m_blocks)
        views.emplace_back(block.data.get(), block.used);
    return views;
}

void HeldBytes::clear()
{
    m_blocks.clear();
    m_size = 0;
}
