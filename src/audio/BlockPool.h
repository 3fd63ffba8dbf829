// A fixed set of equal blocks of memory, so that the recording thread need not allocate. It has no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CBlockPool {
public:
    /// Replaces all blocks by `count` free ones. The size is rounded up to a multiple of 4.
    bool Init(int count, uint32_t size);
    void Release() { *this = {}; }

    /// A zero-filled block; null when all are in use.
    void* Alloc();
    /// False, and harmless, for anything but a block in use.
    bool Free(const void* block);

private:
    uint8_t* Block(size_t index) const { return &m_pStorage[index * m_nBlockSize]; }

    size_t m_nBlockSize = 0;
    /// Where the next search starts.
    size_t m_nNext = 0;
    std::unique_ptr<uint8_t[]> m_pStorage;
    std::vector<bool> m_inUse;
};
