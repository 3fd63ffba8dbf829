// The picture behind a camera: the newest submitted frame, and the size and rate at which it is
// to be sent. Sources submit, outputs render; neither knows of the other. Any thread may call.
#pragma once

#include "components/vircam/FrameFormat.h"
#include "imaging/ImageRecord.h"

#include <cstdint>
#include <mutex>

class CFrameStore {
public:
    /// Keeps a copy of `frame`. One without pixels, or of neither 24 nor 32 bits, is ignored.
    void Submit(const ImageRecord& frame, bool bottomUp);

    /// Writes the newest frame to `pixels`, which holds `FrameBytes(format, size)`: upright, as
    /// large as fits and centred on black. All black before the first frame. Both sides of `size`
    /// are even.
    void Render(CSize size, PixelFormat format, uint8_t* pixels);

    /// Odd sides are rounded down, as YUV needs. A size or rate that no camera has is ignored.
    void SetSize(CSize size);
    void SetRate(double framesPerSecond);
    OutputMode GetMode() const;

private:
    const ImageRecord* FittedTo(CSize size);

    mutable std::mutex m_lock; // guards everything below
    OutputMode m_mode;
    COwnedImage m_newest; // 24-bit and top-down, as the next two are
    COwnedImage m_scaled;
    COwnedImage m_fitted; // m_scaled on black, kept so that a still is scaled only once
    bool m_bFittedIsCurrent = false;
};
