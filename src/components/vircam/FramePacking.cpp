#include "components/vircam/FramePacking.h"

#include "imaging/ImageKernels.h"
#include "imaging/KernelSupport.h"

#include <vector>

namespace {

// BT.601 in 8.8 fixed point, with the offset and the rounding in one term. Every sum fits 16 bits, which lets the
// vectoriser work on twice as many pixels at once.
uint8_t Luma(uint8_t blue, uint8_t green, uint8_t red)
{
    return static_cast<uint16_t>(25 * blue + 129 * green + 66 * red + 0x1080) >> 8;
}

uint8_t BlueChroma(uint8_t blue, uint8_t green, uint8_t red)
{
    return static_cast<uint16_t>(112 * blue - 74 * green - 38 * red + 0x8080) >> 8;
}

uint8_t RedChroma(uint8_t blue, uint8_t green, uint8_t red)
{
    return static_cast<uint16_t>(112 * red - 94 * green - 18 * blue + 0x8080) >> 8;
}

uint8_t Mean(uint8_t one, uint8_t other)
{
    return (one + other + 1) >> 1;
}

/// `planes` gets the row's blue, then its green, then its red.
VECTOR_KERNEL void SplitRow(const uint8_t* __restrict from, uint8_t* __restrict planes, uint8_t* __restrict luma,
                            ptrdiff_t width)
{
    for (ptrdiff_t x = 0; x < width; ++x) {
        const uint8_t blue = from[3 * x], green = from[3 * x + 1], red = from[3 * x + 2];
        planes[x] = blue;
        planes[width + x] = green;
        planes[2 * width + x] = red;
        luma[x] = Luma(blue, green, red);
    }
}

/// One sample for each two columns of two split rows, which may be the same.
VECTOR_KERNEL void ChromaRow(const uint8_t* upper, const uint8_t* lower, uint8_t* __restrict u, uint8_t* __restrict v,
                             ptrdiff_t width)
{
    for (ptrdiff_t x = 0; x < width / 2; ++x) {
        uint8_t color[3];
        for (int channel = 0; channel < 3; ++channel) {
            const ptrdiff_t at = channel * width + 2 * x;
            color[channel] = Mean(Mean(upper[at], lower[at]), Mean(upper[at + 1], lower[at + 1]));
        }
        u[x] = BlueChroma(color[0], color[1], color[2]);
        v[x] = RedChroma(color[0], color[1], color[2]);
    }
}

VECTOR_KERNEL void WeaveYuy2(const uint8_t* luma, const uint8_t* u, const uint8_t* v, uint8_t* __restrict to,
                             ptrdiff_t width)
{
    for (ptrdiff_t x = 0; x < width / 2; ++x) {
        to[4 * x] = luma[2 * x];
        to[4 * x + 1] = u[x];
        to[4 * x + 2] = luma[2 * x + 1];
        to[4 * x + 3] = v[x];
    }
}

void PackYuy2(const ImageRecord& picture, uint8_t* pixels)
{
    const int width = picture.width;
    const CImagePixels from(picture);
    std::vector<uint8_t> planes(3 * width), luma(width), u(width / 2), v(width / 2);
    for (int y = 0; y < picture.height; ++y) {
        SplitRow(from.Row(y), planes.data(), luma.data(), width);
        ChromaRow(planes.data(), planes.data(), u.data(), v.data(), width);
        WeaveYuy2(luma.data(), u.data(), v.data(), pixels + y * FrameStride(PixelFormat::Yuy2, width), width);
    }
}

void PackI420(const ImageRecord& picture, uint8_t* pixels)
{
    const int width = picture.width;
    const int stride = FrameStride(PixelFormat::I420, width);
    const int chromaStride = FrameStride(PixelFormat::I420, width / 2);
    uint8_t* u = pixels + stride * picture.height;
    uint8_t* v = u + chromaStride * picture.height / 2;

    const CImagePixels from(picture);
    std::vector<uint8_t> upper(3 * width), lower(3 * width);
    for (int y = 0; y < picture.height; y += 2, u += chromaStride, v += chromaStride) {
        SplitRow(from.Row(y), upper.data(), pixels + y * stride, width);
        SplitRow(from.Row(y + 1), lower.data(), pixels + (y + 1) * stride, width);
        ChromaRow(upper.data(), lower.data(), u, v, width);
    }
}

} // namespace

void PackFrame(ImageRecord picture, PixelFormat format, uint8_t* pixels)
{
    if (format == PixelFormat::Yuy2)
        return PackYuy2(picture, pixels);
    if (format == PixelFormat::I420)
        return PackI420(picture, pixels);

    ImageRecord target;
    ImageAttach(&target, picture.width, picture.height, format == PixelFormat::Bgrx ? IMAGE_BGRA32 : IMAGE_BGR24, true,
                pixels);
    ImageConvert(&picture, target.format, &target);
}
