#include "components/capture/OwnCameraFilter.h"

using namespace std::chrono_literals;

namespace {

// A slow rate's period is waited out in steps, so that a change to a faster one shows at once.
constexpr auto kLongestStep = 200ms;

VideoInfoHeader InfoOf(const OutputMode& mode)
{
    return {mode.size.cx, -mode.size.cy, mode.Period() * kVideoTimeUnitsPerSecond / 1s};
}

} // namespace

VideoInfoHeader COwnCameraFilter::SetFormat(int)
{
    return InfoOf(m_frames.GetMode());
}

void COwnCameraFilter::Start(SampleHandler handler)
{
    m_ticker.emplace("own-camera", [this, handler, pixels = std::vector<uint8_t>(), step = int64_t{0}]() mutable {
        const OutputMode mode = m_frames.GetMode();
        const int64_t steps = mode.Period() / kLongestStep + 1;
        if (step++ % steps == 0) {
            pixels.resize(FrameBytes(PixelFormat::Bgr, mode.size));
            m_frames.Render(mode.size, PixelFormat::Bgr, pixels.data());
            handler(InfoOf(mode), pixels);
        }
        return mode.Period() / steps;
    });
}
