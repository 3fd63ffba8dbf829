#include "imaging/Magick.h"

#include "imaging/KernelSupport.h"

#include <mutex>

namespace {

const char* PixelMapOf(const ImageRecord& record)
{
    return record.format == IMAGE_BGRA32 ? "BGRA" : "BGR";
}

} // namespace

MagickException BeginMagickCall()
{
    static std::once_flag s_started;
    std::call_once(s_started, [] {
        MagickCoreGenesis(nullptr, MagickFalse);
        // The library's worker threads would spin on the cores that the call's sound needs.
        SetMagickResourceLimit(ThreadResource, 1);
    });
    return MagickException(AcquireExceptionInfo());
}

MagickImage CreateMagickImage(const ImageRecord* record)
{
    if (!ImageIsTrueColor(record) || record->width < 1 || record->height < 1)
        return nullptr;
    BeginMagickCall();
    MagickImage image(AcquireImage(nullptr));
    if (!image || !SetImageExtent(image.get(), record->width, record->height))
        return nullptr;
    image->depth = 8;
    image->matte = record->format == IMAGE_BGRA32 ? MagickTrue : MagickFalse;

    // The library knows only packed rows, so they go one by one.
    const CImagePixels pixels(*record);
    for (int y = 0; y < record->height; ++y) {
        if (!ImportImagePixels(image.get(), 0, y, record->width, 1, PixelMapOf(*record), CharPixel, pixels.Row(y)))
            return nullptr;
    }
    return image;
}

bool ExportMagickImage(const Image& image, const ImageRecord& record)
{
    const MagickException exception = BeginMagickCall();
    const CImagePixels pixels(record);
    for (int y = 0; y < record.height; ++y) {
        if (!ExportImagePixels(&image, 0, y, record.width, 1, PixelMapOf(record), CharPixel, pixels.Row(y),
                               exception.get()))
            return false;
    }
    return true;
}
