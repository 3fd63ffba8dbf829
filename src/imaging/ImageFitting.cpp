/*
 * Computes sizes and positions for placing a picture in a frame, and wraps foreign rows as a
 * record without copying them.
 */
#include "imaging/ImageFitting.h"

#include <algorithm>
#include <cmath>

ImageRecord ImageView(uint8_t* pixels, int width, int height, int format, int stride, bool reversed)
{
    ImageRecord view;
    // Reversed rows start at the last one and step back: with a stride of 100 and 3 rows, at byte
    // 200 with stride -100. ImageAttach computes a packed stride, so the real one is set after it.
    ImageAttach(&view, width, height, format, false, reversed ? pixels + int64_t{stride} * (height - 1) : pixels);
    view.stride = reversed ? -stride : stride;
    return view;
}

CSize FitSize(CSize picture, CSize box)
{
    const double scale = std::min(static_cast<double>(box.cx) / picture.cx, static_cast<double>(box.cy) / picture.cy);
    const auto scaled = [scale](int side) { return std::max<int>(1, std::lround(side * scale)); };
    return {scaled(picture.cx), scaled(picture.cy)};
}

CSize ShrinkToFit(CSize picture, CSize box)
{
    const float scale = std::min({float(box.cx) / picture.cx, float(box.cy) / picture.cy, 1.0f});
    return {std::max(1, int(picture.cx * scale)), std::max(1, int(picture.cy * scale))};
}

bool CenterOnCanvas(const ImageRecord& picture, CSize size, ImageRecord& canvas)
{
    if (!ImageCreate(&canvas, size.cx, size.cy, IMAGE_BGR24))
        return false;
    // A picture larger than the canvas gets negative offsets, and ImageCopyRect clips it.
    ImageCopyRect(&canvas, (size.cx - picture.width) / 2, (size.cy - picture.height) / 2, &picture, 0, 0, picture.width,
                  picture.height);
    return true;
}
