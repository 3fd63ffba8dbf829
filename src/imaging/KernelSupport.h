// What the pixel operations of this folder have in common.
#pragma once

#include "imaging/ImagePixels.h"

#include <functional>
#include <optional>

/// Builds a row loop twice and lets the loader pick the AVX2 one where the processor has it.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define VECTOR_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_KERNEL
#endif

/// True for a valid record with a byte each for blue, green and red.
bool ImageIsTrueColor(const ImageRecord* record);

/// As ImageCreate, for a caller that writes every pixel: of a kept buffer only the padding is cleared.
bool ImageCreateForOverwrite(ImageRecord* record, int width, int height, int format);

/// The destination convention for a result of another size or format: `fill` writes every pixel of
/// the record it is given, which is `dst`, or a new one that replaces `src` when all went well. A `dst`
/// that it fails to fill is left cleared.
bool ImageProduce(ImageRecord* src, ImageRecord* dst, int width, int height, int format,
                  const std::function<bool(ImageRecord& result)>& fill);

/// Ends an operation that has no kernel for `src`: a separate `dst` is left cleared. Always false.
bool ImageRefuse(const ImageRecord* src, ImageRecord* dst, int width, int height, int format);

/// The destination convention for a result that is worked out in place: gives `src`, or `dst` made a
/// copy of it; null on failure.
ImageRecord* ImageEditTarget(ImageRecord* src, ImageRecord* dst);

/// A rectangle of a source at (sx, sy) and its place in a destination.
struct ImageTransfer {
    int dx, dy, sx, sy, width, height;
};

/// Clips a transfer to both records; nothing when it misses one.
std::optional<ImageTransfer> ClipTransfer(const ImageRecord& dst, const ImageRecord& src,
                                          const ImageTransfer& transfer);
