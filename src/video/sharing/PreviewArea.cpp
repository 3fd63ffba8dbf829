/*
 * Scales pictures to the area's present size, read anew for each one, and hands them to the static
 * control.
 */
#include "video/sharing/PreviewArea.h"

#include "imaging/ImageResize.h"

void CPreviewArea::ShowFrame(ImageRecord frame, bool bottomUp)
{
    COwnedImage scaled;
    // When scaling fails, the picture shown before stays.
    if (ImageResizeNearest(&frame, GetPictureSize().cx, GetPictureSize().cy, &scaled))
        CopyToPreview(scaled, bottomUp);
}

void CPreviewArea::ShowSmoothly(ImageRecord picture)
{
    COwnedImage scaled;
    if (ImageResize(&picture, GetPictureSize().cx, GetPictureSize().cy, &scaled))
        CopyToPreview(scaled, false);
}

void CPreviewArea::ClearPreview()
{
    COwnedImage black;
    if (ImageCreate(&black, 1, 1, IMAGE_BGR24))
        CopyToPreview(black, false);
}

void CPreviewArea::CopyToPreview(const ImageRecord& picture, bool bottomUp)
{
    // Rows are not reordered here; the flag tells the control which end comes first.
    SetPixels({picture.data, picture.width, picture.height, picture.stride, picture.bytesPerPixel, bottomUp});
}
