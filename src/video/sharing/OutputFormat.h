// The output sizes and frame-rate levels that both sub-pages of the Media tab offer. Each has its own table of rates.
#pragma once

#include "platform/base/Geometry.h"

#include <array>

// The numbers are also the commands of the two menus.
enum SizeIndex : int { SIZE_320x240 = 1, SIZE_640x480, SIZE_800x600, SIZE_1024x768 };
enum RateLevel : int { RATE_LOW = 1, RATE_MIDDLE, RATE_HIGH };

constexpr CSize OutputSizeOf(SizeIndex index)
{
    constexpr std::array<CSize, 4> kSizes = {{{320, 240}, {640, 480}, {800, 600}, {1024, 768}}};
    return kSizes[index - SIZE_320x240];
}

/// A value for each level (the rows) and each size (the columns).
template <class T>
struct OutputTable {
    T values[3][4];

    constexpr T At(RateLevel level, SizeIndex size) const { return values[level - RATE_LOW][size - SIZE_320x240]; }
};
