#include "video/sharing/PreviewArea.h"

#include "imaging/ImageResize.h"

void CPreviewArea::ShowFrame(ImageRecord frame, bool bottomUp)
{
    COwnedImage scaled;
    if (ImageResizeNearest(&frame, GetPictureSize().cx, GetPictureSize().cy, &scaled))
        Show(scaled, bottomUp);
}

void CPreviewArea::ShowSmoothly(ImageRecord picture)
{
    COwnedImage scaled;
    if (ImageResize(&picture, GetPictureSize().cx, GetPictureSize().cy, &scaled))
        Show(scaled, false);
}

void CPreviewArea::Clear()
{
    COwnedImage black;
    if (ImageCreate(&black, 1, 1, IMAGE_BGR24))
        Show(black, false);
}

void CPreviewArea::Show(const ImageRecord& picture, bool bottomUp)
{
    SetPixels({picture.data, picture.width, picture.height, picture.stride, picture.bytesPerPixel, bottomUp});
}
