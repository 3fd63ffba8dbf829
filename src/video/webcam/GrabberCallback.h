// Adjusts each frame of the web camera in place, and sends it to the virtual camera while video output is on.
// The setters are for the main thread; a frame is always processed with one consistent set of values.
#pragma once

#include "video/graph/GrabberCallbackBase.h"

#include <mutex>

class CSkypeSession;

class CGrabberCallback final : public CGrabberCallbackBase {
public:
    /// Nothing is sent before this.
    void SetOwner(const CSkypeSession* session);
    /// Each from -100 to 100.
    void SetColorBalance(float red, float green, float blue);
    /// Each from -1 to 1.
    void SetColorLevel(float brightness, float contrast, float saturation);
    void SetMirror(bool mirror);

    /// Drops a sample that is shorter than its geometry.
    void BufferCB(std::span<uint8_t> sample) override;
    void SetVideoInfo(const VideoInfoHeader& info) override;

private:
    std::mutex m_lock; // guards everything below, and is held for the whole of a frame
    const CSkypeSession* m_pSession = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bBottomUp = true;
    float m_fRed = 0;
    float m_fGreen = 0;
    float m_fBlue = 0;
    float m_fBrightness = 0;
    float m_fContrast = 0;
    float m_fSaturation = 0;
    bool m_bMirror = false;
};
