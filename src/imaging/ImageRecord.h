// The raster image of the whole program, and the operations that move its pixels about.
//
// A record is plain data and carries no lock: one thread uses it at a time, and whoever made its
// pixels calls ImageFree. COwnedImage does that by itself. Row 0 is stored first; whether it is the
// top or the bottom of the picture is for the owner to know.
//
// Row y starts `y * stride` bytes after `data`, and a stride may be negative: that is how a view of the
// caller's rows (ImageView) reads them from the last in memory to the first. Every operation reaches rows
// through CImagePixels, so it takes such a record as any other; the records made here run forwards.
//
// Every operation that takes a `dst`, here and in ImageKernels.h and ImageResize.h, works in place
// when `dst` is null or the source; if it then fails, the picture is as it was. Any other `dst` is
// re-created at the size and format of the result and keeps its own storage and alignment; if the
// operation then fails, it is left cleared.
#pragma once

#include <cstdint>

enum ImageFormat : int32_t {
    IMAGE_BGRA32 = 0,
    IMAGE_BGR24 = 1,
    IMAGE_RGB565 = 2,
    IMAGE_RGB555 = 3,
    IMAGE_FORMAT4 = 4, // two bytes a pixel, never interpreted
    IMAGE_GRAY8 = 5,
};

enum ImageStorage : uint16_t {
    STORAGE_HEAP = 0,
    STORAGE_MAPPED = 1,   // in the mapped store: `data` is null, CImagePixels reaches them
    STORAGE_EXTERNAL = 2, // the caller's buffer: never freed, never resized
};

constexpr int kDefaultDpi = 96;

struct ImageRecord {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
    int32_t format = IMAGE_BGRA32;
    uint8_t* data = nullptr;
    int32_t dpiX = 0;
    int32_t dpiY = 0;
    int32_t stride = 0; // from the start of one row to the next; negative where rows run backwards
    uint16_t storage = STORAGE_HEAP;
    uint16_t align = 0; // non-zero: rows are padded to a multiple of 4 bytes
    uint32_t storeHandle = 0;
    int32_t lockCount = 0;
};

/// A record that frees its pixels when it goes away.
struct COwnedImage : ImageRecord {
    COwnedImage() = default;
    COwnedImage(COwnedImage&& other) noexcept;
    COwnedImage& operator=(COwnedImage&& other) noexcept;
    ~COwnedImage();
};

/// 0 for an unknown format.
int ImageBytesPerPixel(int format);

/// The stride of such a record, wide enough for any width.
int64_t ImageStride(int width, int format, bool align);

/// Wraps the caller's pixels, which must outlive the record. An unknown format, or a negative or
/// overflowing size, leaves the record without pixels.
void ImageAttach(ImageRecord* record, int width, int height, int format, bool align, void* pixels);

bool ImageIsValid(const ImageRecord* record);

/// Gives the record zero-filled pixels; a buffer of the same size and format is only cleared. The
/// last pixel of a buffer made here can be read as a 4-byte word. An unknown format, a negative or
/// overflowing size and a new size for external pixels change nothing; an empty size or lack of
/// memory leaves the record without pixels.
bool ImageCreate(ImageRecord* record, int width, int height, int format);

/// Releases the pixels and clears the size; storage, alignment and resolution stay.
void ImageFree(ImageRecord* record);

/// Releases the `lockCount` locks that were taken on a mapped block.
void ImageUnlockAll(ImageRecord* record);

/// Copies size, format and pixels, but not the resolution.
bool ImageCopy(ImageRecord* dst, const ImageRecord* src);

/// Copies a rectangle, clipped to both records, which must have one format and may be the same.
/// A rectangle that misses either of them is no failure.
bool ImageCopyRect(ImageRecord* dst, int dx, int dy, const ImageRecord* src, int sx, int sy, int w, int h);

bool ImageResizeNearest(ImageRecord* src, int newWidth, int newHeight, ImageRecord* dst = nullptr);

/// Reverses the order of the rows when `vertical`, else the pixels of each row.
bool ImageMirror(ImageRecord* src, bool vertical, ImageRecord* dst = nullptr);
