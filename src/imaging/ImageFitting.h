// How a picture gets into a frame of another size or row order.
#pragma once

#include "imaging/ImageRecord.h"
#include "platform/base/Geometry.h"

constexpr CSize SizeOf(const ImageRecord& image)
{
    return {image.width, image.height};
}

/// Wraps rows that lie `stride` bytes apart, to be read from the last to the first when `reversed`.
ImageRecord ImageView(uint8_t* pixels, int width, int height, int format, int stride, bool reversed);

/// The largest size with the picture's aspect that lies within the box; never empty.
CSize FitSize(CSize picture, CSize box);
/// The same, but rounded down and never larger than the picture.
CSize ShrinkToFit(CSize picture, CSize box);

/// Makes `canvas` a black 24-bit picture of the given size with `picture` in its middle. The picture must be 24-bit
/// too, or the canvas stays black.
bool CenterOnCanvas(const ImageRecord& picture, CSize size, ImageRecord& canvas);
