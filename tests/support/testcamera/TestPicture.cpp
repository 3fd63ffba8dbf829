/*
 * Paints the four-quarter picture, submits it to the virtual camera and reads frames back from a
 * store, so that tests can compare what went in with what comes out.
 */
#include "support/testcamera/TestPicture.h"

#include "components/vircam/ZQVirDev.h"
#include "imaging/ImagePixels.h"

COwnedImage MakeTestPicture(CSize size, const Quarters& quarters)
{
    COwnedImage picture;
    picture.align = 1;
    ImageCreate(&picture, size.cx, size.cy, IMAGE_BGR24);
    const CImagePixels pixels(picture);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            // Integer division picks the quarter, row first. At 640x480 the point (400, 300) gives
            // 600 / 480 = 1 and 800 / 640 = 1, so 1 * 2 + 1 = 3, the bottom right.
            const Rgb color = quarters[2 * y / size.cy * 2 + 2 * x / size.cx];
            uint8_t* pixel = pixels.At(x, y);
            pixel[0] = color.blue;
            pixel[1] = color.green;
            pixel[2] = color.red;
        }
    }
    return picture;
}

void SubmitTestPicture(const Quarters& quarters)
{
    const COwnedImage picture = MakeTestPicture({640, 480}, quarters);
    ZQVirDev_SubmitFrame(&picture, false);
}

CameraFrame RenderFrame(CFrameStore& frames, CSize size)
{
    Bytes pixels(FrameBytes(PixelFormat::Bgr, size));
    frames.Render(size, PixelFormat::Bgr, pixels.data());
    return FrameOfBgr(size, FrameStride(PixelFormat::Bgr, size.cx), pixels.data());
}
