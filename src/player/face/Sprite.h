// The pictures that the animator works on, and the arithmetic of their pixels.
#pragma once

#include "platform/base/Geometry.h"

#include <algorithm>
#include <cstdint>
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
        const Texel* upper = Row(v >> 8) + (u >> 8);
        const Texel* lower = v & 255 ? upper + m_size.cx : upper;
        const int next = u & 255 ? 1 : 0;
        return MixTexels(MixTexels(upper[0], upper[next], u & 255), MixTexels(lower[0], lower[next], u & 255), v & 255);
    }

    /// The same, with 0 to 1 across the picture.
    Texel SampleRelative(float x, float y) const { return Sample(x * m_size.cx, y * m_size.cy); }

    /// Whether any pixel of the area is at least this opaque.
    bool Shows(const CRect& area, uint8_t alpha) const;
    /// Takes the area from a picture of the same size.
    void CopyArea(const CSprite& source, const CRect& area);

    bool operator==(const CSprite&) const = default;

private:
    CSize m_size;
    std::vector<Texel> m_texels;
};
