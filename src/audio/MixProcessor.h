// The arithmetic of the voice mixer.
#pragma once

#include "audio/WaveBuffer.h"

class CMixProcessor {
public:
    /// The format of every source and of the mix.
    static constexpr uint32_t kFormat = WAVE_FORMAT_16M16;

    /// Adds up sources of one size, each scaled by its weight and by the volume, and clips the sum.
    static void MixChannels(std::span<const CWaveBuffer* const> sources, std::span<const float> weights, float volume,
                            CWaveBuffer& out);
};
