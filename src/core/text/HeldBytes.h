#pragma once

#include <QByteArrayView>

#include <memory>
#include <vector>

// Bytes kept in memory in the order they came, in blocks of 2 MiB. Where the
// system has huge pages the blocks ask for them: memory touched for the first
// time costs a page fault per page, and holding megabytes then costs a few
// faults instead of one for every 4 KiB.
class HeldBytes
{
public:
    void append(QByteArrayView bytes);
    qsizetype size() const { return m_size; }
    // The bytes, a block at a time, in order.
    std::vector<QByteArrayView> blocks() const;
    void clear();

private:
    struct FreeBlock
    {
        void operator()(char* block) const;
    };
    struct Block
    {
        std::unique_ptr<char, FreeBlock> data;
        qsizetype used = 0;
    };
    static Block newBlock();

    std::vector<Block> m_blocks;
    qsizetype m_size = 0;
};
