// The picture behind a camera: the newest submitted frame, and the size and rate at which it is
// to be sent. Sources submit, outputs render; neither knows of the other. Any thread may call.
#pragma once

#include "components/vircam/FrameFormat.h"

#include <cstdint>
#include <mutex>
#include <vector>

struct ImageRecord;

class CFrameStore {
public:
    /// Keeps a copy of `frame`. A frame without pixels or of an unknown format is ignored.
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
    /// Top-down BGRx pixels without padding.
    struct Picture {
        CSize size;
        std::vector<uint8_t> pixels;

        int Stride() const { return size.cx * 4; }
        void Resize(CSize newSize);
    };

    const Picture& FittedTo(CSize size);

    mutable std::mutex m_lock; // guards everything below
    OutputMode m_mode;
    Picture m_newest;
    Picture m_fitted; // m_newest at another size, so that a still is scaled only once
    bool m_bFittedIsCurrent = false;
};
