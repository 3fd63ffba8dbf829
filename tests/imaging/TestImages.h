// Pictures for the imaging tests, in every way that a record can keep its rows.
#pragma once

#include "imaging/ImagePixels.h"
#include "platform/base/Files.h"

#include <gmock/gmock.h>

struct Layout {
    ImageStorage storage = STORAGE_HEAP;
    bool align = false;
};

/// Runs a test on packed rows, on padded rows and in the mapped store.
class CLayoutTest : public testing::TestWithParam<Layout> {
protected:
    static COwnedImage Empty();
    static COwnedImage Noise(int width, int height, int format, unsigned seed = 1);
    static COwnedImage Holding(int width, int height, int format, const Bytes& packedRows);
};

std::string LayoutName(const testing::TestParamInfo<Layout>& info);

#define TEST_IN_EVERY_LAYOUT(Suite)                                                                                    \
    using Suite = CLayoutTest;                                                                                         \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        , Suite, testing::Values(Layout{}, Layout{STORAGE_HEAP, true}, Layout{STORAGE_MAPPED, true}), LayoutName)

Bytes NoiseBytes(size_t count, unsigned seed = 1);

/// The pixels without the padding; none for a record that is not valid.
Bytes PackedRows(const ImageRecord& record);

/// The largest difference between two bytes at one place; 256 when the sizes differ.
int LargestDifference(const Bytes& a, const Bytes& b);

/// The most memory that this process has held so far.
long PeakMegabytes();

/// What ImageMagick's `convert` prints. The arguments are separated by spaces.
Bytes Convert(const std::string& arguments);
