// Sizes, rates and pixel layouts of the frames that leave the virtual camera.
#pragma once

#include "platform/base/Geometry.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

struct OutputMode {
    CSize size = {320, 240};
    double framesPerSecond = 20.0;

    std::chrono::nanoseconds Period() const;
    /// The rate as a whole number, for interfaces that take a fraction.
    uint32_t FramesPerKilosecond() const;
    bool operator==(const OutputMode&) const = default;
};

/// Rows run top-down, padded to a multiple of 4 bytes. YUV is BT.601 with limited range.
enum class PixelFormat { Bgrx, Bgr, Yuy2, I420 };

/// Bytes from one row to the next; for I420, in the luma plane.
int FrameStride(PixelFormat format, int width);
size_t FrameBytes(PixelFormat format, CSize size);
