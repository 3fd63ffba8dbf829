#include "components/vircam/FrameFormat.h"

#include <cmath>

std::chrono::nanoseconds OutputMode::Period() const
{
    return std::chrono::nanoseconds(std::llround(1e9 / framesPerSecond));
}

uint32_t OutputMode::FramesPerKilosecond() const
{
    return std::lround(framesPerSecond * 1000);
}

int FrameStride(PixelFormat format, int width)
{
    const int bytesPerPixel = format == PixelFormat::Bgrx   ? 4
                              : format == PixelFormat::Bgr  ? 3
                              : format == PixelFormat::Yuy2 ? 2
                                                            : 1;
    return (width * bytesPerPixel + 3) & ~3;
}

size_t FrameBytes(PixelFormat format, CSize size)
{
    const size_t rows = size.cy;
    const size_t firstPlane = FrameStride(format, size.cx) * rows;
    if (format != PixelFormat::I420)
        return firstPlane;
    return firstPlane + FrameStride(format, size.cx / 2) * rows; // two planes of half the rows
}
