// Writes pictures in the pixel layouts that readers of the virtual camera ask for.
#pragma once

#include "components/vircam/FrameFormat.h"
#include "imaging/ImageRecord.h"

/// `picture` is 24-bit and top-down, and both its sides are even. `pixels` holds FrameBytes for its size.
void PackFrame(ImageRecord picture, PixelFormat format, uint8_t* pixels);
