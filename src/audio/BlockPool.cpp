#include "audio/BlockPool.h"

#include <cstring>

bool CBlockPool::Init(int count, uint32_t size)
{
    Release();
    if (count < 0)
        return false;
    m_nBlockSize = (size_t{size} + 3) / 4 * 4;
    m_pStorage.reset(new (std::nothrow) uint8_t[count * m_nBlockSize]);
    m_inUse.resize(m_pStorage ? count : 0);
    return m_pStorage != nullptr;
}

void* CBlockPool::Alloc()
{
    for (size_t step = 0; step < m_inUse.size(); ++step) {
        const size_t index = (m_nNext + step) % m_inUse.size();
        if (!m_inUse[index]) {
            m_inUse[index] = true;
            m_nNext = index;
            return std::memset(Block(index), 0, m_nBlockSize);
        }
    }
    return nullptr;
}

bool CBlockPool::Free(const void* block)
{
    for (size_t index = 0; index < m_inUse.size(); ++index)
        if (m_inUse[index] && Block(index) == block) {
            m_inUse[index] = false;
            return true;
        }
    return false;
}
