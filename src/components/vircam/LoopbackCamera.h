// Writes a frame store to a v4l2loopback device, the kind of camera that most call programs open.
//
// The device is found by its label, also when its module is loaded later. Frames are rendered only while another
// program has a loopback device open. Readers keep the size they found; a new output size is set once they have left.
#pragma once

#include "components/vircam/FrameFormat.h"
#include "platform/base/Files.h"
#include "platform/base/Handle.h"
#include "platform/base/Ticker.h"

#include <atomic>
#include <optional>

class CFrameStore;

class CLoopbackCamera {
public:
    /// `frames` must outlive the camera.
    CLoopbackCamera(std::string label, CFrameStore& frames);

    bool IsOpen() const { return m_bOpen; }

private:
    std::chrono::nanoseconds Tick();
    void Open(const OutputMode& mode);
    void SetRate(const OutputMode& mode);
    /// Writes no sooner than `notBefore`.
    void WriteFrame(CFrameStore& frames, std::chrono::steady_clock::time_point notBefore = {});
    void WriteBlackFrame();

    const std::string m_strLabel;
    CFrameStore& m_frames;
    std::atomic<bool> m_bOpen = false;

    // These belong to the ticker's thread once it runs.
    CFileDescriptor m_device;
    OutputMode m_asked;
    CSize m_size; // differs from the size asked for while readers hold on to an older one
    int m_iOtherUsers = 0;
    std::chrono::steady_clock::time_point m_lastFrame;
    std::chrono::steady_clock::time_point m_nextFrame;
    Bytes m_pixels;

    std::optional<CTicker> m_ticker;
};
