// The pictures that the animator works on, and the arithmetic of their pixels.
#pragma once

#include "platform/base/Geometry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

struct ImageRecord;

/// 0xAARRGGBB with the colours multiplied by alpha, so that filtering leaves no fringe around a figure.
using Texel = uint32_t;

constexpr Texel kFullAlpha = 0xFF000000;

/// `share` runs from 0, all of `a`, to 256. Works on two channels at once.
inline Texel MixTexels(Texel a, Texel b, uint32_t share)
{
    constexpr uint32_t kEven = 0x00FF00FF;
    const uint32_t even = (a & kEven) * (256 - share) + (b & kEven) * share;
    const uint32_t odd = (a >> 8 & kEven) * (256 - share) + (b >> 8 & kEven) * share;
    return (even >> 8 & kEven) | (odd & ~kEven);
}

/// `share` is taken as 0 to 1.
inline Texel Blend(Texel a, Texel b, float share)
{
    return MixTexels(a, b, static_cast<uint32_t>(std::clamp(share, 0.0f, 1.0f) * 256));
}

inline Texel Over(Texel front, Texel back)
{
    return front >= kFullAlpha ? front : front + MixTexels(back, 0, front >> 24);
}

class CSprite {
public:
    CSprite() = default;
    explicit CSprite(CSize size, Texel fill = 0);

    /// A picture of any size and format, filtered to `size`. The grey of `mask`, if given, replaces its alpha. Empty
    /// when a picture cannot be converted. Both pictures are changed on the way.
    static CSprite FromImage(ImageRecord& image, CSize size, ImageRecord* mask = nullptr);

    /// A 32-bit record around these pixels.
    ImageRecord AsImage();

    bool IsEmpty() const { return m_texels.empty(); }
    int Width() const { return m_size.cx; }
    int Height() const { return m_size.cy; }
    CRect Bounds() const { return CRect::At({}, m_size); }
    Texel* Row(int y) { return m_texels.data() + y * m_size.cx; }
    const Texel* Row(int y) const { return m_texels.data() + y * m_size.cx; }

    /// Bilinear. A pixel's centre is at half a unit, and the edges go on for ever.
    Texel Sample(float x, float y) const
    {
        const int u = std::clamp(static_cast<int>(x * 256) - 128, 0, (m_size.cx - 1) * 256);
        const int v = std::clamp(static_cast<int>(y * 256) - 128, 0, (m_size.cy - 1) * 256);
        // Two neighbours are filtered at once. Past the edge lies the next row or the padding, with a weight of 0.
        const Texel* upper = Row(v >> 8) + (u >> 8);
        const uint16_t down = v & 255;
        const uint16_t right = u & 255;
        const TexelPair pair = (Unpack(upper) * uint16_t(256 - down) + Unpack(upper + m_size.cx) * down) >> 8;
        const TexelPair swapped = __builtin_shufflevector(pair, pair, 4, 5, 6, 7, 0, 1, 2, 3);
        const PackedPair result =
            __builtin_convertvector((pair * uint16_t(256 - right) + swapped * right) >> 8, PackedPair);
        return static_cast<Texel>(std::bit_cast<uint64_t>(result));
    }

    /// The same, with 0 to 1 across the picture.
    Texel SampleRelative(float x, float y) const { return Sample(x * m_size.cx, y * m_size.cy); }

    /// Whether any pixel of the area is at least this opaque.
    bool Shows(const CRect& area, uint8_t alpha) const;
    /// Takes the area from a picture of the same size.
    void CopyArea(const CSprite& source, const CRect& area);

    bool operator==(const CSprite&) const = default;

private:
    using PackedPair = uint8_t __attribute__((vector_size(8)));
    using TexelPair = uint16_t __attribute__((vector_size(16)));

    static TexelPair Unpack(const Texel* texels)
    {
        using Lanes = uint8_t __attribute__((vector_size(16)));
        using Halves = uint64_t __attribute__((vector_size(16)));
        uint64_t both;
        std::memcpy(&both, texels, sizeof both);
        const Lanes bytes = std::bit_cast<Lanes>(Halves{both, 0});
        return std::bit_cast<TexelPair>(
            __builtin_shufflevector(bytes, Lanes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    }

    CSize m_size;
    std::vector<Texel> m_texels; ///< with a row and a texel of padding, for Sample
};
