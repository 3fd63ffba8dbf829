// The filtered resize. ImageRecord.h has the faster, coarser ImageResizeNearest.
#pragma once

#include "imaging/ImageRecord.h"

/// Resizes a 24-bit picture with a tent filter and a 32-bit one with ImageMagick's; `dst` follows the convention told
/// in ImageRecord.h. Other formats can only keep their size: they fail, and leave a separate `dst` cleared.
bool ImageResize(ImageRecord* src, int newWidth, int newHeight, ImageRecord* dst = nullptr);

/// The tent-filtered zoom of packed rows with 1 or 3 channels.
bool ZoomPicture(int sourceWidth, int sourceHeight, int channels, const uint8_t* sourcePixels, int width, int height,
                 uint8_t* pixels);
