/*
 * Mixes 16-bit sources into one buffer. Each sample is scaled and added in 32-bit sums, which are
 * clipped only once all sources are in, so a loud source can still be offset by a later one.
 */
#include "audio/MixProcessor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kLowest = -32766;
constexpr int32_t kHighest = 32767;

/// Any volume is allowed, so the sum can be anything.
int32_t Truncate(double sum)
{
    // Converting a double that does not fit int32_t is undefined, so larger sums are pinned to the
    // limits and NaN becomes 0.
    if (std::abs(sum) < INT32_MAX)
        return static_cast<int32_t>(sum);
    return sum > 0 ? INT32_MAX : sum < 0 ? INT32_MIN : 0;
}

std::span<const int16_t> SamplesOf(const CWaveBuffer& buffer)
{
    const ByteSpan bytes = buffer.Data();
    return {reinterpret_cast<const int16_t*>(bytes.data()), bytes.size() / sizeof(int16_t)};
}

} // namespace

void CMixProcessor::MixChannels(std::span<const CWaveBuffer* const> sources, std::span<const float> weights,
                                float volume, CWaveBuffer& out)
{
    // The first source sets the size, and without sources the mix is empty. `out` must not be a
    // source, as Allocate frees its sound.
    const uint32_t size = sources.empty() ? 0 : sources[0]->GetDataSize();
    out.SetFormatCode(kFormat);
    out.SetDataSize(size);
    out.Allocate(size);
    auto* mix = reinterpret_cast<int16_t*>(out.Lock());

    // In runs, so that the sums stay on the stack.
    constexpr size_t kRun = 1024;
    for (size_t first = 0, total = SamplesOf(out).size(); first < total; first += kRun) {
        int32_t sums[kRun] = {};
        for (size_t source = 0; source < sources.size(); ++source) {
            const std::span<const int16_t> samples = SamplesOf(*sources[source]);
            // The fraction is dropped at each addition: two samples of 3 at weight 0.5 and volume
            // 1 give 1, then 2.
            for (size_t i = first; i < std::min(first + kRun, samples.size()); ++i)
                sums[i - first] = Truncate(sums[i - first] + samples[i] * double{volume} * weights[source]);
        }
        for (size_t i = first; i < std::min(first + kRun, total); ++i)
            mix[i] = std::clamp(sums[i - first], kLowest, kHighest);
    }
    out.Unlock(mix);
}
