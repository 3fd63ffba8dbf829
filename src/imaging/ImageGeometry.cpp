// The operations of ImageRecord.h that move whole pixels: the nearest resize and the mirror.
#include "imaging/KernelSupport.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// Calls `work` with the pixel size as a constant, so that a pixel is moved without a loop.
template <typename Work>
void WithPixelSize(int bytesPerPixel, Work work)
{
    // `size` arrives in `work` as an object whose type carries the number, which is why it can
    // serve as a template argument there. Anything but 4, 3 or 2 is moved as single bytes.
    switch (bytesPerPixel) {
    case 4:
        return work(std::integral_constant<int, 4>{});
    case 3:
        return work(std::integral_constant<int, 3>{});
    case 2:
        return work(std::integral_constant<int, 2>{});
    default:
        return work(std::integral_constant<int, 1>{});
    }
}

// The source position of each of `count` outputs. The rounded fraction can run ahead of the true
// one, so positions stop at the last source pixel.
std::vector<int> WalkPositions(double step, int count, int sourceCount)
{
    // The step is split so that whole pixels are counted exactly and just the fraction is
    // accumulated. A step of 2.5 gives 0, 2, 5, 7: the carry reaches 1 at every second output and
    // adds a pixel. Enlarging 2 pixels to 4 has step 0.5 and gives 0, 0, 1, 1.
    const int whole = static_cast<int>(step);
    const float fraction = static_cast<float>(step - whole);
    std::vector<int> positions(count);
    int64_t position = 0;
    double carried = 0;
    for (int& entry : positions) {
        entry = static_cast<int>(std::min<int64_t>(position, sourceCount - 1));
        position += whole;
        carried += fraction;
        if (carried >= 1) {
            carried -= 1;
            ++position;
        }
    }
    return positions;
}

template <int Size>
void PickPixels(const uint8_t* from, const std::vector<int>& columns, uint8_t* to)
{
    for (const int column : columns) {
        std::memcpy(to, from + column * Size, Size);
        to += Size;
    }
}

template <int Size>
void ReversePixels(uint8_t* row, int width)
{
    // The indexes meet in the middle, so the centre pixel of an odd width stays: with 5 pixels, 0
    // swaps with 4 and 1 with 3.
    for (int left = 0, right = width - 1; left < right; ++left, --right) {
        uint8_t held[Size];
        std::memcpy(held, row + left * Size, Size);
        std::memcpy(row + left * Size, row + right * Size, Size);
        std::memcpy(row + right * Size, held, Size);
    }
}

} // namespace

bool ImageResizeNearest(ImageRecord* src, int newWidth, int newHeight, ImageRecord* dst)
{
    // An empty source has to be refused here, because the last source position would be -1, and an
    // empty target would divide by zero.
    if (!ImageIsValid(src) || src->width < 1 || src->height < 1 || newWidth < 1 || newHeight < 1)
        return false;
    if (newWidth == src->width && newHeight == src->height)
        return ImageEditTarget(src, dst) != nullptr;

    return ImageProduce(src, dst, newWidth, newHeight, src->format, [&](ImageRecord& result) {
        const double stepX = static_cast<double>(src->width) / newWidth;
        // The row step is rounded to float before WalkPositions splits it, the column step is not.
        // Giving either another type can change which source pixels are picked.
        const float stepY = static_cast<float>(static_cast<double>(src->height) / newHeight);
        // The column positions are the same for all rows, so they are computed once.
        const std::vector<int> columns = WalkPositions(stepX, newWidth, src->width);
        const std::vector<int> rows = WalkPositions(stepY, newHeight, src->height);
        const CImagePixels from(*src), to(result);
        WithPixelSize(src->bytesPerPixel, [&](auto size) {
            for (int y = 0; y < newHeight; ++y)
                PickPixels<size>(from.Row(rows[y]), columns, to.Row(y));
        });
        return true;
    });
}

// Swaps pixels within the record that ImageEditTarget returns, so it needs no second picture, just
// one held pixel or none.
bool ImageMirror(ImageRecord* src, bool vertical, ImageRecord* dst)
{
    const ImageRecord* target = ImageIsValid(src) ? ImageEditTarget(src, dst) : nullptr;
    if (!target)
        return false;

    const CImagePixels pixels(*target);
    if (vertical) {
        // The range ends after the last pixel, which leaves the padding alone. Within a row
        // addresses rise even when the stride is negative, so it is valid for either row order.
        for (int top = 0, bottom = target->height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.Row(top), pixels.At(target->width, top), pixels.Row(bottom));
    } else {
        WithPixelSize(target->bytesPerPixel, [&](auto size) {
            for (int y = 0; y < target->height; ++y)
                ReversePixels<size>(pixels.Row(y), target->width);
        });
    }
    return true;
}
