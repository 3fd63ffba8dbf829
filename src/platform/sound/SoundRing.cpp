/*
 * Keeps sound in a circular buffer whose queued bytes start at m_nRead and may continue at the
 * front; the write position is computed from m_nRead and m_nQueued, not stored.
 */
#include "platform/sound/SoundRing.h"

#include <algorithm>

size_t CSoundRing::Write(ByteSpan bytes)
{
    const size_t capacity = m_bytes.size();
    bytes = bytes.last(std::min(bytes.size(), capacity));
    if (m_nQueued + bytes.size() > capacity)
        Forget(m_nQueued + bytes.size() - capacity);

    // With capacity 10, m_nRead 7 and m_nQueued 2, four bytes are written from index 9: one fits
    // before the end, three go to the front.
    const size_t write = (m_nRead + m_nQueued) % capacity;
    const size_t beforeEnd = std::min(bytes.size(), capacity - write);
    std::ranges::copy(bytes.first(beforeEnd), m_bytes.begin() + write);
    std::ranges::copy(bytes.subspan(beforeEnd), m_bytes.begin());
    m_nQueued += bytes.size();
    return bytes.size();
}

bool CSoundRing::Read(std::span<uint8_t> out)
{
    if (out.size() > m_nQueued)
        return false;
    const size_t beforeEnd = std::min(out.size(), m_bytes.size() - m_nRead);
    std::copy_n(m_bytes.begin() + m_nRead, beforeEnd, out.begin());
    std::copy_n(m_bytes.begin(), out.size() - beforeEnd, out.begin() + beforeEnd);
    Forget(out.size());
    return true;
}

void CSoundRing::Forget(size_t count)
{
    m_nRead = (m_nRead + count) % m_bytes.size();
    m_nQueued -= count;
}
