// A queue of sound with a fixed capacity, which makes room by forgetting its oldest bytes. It has no lock.
#pragma once

#include "platform/base/Files.h"

class CSoundRing {
public:
    explicit CSoundRing(size_t capacity) : m_bytes(capacity) {}

    size_t Queued() const { return m_nQueued; }
    void Clear() { m_nRead = m_nQueued = 0; }

    /// Gives the number of bytes kept: all of them, or the newest of more than the ring can hold.
    size_t Write(ByteSpan bytes);
    /// Fills all of `out`, or takes nothing and gives false.
    bool Read(std::span<uint8_t> out);

private:
    void Forget(size_t count);

    Bytes m_bytes;
    size_t m_nRead = 0;
    size_t m_nQueued = 0;
};
