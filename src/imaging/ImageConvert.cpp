/*
 * Translates a picture from one pixel format to another, row by row. FindConverter picks one row
 * function for the pair of formats before a pixel is touched, and ImageConvert runs it inside
 * ImageProduce's callback, from the source into a result of the same size. The row functions know
 * nothing of records or strides: they take packed pixels, blue first.
 */
#include "imaging/ImageKernels.h"
#include "imaging/KernelSupport.h"

#include <bit>
#include <cstring>

namespace {

using RowConverter = void (*)(const uint8_t* from, uint8_t* to, ptrdiff_t width);

VECTOR_KERNEL void DropAlpha(const uint8_t* __restrict from, uint8_t* __restrict to, ptrdiff_t width)
{
    for (ptrdiff_t x = 0; x < width; ++x) {
        for (int channel = 0; channel < 3; ++channel)
            to[3 * x + channel] = from[4 * x + channel];
    }
}

void PutOpaque(uint8_t* to, uint32_t color)
{
    // Alpha is the fourth byte in memory, and a shift by 24 puts it there on little-endian
    // machines alone, so other targets must not compile.
    static_assert(std::endian::native == std::endian::little);
    color |= uint32_t{kOpaque} << 24;
    std::memcpy(to, &color, sizeof color);
}

using Bytes16 = uint8_t __attribute__((vector_size(16)));

/// Four pixels at a time, in one shuffle, a quarter of the time that words took. Each step reads 16
/// bytes for the 12 that it uses, so the last pixels of a row take the plain loop.
VECTOR_KERNEL void AddAlpha(const uint8_t* __restrict from, uint8_t* __restrict to, ptrdiff_t width)
{
    const Bytes16 opaque = ~Bytes16{};
    ptrdiff_t x = 0;
    // Six pixels must remain, not four, since five hold just 15 bytes. A width of 10 runs at x = 0
    // and 4 and leaves two pixels to the loop below.
    for (; x + 6 <= width; x += 4, from += 12, to += 16) {
        Bytes16 pixels;
        std::memcpy(&pixels, from, sizeof pixels);
        // Index 16 is the first byte of `opaque`, which puts 255 after every three colour bytes.
        const Bytes16 spread =
            __builtin_shufflevector(pixels, opaque, 0, 1, 2, 16, 3, 4, 5, 16, 6, 7, 8, 16, 9, 10, 11, 16);
        std::memcpy(to, &spread, sizeof spread);
    }
    for (; x < width; ++x, from += 3, to += 4)
        PutOpaque(to, from[0] | from[1] << 8 | from[2] << 16);
}

template <int SourceSize>
void Pack565(const uint8_t* __restrict from, uint8_t* __restrict to, ptrdiff_t width)
{
    for (ptrdiff_t x = 0; x < width; ++x) {
        const uint8_t* pixel = from + SourceSize * x;
        // Red keeps its top 5 bits, green 6 and blue 5. Blue 255, green 128, red 8 give 0x001F |
        // 0x0400 | 0x0800 = 0x0C1F, stored as 1F 0C.
        const unsigned word = (pixel[2] & 0xF8) << 8 | (pixel[1] & 0xFC) << 3 | pixel[0] >> 3;
        to[2 * x] = static_cast<uint8_t>(word);
        to[2 * x + 1] = static_cast<uint8_t>(word >> 8);
    }
}

RowConverter FindConverter(int from, int to)
{
    if (from == IMAGE_BGRA32 && to == IMAGE_BGR24)
        return DropAlpha;
    if (from == IMAGE_BGR24 && to == IMAGE_BGRA32)
        return AddAlpha;
    if (from == IMAGE_BGRA32 && to == IMAGE_RGB565)
        return Pack565<4>;
    if (from == IMAGE_BGR24 && to == IMAGE_RGB565)
        return Pack565<3>;
    return nullptr;
}

} // namespace

bool ImageConvert(ImageRecord* src, int format, ImageRecord* dst)
{
    if (!ImageIsValid(src))
        return false;
    if (format == src->format)
        return ImageEditTarget(src, dst) != nullptr;
    const RowConverter convert = FindConverter(src->format, format);
    if (!convert)
        return ImageRefuse(src, dst, src->width, src->height, format);

    return ImageProduce(src, dst, src->width, src->height, format, [&](ImageRecord& result) {
        const CImagePixels from(*src), to(result);
        for (int y = 0; y < src->height; ++y)
            convert(from.Row(y), to.Row(y), src->width);
        return true;
    });
}
