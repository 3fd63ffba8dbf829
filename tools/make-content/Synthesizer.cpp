/*
 * Additive synthesis: a note is built sample by sample as a sum of harmonics, weighted by the
 * function its instrument supplies, then shaped by an envelope and added to a shared buffer of
 * doubles. Overlapping notes therefore sum freely, with no clipping, and levels are settled only
 * when Mix scales the whole buffer to 16 bits. Mix leaves the buffer as it is, so more notes can
 * follow.
 */
#include "Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// 22.05 kHz, mono, 16 bits: must agree with kRate and with the int16_t samples in Mix.
constexpr uint32_t kFormat = WAVE_FORMAT_2M16;
constexpr double kRate = 22050;
// A call carries nothing above 8 kHz. Overtones fade towards this, so that none clicks in or out during a glide.
constexpr double kHighestOvertone = 6000;
constexpr double kTurn = 2 * std::numbers::pi;

double Resonance(double frequency, double center, double width)
{
    // Peaks at 1 on the center and drops to half one width away: 850 and 160 give 0.5 at 1010 Hz.
    const double away = (frequency - center) / width;
    return 1 / (1 + away * away);
}

struct Instrument {
    std::string_view name;
    double attack;  ///< seconds
    double decay;   ///< the loudness falls to e^-decay over the note
    double vibrato; ///< a share of the pitch
    /// The strength of the nth harmonic, given its frequency and how far the note has come, from 0 to 1.
    double (*harmonic)(int n, double frequency, double progress);
};

constexpr Instrument kInstruments[] = {
    {"bell", 0.003, 5, 0, [](int n, double, double progress) { return std::exp((1 - n) * (1.2 + 3 * progress)); }},
    {"whistle", 0.02, 0.3, 0.012, [](int n, double, double) { return n == 1   ? 0.7
                                                                     : n == 2 ? 0.07
                                                                              : 0; }},
    {"beep", 0.004, 0.4, 0, [](int n, double, double) { return n % 2 ? 0.6 / (n * std::sqrt(n)) : 0; }},
    // A mute that opens and closes: "wah".
    {"horn", 0.04, 0.5, 0.015,
     [](int n, double frequency, double progress) {
         // The center climbs from 400 Hz to 1300 at a quarter of the note, then sinks back to 400;
         // the square root makes the opening quicker than the closing.
         return Resonance(frequency, 400 + 900 * std::sin(kTurn / 2 * std::sqrt(progress)), 450) / std::sqrt(n);
     }},
    // The three formants of "ah".
    {"voice", 0.03, 1.2, 0.01,
     [](int n, double frequency, double) {
         return (Resonance(frequency, 850, 160) + 0.7 * Resonance(frequency, 1300, 170) +
                 0.2 * Resonance(frequency, 2800, 250) + 0.12) /
                std::sqrt(n);
     }},
};

} // namespace

bool CSynthesizer::AddNote(std::string_view name, double start, double length, double fromPitch, double toPitch)
{
    const auto instrument = std::ranges::find(kInstruments, name, &Instrument::name);
    // Rejected before the buffer is touched. The pitch floor also keeps the glide's ratio valid
    // and the harmonic loop finite.
    if (instrument == std::end(kInstruments) || start < 0 || length <= 0 || std::min(fromPitch, toPitch) < 20)
        return false;

    constexpr double kRelease = 0.03;
    const auto first = static_cast<size_t>(start * kRate / 1000);
    const auto count = static_cast<size_t>(length * kRate / 1000);
    m_samples.resize(std::max(m_samples.size(), first + count));
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double time = i / kRate;
        const double progress = static_cast<double>(i) / count;
        // Glides by equal ratios: 200 to 800 Hz passes 400 halfway.
        const double pitch = fromPitch * std::pow(toPitch / fromPitch, progress) *
                             (1 + instrument->vibrato * std::sin(kTurn * 6 * time));
        // Accumulated, because the pitch changes with each sample; computing it from time alone
        // would bend the glide.
        phase += kTurn * pitch / kRate;

        double sample = 0;
        for (int n = 1; n * pitch < kHighestOvertone; ++n)
            sample +=
                instrument->harmonic(n, n * pitch, progress) * (1 - n * pitch / kHighestOvertone) * std::sin(n * phase);
        // Ramps up over the attack and down over the last 30 ms; a short note may never reach 1.
        const double envelope = std::min({time / instrument->attack, (count - i) / kRate / kRelease, 1.0});
        m_samples[first + i] += sample * envelope * std::exp(-instrument->decay * progress);
    }
    return true;
}

std::unique_ptr<CWaveBuffer> CSynthesizer::Mix() const
{
    // minmax needs at least one element.
    if (m_samples.empty())
        return nullptr;
    const auto [lowest, highest] = std::ranges::minmax(m_samples);
    // The larger swing, up or down, lands on 16383.
    const double gain = INT16_MAX / 2 / std::max(-lowest, highest);
    std::vector<int16_t> samples;
    for (double sample : m_samples)
        samples.push_back(static_cast<int16_t>(sample * gain));

    auto wave = std::make_unique<CWaveBuffer>();
    wave->SetFormatCode(kFormat);
    wave->SetData({reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t)});
    return wave;
}
