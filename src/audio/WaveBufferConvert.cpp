// Conversion goes in two steps: the rate is doubled until it reaches the target's, and that sound is read back at the
// target's rate, at positions counted in quarter frames.
#include "audio/WaveBuffer.h"

#include <algorithm>

namespace {

constexpr uint32_t kRunFrames = 8192;

void UpSample(const CFrames source, const CFrames target, uint64_t factor, CProgressSink* progress)
{
    CProgressSink::Report(progress, 10);
    for (uint32_t frame = 0; frame < source.Count(); ++frame)
        target.Put(frame * factor, source.Get(frame));

    for (uint64_t step = factor; step >= 2; step /= 2) {
        CProgressSink::Report(progress, 40 * step / factor + 10);
        for (uint64_t frame = 0; frame < target.Count(); frame += step) {
            const StereoSample a = target.Get(frame);
            const StereoSample b = target.Get(frame + step);
            target.Put(frame + step / 2, {(a.left + b.left) / 2, (a.right + b.right) / 2});
        }
    }
}

StereoSample Interpolate(const CFrames& frames, uint64_t quarters)
{
    const uint64_t frame = quarters / 4;
    if (frame + 1 >= frames.Count())
        return {};
    const int late = quarters % 4;
    const StereoSample a = frames.Get(frame);
    const StereoSample b = frames.Get(frame + 1);
    return {(a.left * (4 - late) + b.left * late) >> 2, (a.right * (4 - late) + b.right * late) >> 2};
}

void Resample(const CFrames source, uint64_t sourceRate, const CFrames target, uint64_t targetRate,
              CProgressSink* progress)
{
    for (uint64_t first = 0; first < target.Count(); first += kRunFrames) {
        const uint64_t count = std::min<uint64_t>(kRunFrames, target.Count() - first);
        CProgressSink::Report(progress, 50 + 50 * (first + count) / target.Count());
        const uint64_t start = 4 * sourceRate * first / targetRate;
        for (uint64_t i = 0; i < count; ++i)
            target.Put(first + i, Interpolate(source, start + 4 * sourceRate * i / targetRate));
    }
}

uint64_t ConvertedSize(uint64_t size, const WaveFormat& from, const WaveFormat& to)
{
    const uint64_t exact = (size * to.bytesPerSecond + from.bytesPerSecond / 2) / from.bytesPerSecond;
    return (exact + to.FrameSize() - 1) / to.FrameSize() * to.FrameSize();
}

} // namespace

std::unique_ptr<CWaveBuffer> CWaveBuffer::NewSilence(const WaveFormat& format, uint64_t size) const
{
    if (size > kWhole)
        return nullptr;
    auto buffer = std::make_unique<CWaveBuffer>(m_storage);
    buffer->SetFormat(&format);
    buffer->SetDataSize(size);
    buffer->Allocate(size);
    return buffer->m_pData ? std::move(buffer) : nullptr;
}

std::unique_ptr<CWaveBuffer> CWaveBuffer::ConvertTo(uint32_t code, uint32_t sizeMask, CProgressSink* progress) const
{
    const std::optional<WaveFormat> format = FormatOfCode(code);
    if (!format || !HasData() || m_format->sampleRate == 0 || m_format->bytesPerSecond == 0)
        return nullptr;
    const CAccess source(*this);

    uint64_t factor = 1;
    while (m_format->sampleRate * factor < format->sampleRate)
        factor *= 2;
    const WaveFormat doubled = WaveFormat::Pcm(m_format->sampleRate * factor, format->channels, format->bitsPerSample);
    const auto upSampled = NewSilence(doubled, source.Frames().Count() * factor * doubled.FrameSize());
    if (!upSampled) {
        EmptyHook("Insufficient memory when creating up-sampling buffer !");
        return nullptr;
    }
    const uint64_t size = ConvertedSize(source.bytes.size(), *m_format, *format);
    auto result = NewSilence(*format, size > kWhole ? size : size & sizeMask);
    if (!result) {
        EmptyHook("Insufficient memory in allocating resampling buffer !");
        return nullptr;
    }

    const CAccess between(*upSampled);
    if (upSampled->IsSameFormat(*this)) {
        CProgressSink::Report(progress, 20);
        std::copy_n(source.bytes.begin(), between.bytes.size(), between.bytes.begin());
    } else {
        UpSample(source.Frames(), between.Frames(), factor, progress);
    }
    CProgressSink::Report(progress, 50);
    Resample(between.Frames(), doubled.sampleRate, CAccess(*result).Frames(), format->sampleRate, progress);
    CProgressSink::Report(progress, 100);
    return result;
}
