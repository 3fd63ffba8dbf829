#pragma once

#include "components/capture/CaptureFilter.h"
#include "platform/ui/Wnd.h"

#include <mutex>

/// Shows the newest sample of a stream, on black and with its aspect kept.
class CVideoWindow : public CWnd {
public:
    ~CVideoWindow() override { DestroyWindow(); }

    /// Any thread. Copies the sample and does not wait for it to be painted.
    void Present(const VideoInfoHeader& info, std::span<const uint8_t> sample);

protected:
    void OnPaint(CPainter& painter) override;

private:
    std::atomic<bool> m_bRepaintPosted = false;
    std::mutex m_lock; // guards the two below
    VideoInfoHeader m_info;
    std::vector<uint8_t> m_pixels;
};
