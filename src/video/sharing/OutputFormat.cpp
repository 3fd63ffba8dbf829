/*
 * Works out how large a picture may be, and where it goes, when it must be seen whole on an
 * output-sized canvas.
 */
#include "video/sharing/OutputFormat.h"

#include <algorithm>

CSize ShrinkToFit(CSize picture, CSize box)
{
    // A 1280x720 picture in a 640x480 box takes min(0.5, 0.67, 1) and becomes 640x360; the 1
    // forbids enlarging.
    const float scale = std::min({float(box.cx) / picture.cx, float(box.cy) / picture.cy, 1.0f});
    return {std::max(1, int(picture.cx * scale)), std::max(1, int(picture.cy * scale))};
}

bool CenterOnCanvas(const ImageRecord& picture, CSize size, ImageRecord& canvas)
{
    if (!ImageCreate(&canvas, size.cx, size.cy, IMAGE_BGR24))
        return false;
    ImageCopyRect(&canvas, (size.cx - picture.width) / 2, (size.cy - picture.height) / 2, &picture, 0, 0, picture.width,
                  picture.height);
    return true;
}
