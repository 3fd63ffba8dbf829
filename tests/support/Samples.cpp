/*
 * Makes 16-bit sound for tests and measures sound that was recorded. Both measures compare it with
 * a pure sine wave, so they need the frequency and the rate at which the sound was made.
 */
#include "support/Samples.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>

namespace {

double RadiansPerSample(double hertz, int rate)
{
    return 2 * std::numbers::pi * hertz / rate;
}

} // namespace

// This is a view of the samples' own memory, so they have to outlive it.
ByteSpan AsBytes(const Samples& samples)
{
    return {reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t)};
}

Samples AsSamples(ByteSpan bytes)
{
    // An odd last byte is dropped: 5 bytes give 2 samples.
    Samples samples(bytes.size() / sizeof(int16_t));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

Samples Tone(double hertz, double amplitude, double seconds, int rate)
{
    Samples samples(std::lround(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::lround(amplitude * std::sin(RadiansPerSample(hertz, rate) * i));
    return samples;
}

double ToneAmplitude(std::span<const int16_t> samples, double hertz, int rate)
{
    // Turning each sample back by the tone's phase makes the tone add up while others mostly
    // cancel out. A sine of amplitude A sums to about A * n / 2, hence the factor 2 / n; its
    // starting phase does not matter.
    std::complex<double> sum;
    for (size_t i = 0; i < samples.size(); ++i)
        sum += std::polar(1.0, RadiansPerSample(hertz, rate) * i) * static_cast<double>(samples[i]);
    return samples.empty() ? 0 : 2 * std::abs(sum) / samples.size();
}

int CountToneBreaks(std::span<const int16_t> samples, double hertz, int rate)
{
    // Each sample of a sine wave follows from the two before it.
    constexpr double kRounding = 16;
    // Rounding alone can put a sample off by about 2 at most, well below the limit. Silence also
    // fits the rule and counts no breaks.
    const double factor = 2 * std::cos(RadiansPerSample(hertz, rate));
    int breaks = 0;
    for (size_t i = 2; i < samples.size(); ++i)
        if (std::abs(samples[i] - (factor * samples[i - 1] - samples[i - 2])) > kRounding) {
            ++breaks;
            // The next sample would still be judged by one from before the jump, so it is skipped
            // and one jump counts once.
            ++i;
        }
    return breaks;
}

std::string SpeechFile()
{
    return "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0870.wav";
}

Samples Speech()
{
    constexpr size_t kHeaderSize = 44;
    // A file that cannot be read becomes a bare header, which leaves no samples.
    const Bytes file = ReadFileBytes(SpeechFile()).value_or(Bytes(kHeaderSize));
    return AsSamples(ByteSpan(file).subspan(kHeaderSize));
}
