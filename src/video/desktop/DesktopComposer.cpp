#include "video/desktop/DesktopComposer.h"

#include "imaging/ImageFitting.h"
#include "imaging/ImageKernels.h"
#include "imaging/ImagePixels.h"
#include "imaging/ImageResize.h"

namespace {

constexpr uint8_t kTransparent = 255;

void Unpack555(const ImageRecord& source, const ImageRecord& result)
{
    const CImagePixels from(source), to(result);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const int word = from.At(x, y)[0] | from.At(x, y)[1] << 8;
            for (int channel = 0; channel < 3; ++channel)
                to.At(x, y)[channel] = (word >> 5 * channel & 31) * 8;
        }
    }
}

} // namespace

ImageRecord WrapScreenPixels(uint8_t* pixels, CSize size, int stride, int bitsPerPixel)
{
    const int format = bitsPerPixel == 16 ? IMAGE_RGB555 : bitsPerPixel == 24 ? IMAGE_BGR24 : IMAGE_BGRA32;
    return ImageView(pixels, size.cx, size.cy, format, stride, true);
}

ImageRecord* CDesktopComposer::Compose(ImageRecord screen, std::optional<CPoint> pointer, CSize outputSize,
                                       bool highQuality)
{
    // Picking pixels gives the same result before the conversion as after it, and leaves fewer to convert.
    const bool convertFirst = highQuality || screen.format != IMAGE_BGRA32;
    ImageRecord* picture = convertFirst ? ToBgr24(&screen) : &screen;
    if (!picture)
        return nullptr;
    if (pointer)
        DrawCursor(*picture, *pointer);

    const CSize fitted = ShrinkToFit(SizeOf(screen), outputSize);
    if (fitted != SizeOf(screen)) {
        if (!(highQuality ? ImageResize : ImageResizeNearest)(picture, fitted.cx, fitted.cy, &m_shrunk))
            return nullptr;
        picture = &m_shrunk;
    }
    if (!convertFirst)
        picture = ToBgr24(picture);
    return picture && CenterOnCanvas(*picture, outputSize, m_canvas) ? &m_canvas : nullptr;
}

ImageRecord* CDesktopComposer::ToBgr24(ImageRecord* picture)
{
    if (picture->format == IMAGE_BGRA32)
        return ImageConvert(picture, IMAGE_BGR24, &m_converted) ? &m_converted : nullptr;

    if (!ImageCreate(&m_converted, picture->width, picture->height, IMAGE_BGR24))
        return nullptr;
    if (picture->format == IMAGE_RGB555)
        Unpack555(*picture, m_converted);
    else
        ImageCopyRect(&m_converted, 0, 0, picture, 0, 0, picture->width, picture->height);
    return &m_converted;
}

void CDesktopComposer::DrawCursor(const ImageRecord& picture, CPoint pointer) const
{
    if (!ImageIsValid(&m_cursor) || m_cursor.format != IMAGE_BGR24)
        return;

    const CRect place = CRect::At({pointer.x, picture.height - pointer.y - m_cursor.height}, SizeOf(m_cursor));
    const CRect seen = place.Intersected(CRect::At({}, SizeOf(picture)));
    const CImagePixels from(m_cursor), to(picture);
    for (int y = seen.top; y < seen.bottom; ++y) {
        for (int x = seen.left; x < seen.right; ++x) {
            const uint8_t* color = from.At(x - place.left, y - place.top);
            for (int channel = 0; channel < 3; ++channel) {
                if (color[channel] != kTransparent)
                    to.At(x, y)[channel] = color[channel];
            }
        }
    }
}
