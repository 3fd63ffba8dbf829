// The virtual camera, read from inside the process that offers it. For this folder only.
#pragma once

#include "components/capture/CaptureFilter.h"
#include "components/vircam/FrameStore.h"
#include "platform/base/Ticker.h"

#include <optional>

/// Its samples always have the camera's output size and rate.
class COwnCameraFilter final : public CCaptureFilter {
public:
    explicit COwnCameraFilter(CFrameStore& frames) : m_frames(frames) {}

    VideoInfoHeader SetFormat(int framesPerSecond) override;
    void Start(SampleHandler handler) override;
    void Stop() override { m_ticker.reset(); }
    State GetState() const override { return m_ticker ? State::Running : State::Stopped; }

private:
    CFrameStore& m_frames;
    std::optional<CTicker> m_ticker;
};
