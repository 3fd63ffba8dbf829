#include "imaging/ImageResize.h"

#include "imaging/KernelSupport.h"
#include "imaging/Magick.h"
#include "imaging/picture/Zoom.h"

namespace {

bool IsPacked(const ImageRecord& record)
{
    return record.stride == record.width * record.bytesPerPixel;
}

bool ResizeWithTent(const ImageRecord& src, ImageRecord& result)
{
    COwnedImage packed;
    if (!IsPacked(src))
        return ImageCopy(&packed, &src) && ResizeWithTent(packed, result);
    if (!IsPacked(result))
        return ImageCreate(&packed, result.width, result.height, result.format) && ResizeWithTent(src, packed) &&
               ImageCopy(&result, &packed);

    const CImagePixels from(src), to(result);
    return ZoomPicture(src.width, src.height, src.bytesPerPixel, from.Row(0), result.width, result.height, to.Row(0));
}

bool ResizeWithMagick(const ImageRecord& src, const ImageRecord& result)
{
    const MagickImage image = CreateMagickImage(&src);
    if (!image)
        return false;
    const MagickImage zoomed(
        ResizeImage(image.get(), result.width, result.height, image->filter, image->blur, BeginMagickCall().get()));
    return zoomed && ExportMagickImage(*zoomed, result);
}

} // namespace

bool ImageResize(ImageRecord* src, int newWidth, int newHeight, ImageRecord* dst)
{
    if (!ImageIsValid(src) || newWidth < 1 || newHeight < 1)
        return false;
    if (newWidth == src->width && newHeight == src->height)
        return ImageEditTarget(src, dst) != nullptr;
    if (!ImageIsTrueColor(src))
        return ImageRefuse(src, dst, newWidth, newHeight, src->format);

    return ImageProduce(src, dst, newWidth, newHeight, src->format, [src](ImageRecord& result) {
        return src->format == IMAGE_BGR24 ? ResizeWithTent(*src, result) : ResizeWithMagick(*src, result);
    });
}

bool ZoomPicture(int sourceWidth, int sourceHeight, int channels, const uint8_t* sourcePixels, int width, int height,
                 uint8_t* pixels)
{
    if (!sourcePixels || !pixels)
        return false;
    const Picture source = PictureOpen(sourceWidth, sourceHeight, channels, sourcePixels, PictureMode::Read);
    const Picture target = PictureOpen(width, height, channels, nullptr, PictureMode::Write);
    if (!Zoom(source, PictureGetBox(source), target, {0, 0, width - 1, height - 1}, kTriangleFilter, kTriangleFilter))
        return false;
    return PictureCopyOut(target, width, height, channels, pixels);
}
