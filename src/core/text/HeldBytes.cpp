/*
 * Stores appended bytes in a growing list of fixed-size blocks, each allocated aligned to its own
 * size and offered to the system for huge pages. append fills the last block and starts a new one
 * only once it is full, so every block but the last is full. The blocks own their memory through
 * unique_ptr, so views from blocks() keep pointing at the same bytes until clear().
 */
#include "core/text/HeldBytes.h"

#include "core/memory/HugePages.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr qsizetype kBlockSize = qsizetype(kHugePageSize);

} // namespace

// The alignment passed here must match the one used by the aligned new in newBlock, because
// aligned new and delete go in pairs.
void HeldBytes::FreeBlock::operator()(char* block) const
{
    ::operator delete(block, std::align_val_t(kBlockSize));
}

HeldBytes::Block HeldBytes::newBlock()
{
    // Aligned to its size, the block can be one huge page.
    auto* data = static_cast<char*>(::operator new(std::size_t(kBlockSize), std::align_val_t(kBlockSize)));
    askForHugePages(data, std::size_t(kBlockSize));
    return Block{std::unique_ptr<char, FreeBlock>(data), 0};
}

void HeldBytes::append(QByteArrayView bytes)
{
    m_size += bytes.size();
    while (!bytes.isEmpty()) {
        if (m_blocks.empty() || m_blocks.back().used == kBlockSize)
            m_blocks.push_back(newBlock());
        Block& block = m_blocks.back();
        // Example: with 100 bytes free in the last block and 300 to add, 100 fill that block and
        // the other 200 go into a new one.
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
