// The output size and frame rate of the media sub-page: what Auto chooses, and the tables of rates.
#pragma once

#include "video/media/MediaKind.h"
#include "video/sharing/OutputFormat.h"

#include <utility>

/// What Auto chooses: videos small and fast, pictures large and slow.
constexpr std::pair<SizeIndex, RateLevel> AutoOutputFor(MediaKind kind)
{
    return kind == MediaKind::Video     ? std::pair(SIZE_320x240, RATE_HIGH)
           : kind == MediaKind::Picture ? std::pair(SIZE_800x600, RATE_LOW)
                                        : std::pair(SIZE_320x240, RATE_MIDDLE);
}

/// The frames per second that the device is set to.
constexpr double FrameRateForSize(RateLevel level, SizeIndex size)
{
    constexpr OutputTable<double> kRates = {{{10, 2, 1, 0.5}, {15, 4, 3, 0.5}, {20, 8, 6, 0.5}}};
    return kRates.At(level, size);
}

/// The seconds between the frames that are taken from a video, once the user has chosen a rate.
constexpr float FrameStepFor(RateLevel level, SizeIndex size)
{
    constexpr OutputTable<float> kIntervals = {
        {{0.1f, 0.5f, 1, 2}, {0.066f, 0.25f, 0.33f, 2}, {0.05f, 0.125f, 0.167f, 2}}};
    return 2 * kIntervals.At(level, size);
}
