// Tells speech from the noise of the room, by loudness alone.
#pragma once

#include <array>
#include <cstdint>
#include <span>

/// The analyser works on frames of 10 ms of 16 kHz sound.
constexpr int kLipFramesPerSecond = 100;
constexpr int kLipFrameSamples = 160;

struct FrameLoudness {
    /// In dB below full scale.
    double level = 0;
    /// In dB above the quietest moment of the last seconds.
    double aboveNoise = 0;
    /// Nothing but that noise has been heard for longer than a stop consonant is silent.
    bool isPause = true;
};

class CLoudnessMeter {
public:
    FrameLoudness Measure(std::span<const int16_t> frame);

private:
    static constexpr int kPauseFrames = 4;
    static constexpr int kMemoryFrames = 3 * kLipFramesPerSecond;

    double NoisePower(double power);

    /// The power of the latest frames, and its running mean over a longer time. Both are rings.
    std::array<double, kPauseFrames> m_latest{};
    std::array<double, kMemoryFrames> m_means{};
    uint64_t m_nFrames = 0;
    int m_iQuietFrames = kPauseFrames;
};
