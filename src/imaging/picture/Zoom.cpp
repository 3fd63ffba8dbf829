#include "imaging/picture/Zoom.h"

#include "imaging/KernelSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

struct ZoomFilter {
    std::string_view name;
    double support;
    double (*weight)(double distance);
};

constexpr ZoomFilter kFilters[] = {
    {kTriangleFilter, 1, [](double distance) { return std::max(1 - std::abs(distance), 0.0); }},
};

const ZoomFilter* FindFilter(std::string_view name)
{
    const auto* found = std::ranges::find(kFilters, name, &ZoomFilter::name);
    return found != std::end(kFilters) ? found : nullptr;
}

/// For each target position along one axis, the source positions that make it. All have the same number of taps.
struct AxisWeights {
    int taps;
    std::vector<int> first;
    std::vector<float> weights; // `taps` for each position, with the sum 1

    AxisWeights(const ZoomFilter& filter, int sourceCount, int targetCount) : first(targetCount)
    {
        const double step = static_cast<double>(sourceCount) / targetCount;
        const double scale = std::max(step, 1.0);
        const double reach = filter.support * scale;
        taps = static_cast<int>(std::min<double>(std::ceil(2 * reach), sourceCount));
        weights.resize(static_cast<size_t>(taps) * targetCount);

        for (size_t i = 0; i < first.size(); ++i) {
            const double center = (i + 0.5) * step - 0.5;
            first[i] = std::clamp(static_cast<int>(std::floor(center - reach)) + 1, 0, sourceCount - taps);
            const std::span own(&weights[i * taps], taps);
            for (int tap = 0; tap < taps; ++tap)
                own[tap] = static_cast<float>(filter.weight((first[i] + tap - center) / scale));
            const float sum = std::accumulate(own.begin(), own.end(), 0.0f);
            for (float& weight : own)
                weight /= sum;
        }
    }
};

VECTOR_KERNEL void AddWeightedRow(const uint8_t* __restrict row, float weight, float* __restrict sums, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        sums[i] += row[i] * weight;
}

VECTOR_KERNEL void RoundRow(const float* __restrict values, uint8_t* __restrict row, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        row[i] = static_cast<uint8_t>(std::min(static_cast<int>(values[i] + 0.5f), 255));
}

/// The four channels of a pixel, worked on at once.
using Float4 [[gnu::vector_size(4 * sizeof(float))]] = float;

template <class Value>
void FilterRow(const std::vector<Value>& row, const AxisWeights& axis, std::vector<Value>& result)
{
    const float* weight = axis.weights.data();
    for (size_t x = 0; x < result.size(); ++x) {
        const Value* values = &row[axis.first[x]];
        Value sum{};
        for (int tap = 0; tap < axis.taps; ++tap)
            sum += values[tap] * *weight++;
        result[x] = sum;
    }
}

template <class To, class From>
To* ChannelsOf(std::vector<From>& row)
{
    return reinterpret_cast<To*>(row.data());
}

/// Filters down the columns first, so that each source row is read once and few rows are kept.
template <class Pixel, class Value, auto Read, auto Write>
void ZoomFrame(PictureProcs& source, const PictureBox& from, PictureProcs& target, const PictureBox& to,
               const AxisWeights& across, const AxisWeights& down)
{
    std::vector<std::vector<Pixel>> recentRows(down.taps, std::vector<Pixel>(from.nx));
    std::vector<Value> blended(from.nx), filtered(to.nx);
    std::vector<Pixel> result(to.nx);

    const float* weight = down.weights.data();
    int unread = 0;
    for (int y = 0; y < to.ny; ++y) {
        std::ranges::fill(blended, Value{});
        for (int row = down.first[y]; row < down.first[y] + down.taps; ++row) {
            std::vector<Pixel>& pixels = recentRows[row % down.taps];
            if (row >= unread) {
                (source.*Read)(from.y0 + row, from.x0, pixels);
                unread = row + 1;
            }
            AddWeightedRow(ChannelsOf<uint8_t>(pixels), *weight++, ChannelsOf<float>(blended),
                           pixels.size() * sizeof(Pixel));
        }
        FilterRow(blended, across, filtered);
        RoundRow(ChannelsOf<float>(filtered), ChannelsOf<uint8_t>(result), result.size() * sizeof(Pixel));
        (target.*Write)(to.y0 + y, to.x0, result);
    }
}

} // namespace

bool Zoom(const Picture& source, const PictureWindow& from, const Picture& target, const PictureWindow& to,
          const std::string& filterX, const std::string& filterY)
{
    const ZoomFilter* horizontal = FindFilter(filterX);
    const ZoomFilter* vertical = FindFilter(filterY);
    if (!horizontal || !vertical) {
        std::fprintf(stderr, "can't find filters %s and %s\n", filterX.c_str(), filterY.c_str());
        return false;
    }
    const PictureBox fromBox = from.GetBox(), toBox = to.GetBox();
    if (fromBox.nx < 1 || fromBox.ny < 1 || toBox.nx < 1 || toBox.ny < 1)
        return false;

    const AxisWeights across(*horizontal, fromBox.nx, toBox.nx), down(*vertical, fromBox.ny, toBox.ny);
    PictureSetBox(target, to);
    do {
        const int channels = source.device->GetChannelCount();
        if (channels != 1 && channels != 3)
            return false;
        target.device->SetChannelCount(channels);
        const auto zoomFrame =
            channels == 1 ? ZoomFrame<uint8_t, float, &PictureProcs::ReadRow, &PictureProcs::WriteRow>
                          : ZoomFrame<PictureRgba, Float4, &PictureProcs::ReadRowRgba, &PictureProcs::WriteRowRgba>;
        zoomFrame(*source.device, fromBox, *target.device, toBox, across, down);
    } while (source.device->NextPicture() && target.device->NextPicture());
    return true;
}
