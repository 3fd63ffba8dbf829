/*
 * Runs a camera's capture filter and lets a test wait for a wanted picture. The filter's callback
 * replaces the newest frame, which the waiting test polls; one lock guards both sides.
 */
#pragma once

#include "components/capture/CaptureDeviceEnum.h"
#include "support/Cameras.h"
#include "support/Wait.h"

#include <mutex>
#include <stdexcept>

/// A started capture filter that keeps its newest sample.
class CCapture {
public:
    explicit CCapture(const std::string& camera) : m_pFilter(CCaptureDeviceEnum().BindCaptureFilter(camera))
    {
        if (!m_pFilter)
            throw std::runtime_error("cannot bind " + camera);
        m_pFilter->Start([this](const VideoInfoHeader& info, std::span<uint8_t> pixels) {
            const std::lock_guard lock(m_lock);
            m_newest = FrameOfBgr({info.width, info.Rows()}, info.Stride(), pixels.data());
        });
    }

    bool WaitFor(const std::function<bool(const CameraFrame&)>& wanted)
    {
        return WaitUntil([&] {
            // The lock is held while `wanted` runs, so `wanted` must not call WaitFor again. It
            // may also see the empty frame from before the first sample.
            const std::lock_guard lock(m_lock);
            return wanted(m_newest);
        });
    }

    bool WaitToShow(CSize size)
    {
        return WaitFor(
            [&](const CameraFrame& frame) { return frame.size == size && frame.Shows(kTestCameraQuarters); });
    }

    CCaptureFilter* operator->() { return m_pFilter.get(); }

private:
    std::mutex m_lock;
    CameraFrame m_newest;
    // Declared last and so destroyed first: its callback uses the lock and the frame above.
    std::unique_ptr<CCaptureFilter> m_pFilter;
};
