// How the video and music controls hand over what they play. The calls come on threads of the control, as the picture
// or the sound is due; the data lasts until the call returns. Times are seconds from the start of the file.
#pragma once

#include <cstdint>

class CZQAudioCallBack {
public:
    /// PCM in the format that the control reports.
    virtual void OnAudioBuffer(double /*time*/, const uint8_t* /*data*/, long /*bytes*/) {}

protected:
    ~CZQAudioCallBack() = default;
};

/// Frames and sound come on different threads.
class CZQVideoCallBack : public CZQAudioCallBack {
public:
    /// 24-bit BGR, bottom row first, each row padded to a multiple of 4 bytes.
    virtual void OnVideoFrame(double time, const uint8_t* pixels, long bytes) = 0;

protected:
    ~CZQVideoCallBack() = default;
};
