/*
 * Manages the life of a picture record: its shape, its storage and plain copies between records.
 * ImageCreate is the centre: it checks the shape, drops locks, then either clears pixels of the
 * same shape or frees them and allocates anew. The storage kind decides who owns the pixels:
 * external ones belong to the caller and are neither freed nor reallocated here. Copies reach the
 * rows through CImagePixels, whatever the storage.
 */
#include "imaging/ImageRecord.h"

#include "imaging/KernelSupport.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The format number is the index, so the order must match the format constants. Numbers outside
// the table have size 0, which IsSoundShape refuses.
constexpr std::array kBytesPerPixel = {4, 3, 2, 2, 2, 1};
constexpr int kWordSize = 4;
// Leaves room for the word that ImageCreate adds, so its size still fits in 32 bits.
constexpr int64_t kMaxBytes = std::numeric_limits<int32_t>::max() - kWordSize;

bool IsSoundShape(int width, int height, int format, bool align)
{
    // The stride is compared before it is multiplied: with both factors below 2^31 the 64-bit
    // product cannot overflow.
    const int64_t stride = ImageStride(width, format, align);
    return ImageBytesPerPixel(format) > 0 && width >= 0 && height >= 0 && stride <= kMaxBytes &&
           stride * height <= kMaxBytes;
}

void SetShape(ImageRecord* record, int width, int height, int format)
{
    record->width = width;
    record->height = height;
    record->format = format;
    record->bytesPerPixel = ImageBytesPerPixel(format);
    record->stride = static_cast<int32_t>(ImageStride(width, format, record->align));
}

} // namespace

COwnedImage::COwnedImage(COwnedImage&& other) noexcept
{
    // The swap must name the base type. For COwnedImage itself std::swap would use the move
    // operations, which call it again without end.
    std::swap<ImageRecord>(*this, other);
}

COwnedImage& COwnedImage::operator=(COwnedImage&& other) noexcept
{
    // The old pixels pass to `other` and are freed with it.
    std::swap<ImageRecord>(*this, other);
    return *this;
}

COwnedImage::~COwnedImage()
{
    ImageFree(this);
}

int ImageBytesPerPixel(int format)
{
    return format >= 0 && format < std::ssize(kBytesPerPixel) ? kBytesPerPixel[format] : 0;
}

int64_t ImageStride(int width, int format, bool align)
{
    const int64_t packed = int64_t{width} * ImageBytesPerPixel(format);
    // Rounds up to a multiple of 4: five pixels of 3 bytes take 15, and (15 + 3) & ~3 is 16.
    return align ? (packed + 3) & ~int64_t{3} : packed;
}

// The storage kind is set before the shape is checked, so a refused shape leaves an empty record
// that still counts as external.
void ImageAttach(ImageRecord* record, int width, int height, int format, bool align, void* pixels)
{
    *record = {.dpiX = kDefaultDpi, .dpiY = kDefaultDpi, .storage = STORAGE_EXTERNAL, .align = align};
    if (!IsSoundShape(width, height, format, align))
        return;
    SetShape(record, width, height, format);
    record->data = static_cast<uint8_t*>(pixels);
}

bool ImageIsValid(const ImageRecord* record)
{
    return record &&
           (record->data || (record->storage == STORAGE_MAPPED && record->storeHandle >= kSmallestStoreHandle));
}

bool ImageCreate(ImageRecord* record, int width, int height, int format)
{
    if (!IsSoundShape(width, height, format, record->align))
        return false;
    ImageUnlockAll(record);

    const bool isEmpty = width == 0 || height == 0;
    // Pixels of the same shape are cleared in place, which is the one way that an external record
    // can succeed.
    if (ImageIsValid(record) && record->width == width && record->height == height && record->format == format) {
        const CImagePixels pixels(*record);
        for (int y = 0; y < height; ++y)
            std::memset(pixels.Row(y), 0, pixels.RowBytes());
        return !isEmpty;
    }
    if (record->storage == STORAGE_EXTERNAL)
        return false;

    // Must come before SetShape, as it resets the shape to zero. It keeps `align` and `storage`,
    // which the steps below read.
    ImageFree(record);
    SetShape(record, width, height, format);
    if (isEmpty)
        return false;
    // Leaves four bytes from the start of the last pixel, enough to access it as a word. For 10 x
    // 2 packed pixels of 3 bytes that is 60 - 3 + 4 = 61, and the last pixel starts at 57.
    const uint32_t size = record->stride * height - record->bytesPerPixel + kWordSize;
    if (record->storage == STORAGE_MAPPED)
        return MappedStoreAlloc(size, record->storeHandle);
    record->data = static_cast<uint8_t*>(std::calloc(size, 1));
    return record->data != nullptr;
}

void ImageFree(ImageRecord* record)
{
    // The locks refer to the store handle, so they are released before the store is.
    ImageUnlockAll(record);
    if (record->storage != STORAGE_EXTERNAL) {
        MappedStoreFree(record->storeHandle);
        std::free(record->data);
    }
    record->data = nullptr;
    record->width = record->height = record->bytesPerPixel = record->format = record->stride = 0;
}

void ImageUnlockAll(ImageRecord* record)
{
    for (; record->lockCount > 0; --record->lockCount)
        MappedStoreUnlock(record->storeHandle);
}

bool ImageCopy(ImageRecord* dst, const ImageRecord* src)
{
    if (dst == src)
        return true;
    if (!ImageIsValid(src) || !ImageCreateForOverwrite(dst, src->width, src->height, src->format))
        return false;
    const CImagePixels from(*src), to(*dst);
    // An aligned and a packed record can differ in row length, so the shorter one limits the copy:
    // 15 bytes when the rows have 16 and 15.
    for (int y = 0; y < src->height; ++y)
        std::memmove(to.Row(y), from.Row(y), std::min(to.RowBytes(), from.RowBytes()));
    return true;
}

bool ImageCopyRect(ImageRecord* dst, int dx, int dy, const ImageRecord* src, int sx, int sy, int w, int h)
{
    if (!ImageIsValid(dst) || !ImageIsValid(src) || dst->format != src->format)
        return false;
    const auto area = ClipTransfer(*dst, *src, {dx, dy, sx, sy, w, h});
    // A rectangle that lies wholly outside leaves nothing to do, which counts as success.
    if (!area)
        return true;

    const CImagePixels from(*src), to(*dst);
    // Within one picture a move downwards must start at the bottom. Taking rows 0 to 2 to 1 to 3
    // from the top would overwrite row 1 before it was read. Overlap inside a row is left to
    // memmove.
    const bool lastRowFirst = dst == src && area->sy < area->dy;
    for (int i = 0; i < area->height; ++i) {
        const int row = lastRowFirst ? area->height - 1 - i : i;
        std::memmove(to.At(area->dx, area->dy + row), from.At(area->sx, area->sy + row),
                     static_cast<size_t>(area->width) * src->bytesPerPixel);
    }
    return true;
}
