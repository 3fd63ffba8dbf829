// The description of uncompressed sound.
#pragma once

#include <cstdint>

constexpr uint16_t kWaveFormatPcm = 1;

/// The fields are in the order of the stored format block, which is 18 bytes long.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;

    static constexpr uint16_t kStoredSize = 18;

    static constexpr WaveFormat Pcm(uint32_t rate, uint16_t channels, uint16_t bits)
    {
        const auto align = static_cast<uint16_t>(bits / 8 * channels);
        return {kWaveFormatPcm, channels, rate, rate * align, align, bits, kStoredSize};
    }

    /// The bytes of one sample of every channel. Unlike `blockAlign`, it cannot contradict the other fields.
    constexpr uint32_t FrameSize() const { return bitsPerSample / 8u * channels; }

    /// `extraSize` says nothing about the sound, and is not compared.
    constexpr bool operator==(const WaveFormat& other) const
    {
        return formatTag == other.formatTag && channels == other.channels && sampleRate == other.sampleRate &&
               bytesPerSecond == other.bytesPerSecond && blockAlign == other.blockAlign &&
               bitsPerSample == other.bitsPerSample;
    }
};
