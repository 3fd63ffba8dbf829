/*
 * Fills sprites from other pictures, with colours multiplied by alpha, and searches or copies
 * rectangles of them. The constructor's padding belongs to m_texels but not to m_size.
 */
#include "player/face/Sprite.h"

#include "imaging/ImageKernels.h"
#include "imaging/ImagePixels.h"
#include "imaging/ImageResize.h"

namespace {

bool Prepare(ImageRecord& image, CSize size)
{
    const bool fits = image.width == size.cx && image.height == size.cy;
    return (fits || ImageResize(&image, size.cx, size.cy)) && ImageConvert(&image, IMAGE_BGRA32);
}

} // namespace

// For 3 by 2 pixels this makes 10 texels: Sample at the last pixel, index 5, also reads 6, 8 and
// 9.
CSprite::CSprite(CSize size, Texel fill)
    : m_size(size), m_texels(static_cast<size_t>(size.cx) * (size.cy + 1) + 1, fill)
{
}

CSprite CSprite::FromImage(ImageRecord& image, CSize size, ImageRecord* mask)
{
    if (!ImageIsValid(&image) || !Prepare(image, size) || (mask && !Prepare(*mask, size)))
        return {};

    CSprite sprite(size);
    const CImagePixels colors(image), alphas(mask ? *mask : image);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            // Grey has the same value in every colour byte, so byte 0 serves as the mask's alpha.
            const Texel alpha = alphas.At(x, y)[mask ? 0 : 3];
            // Adding 127 rounds to the nearest value: 201 at alpha 128 becomes 101, not 100.
            const auto part = [&](int byte) { return (colors.At(x, y)[byte] * alpha + 127) / 255 << 8 * byte; };
            sprite.Row(y)[x] = alpha << 24 | part(2) | part(1) | part(0);
        }
    }
    return sprite;
}

ImageRecord CSprite::AsImage()
{
    ImageRecord image;
    ImageAttach(&image, m_size.cx, m_size.cy, IMAGE_BGRA32, false, m_texels.data());
    return image;
}

bool CSprite::Shows(const CRect& area, uint8_t alpha) const
{
    const CRect inside = area.Intersected(Bounds());
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            if (Row(y)[x] >> 24 >= alpha)
                return true;
    return false;
}

// Unlike Shows, this does not clip, so the area must lie within both pictures.
void CSprite::CopyArea(const CSprite& source, const CRect& area)
{
    if (area.IsEmpty())
        return;
    for (int y = area.top; y < area.bottom; ++y)
        std::copy_n(source.Row(y) + area.left, area.Width(), Row(y) + area.left);
}
