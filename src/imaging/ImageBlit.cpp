#include "imaging/ImageKernels.h"
#include "imaging/KernelSupport.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAlpha = 3;

// Weights run from 1 to 256, so that a shift by 8 stands for the division.
int WeightOf(int alpha, int opacity)
{
    return (alpha + 1) * (opacity + 1) >> 8;
}

void Mix(uint8_t* to, const uint8_t* from, int weight)
{
    for (int channel = 0; channel < 3; ++channel)
        to[channel] = static_cast<uint8_t>(to[channel] + ((from[channel] - to[channel]) * weight >> 8));
}

void Blend32On32(uint8_t* to, const uint8_t* from, int opacity)
{
    if (from[kAlpha] == 0)
        return;
    if (from[kAlpha] == kOpaque && opacity == kOpaque) {
        std::memmove(to, from, 4);
        return;
    }
    const int over = WeightOf(from[kAlpha], opacity);
    const int under = to[kAlpha] + 1;
    const int total = under - (under * over >> 8) + over;
    for (int channel = 0; channel < 3; ++channel) {
        const int covered = to[channel] * under;
        to[channel] =
            static_cast<uint8_t>(std::min((covered + from[channel] * over - (covered * over >> 8)) / total, 255));
    }
    to[kAlpha] = static_cast<uint8_t>(std::min(total - 1, 255));
}

void Blend24On32(uint8_t* to, const uint8_t* from, int opacity)
{
    std::memcpy(to, from, 3);
    to[kAlpha] = static_cast<uint8_t>(opacity);
}

void Blend24On24(uint8_t* to, const uint8_t* from, int opacity)
{
    Mix(to, from, opacity + 1);
}

void Blend32On24(uint8_t* to, const uint8_t* from, int opacity)
{
    if (from[kAlpha] != 0)
        Mix(to, from, WeightOf(from[kAlpha], opacity));
}

template <auto Blend, int FromSize, int ToSize>
void BlendRow(uint8_t* to, const uint8_t* from, ptrdiff_t width, int opacity)
{
    for (ptrdiff_t x = 0; x < width; ++x)
        Blend(to + x * ToSize, from + x * FromSize, opacity);
}

// By destination format, then source format.
constexpr void (*kRowBlenders[2][2])(uint8_t*, const uint8_t*, ptrdiff_t, int) = {
    {BlendRow<Blend32On32, 4, 4>, BlendRow<Blend24On32, 3, 4>},
    {BlendRow<Blend32On24, 4, 3>, BlendRow<Blend24On24, 3, 3>},
};

} // namespace

bool ImageBlit(ImageRecord* dst, int dx, int dy, const ImageRecord* src, int sx, int sy, int w, int h, int opacity)
{
    if (!ImageIsTrueColor(dst) || !ImageIsTrueColor(src))
        return false;
    const auto area = ClipTransfer(*dst, *src, {dx, dy, sx, sy, w, h});
    if (!area)
        return false;

    const auto blendRow = kRowBlenders[dst->format][src->format];
    const CImagePixels from(*src), to(*dst);
    for (int y = 0; y < area->height; ++y)
        blendRow(to.At(area->dx, area->dy + y), from.At(area->sx, area->sy + y), area->width, opacity & 0xFF);
    return true;
}
