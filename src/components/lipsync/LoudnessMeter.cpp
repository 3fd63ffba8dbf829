#include "components/lipsync/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

/// Noise wavers by this many dB.
constexpr double kNoiseMargin = 6;

double Decibels(double power)
{
    return 10 * std::log10((power + 1) / (32768.0 * 32768.0));
}

/// Without the constant offset that cheap microphones have.
double Power(std::span<const int16_t> frame)
{
    int64_t sum = 0;
    int64_t squares = 0;
    for (const int sample : frame) {
        sum += sample;
        squares += sample * sample;
    }
    const double mean = static_cast<double>(sum) / frame.size();
    return static_cast<double>(squares) / frame.size() - mean * mean;
}

} // namespace

FrameLoudness CLoudnessMeter::Measure(std::span<const int16_t> frame)
{
    const double power = Power(frame);
    const double level = Decibels(power);
    const double aboveNoise = level - Decibels(NoisePower(power));
    m_iQuietFrames = aboveNoise < kNoiseMargin ? std::min(m_iQuietFrames + 1, kPauseFrames) : 0;
    return {level, aboveNoise, m_iQuietFrames == kPauseFrames};
}

double CLoudnessMeter::NoisePower(double power)
{
    if (m_nFrames == 0) {
        m_latest.fill(power);
        m_means.fill(power);
    }
    m_latest[m_nFrames % kPauseFrames] = power;
    m_means[m_nFrames % kMemoryFrames] = std::reduce(m_latest.begin(), m_latest.end()) / kPauseFrames;
    ++m_nFrames;
    return std::ranges::min(m_means);
}
