#include "imaging/KernelSupport.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

/// How far a transfer starts before the first column or row of either record, along one axis.
int64_t Overhang(int to, int from)
{
    return std::max({int64_t{0}, -int64_t{to}, -int64_t{from}});
}

/// Moves one axis in by `skipped`, and cuts it to both records. The sums are wide because callers may pass any
/// position.
bool ClipAxis(int& to, int toSize, int& from, int fromSize, int& length, int64_t skipped)
{
    if (to >= toSize || from >= fromSize)
        return false;
    const int64_t clipped = std::min({length - skipped, toSize - (to + skipped), fromSize - (from + skipped)});
    if (clipped < 0)
        return false;
    to = static_cast<int>(to + skipped);
    from = static_cast<int>(from + skipped);
    length = static_cast<int>(clipped);
    return true;
}

} // namespace

bool ImageIsTrueColor(const ImageRecord* record)
{
    return ImageIsValid(record) && (record->format == IMAGE_BGRA32 || record->format == IMAGE_BGR24);
}

bool ImageCreateForOverwrite(ImageRecord* record, int width, int height, int format)
{
    if (!ImageIsValid(record) || record->width != width || record->height != height || record->format != format ||
        width < 1 || height < 1)
        return ImageCreate(record, width, height, format);

    ImageUnlockAll(record);
    const CImagePixels pixels(*record);
    const ptrdiff_t padding = pixels.RowBytes() - width * record->bytesPerPixel;
    for (int y = 0; padding > 0 && y < height; ++y)
        std::memset(pixels.At(width, y), 0, padding);
    return true;
}

bool ImageProduce(ImageRecord* src, ImageRecord* dst, int width, int height, int format,
                  const std::function<bool(ImageRecord& result)>& fill)
{
    if (dst && dst != src)
        return ImageCreateForOverwrite(dst, width, height, format) &&
               (fill(*dst) || ImageRefuse(src, dst, width, height, format));
    if (src->storage == STORAGE_EXTERNAL)
        return false;

    COwnedImage result;
    result.storage = src->storage;
    result.align = src->align;
    result.dpiX = src->dpiX;
    result.dpiY = src->dpiY;
    if (!ImageCreate(&result, width, height, format) || !fill(result))
        return false;
    std::swap<ImageRecord>(*src, result);
    return true;
}

bool ImageRefuse(const ImageRecord* src, ImageRecord* dst, int width, int height, int format)
{
    if (dst && dst != src)
        ImageCreate(dst, width, height, format);
    return false;
}

ImageRecord* ImageEditTarget(ImageRecord* src, ImageRecord* dst)
{
    if (!dst)
        return src;
    return ImageCopy(dst, src) ? dst : nullptr;
}

std::optional<ImageTransfer> ClipTransfer(const ImageRecord& dst, const ImageRecord& src, const ImageTransfer& transfer)
{
    // The left and the top edge are clipped in both records together.
    const int64_t ox = Overhang(transfer.dx, transfer.sx), oy = Overhang(transfer.dy, transfer.sy);
    ImageTransfer clipped = transfer;
    if (ClipAxis(clipped.dx, dst.width, clipped.sx, src.width, clipped.width, ox) &&
        ClipAxis(clipped.dy, dst.height, clipped.sy, src.height, clipped.height, oy))
        return clipped;
    return std::nullopt;
}
