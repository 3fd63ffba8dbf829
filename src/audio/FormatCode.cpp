#include "audio/FormatCode.h"

#include <bit>

std::optional<WaveFormat> FormatOfCode(uint32_t code)
{
    if (!std::has_single_bit(code) || code > WAVE_FORMAT_32S16)
        return std::nullopt;

    // A rate has four bits in a row, M08 S08 M16 S16; only 8 and 16 kHz share their four.
    constexpr uint32_t kRates[] = {11025, 22050, 44100, 48000, 96000, 0, 32000};
    const int bit = std::countr_zero(code);
    const uint16_t channels = bit & 1 ? 2 : 1;
    if (const uint32_t rate = kRates[bit / 4])
        return WaveFormat::Pcm(rate, channels, bit & 2 ? 16 : 8);
    return WaveFormat::Pcm(bit & 2 ? 16000 : 8000, channels, 16);
}

uint32_t CodeOfFormat(const WaveFormat& format)
{
    for (uint32_t code = WAVE_FORMAT_1M08; code <= WAVE_FORMAT_32S16; code <<= 1)
        if (FormatOfCode(code) == WaveFormat::Pcm(format.sampleRate, format.channels, format.bitsPerSample))
            return code;
    return 0;
}
