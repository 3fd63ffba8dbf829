// Reading and writing the frames of PCM sound, whatever their width, as values in the 16-bit range.
#pragma once

#include "platform/sound/WaveFormat.h"

#include <cstring>

struct StereoSample {
    int left = 0;
    int right = 0;

    bool operator==(const StereoSample&) const = default;
};

/// A view of bytes as frames. 8-bit samples are unsigned; of 32-bit samples the upper half counts; any other width
/// than these and 16 is silent.
class CFrames {
public:
    CFrames(uint8_t* data, uint32_t size, const WaveFormat& format)
        : m_pData(data), m_nFrameSize(format.FrameSize()), m_nCount(data && m_nFrameSize ? size / m_nFrameSize : 0),
          m_nBits(format.bitsPerSample), m_bStereo(format.channels > 1)
    {
    }

    uint32_t Count() const { return m_nCount; }

    /// Silence beyond the end. Mono gives the same on both sides.
    StereoSample Get(uint64_t frame) const
    {
        if (frame >= m_nCount)
            return {};
        const uint8_t* bytes = m_pData + frame * m_nFrameSize;
        const int left = Read(bytes);
        return {left, m_bStereo ? Read(bytes + m_nBits / 8) : left};
    }

    /// False beyond the end. Mono takes the left side. Nothing is clipped.
    bool Put(uint64_t frame, StereoSample sample) const
    {
        if (frame >= m_nCount)
            return false;
        uint8_t* bytes = m_pData + frame * m_nFrameSize;
        Write(bytes, sample.left);
        if (m_bStereo)
            Write(bytes + m_nBits / 8, sample.right);
        return true;
    }

private:
    int Read(const uint8_t* bytes) const
    {
        int16_t value = 0;
        if (m_nBits == 16)
            std::memcpy(&value, bytes, 2);
        else if (m_nBits == 32)
            std::memcpy(&value, bytes + 2, 2);
        else if (m_nBits == 8)
            return (*bytes - 128) * 256;
        return value;
    }

    void Write(uint8_t* bytes, int value) const
    {
        const uint16_t halves[] = {0, static_cast<uint16_t>(value)};
        if (m_nBits == 16)
            std::memcpy(bytes, &halves[1], 2);
        else if (m_nBits == 32)
            std::memcpy(bytes, halves, 4);
        else if (m_nBits == 8)
            *bytes = static_cast<uint8_t>((value >> 8) + 128);
    }

    uint8_t* m_pData;
    uint32_t m_nFrameSize;
    uint32_t m_nCount;
    uint32_t m_nBits;
    bool m_bStereo;
};
