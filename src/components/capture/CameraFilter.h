// A V4L2 or PipeWire camera, read through GStreamer. For this folder only.
#pragma once

#include "components/capture/CameraDevice.h"
#include "components/capture/CaptureFilter.h"

#include <future>
#include <thread>

class CCameraFilter final : public CCaptureFilter {
public:
    /// The camera must have a capability.
    explicit CCameraFilter(CameraDevice camera) : m_camera(std::move(camera)) {}
    ~CCameraFilter() override { Stop(); }

    VideoInfoHeader SetFormat(int framesPerSecond) override;
    void Start(SampleHandler handler) override;
    void Stop() override;
    State GetState() const override;

private:
    class CStream;

    CameraDevice m_camera;
    int m_iFrameRate = 15;
    std::shared_ptr<CStream> m_pStream; // shared with m_thread, which a hung camera may keep for a while
    std::thread m_thread;
    std::future<void> m_closed;
};
