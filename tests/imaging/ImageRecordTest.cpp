/*
 * Checks the picture record itself: creating, freeing, attaching, copying, mirroring and nearest
 * resizing. Expected pixels are mostly worked out on packed bytes with plain loops, so the Records
 * tests can use the same figures for every layout of stride and storage. The last test takes
 * another way: it runs an operation on a top-down picture and on a bottom-up view of the same
 * rows, and asks for equal outcomes.
 */
#include "TestImages.h"
#include "imaging/ImageFitting.h"
#include "imaging/ImageKernels.h"
#include "imaging/ImageResize.h"

#include <climits>
#include <functional>
#include <numeric>

using testing::Each;
using testing::ElementsAre;

TEST_IN_EVERY_LAYOUT(Records);

TEST_P(Records, CreateClearsAndFreeKeepsTheKindOfRecord)
{
    COwnedImage image = Noise(5, 2, IMAGE_BGR24);
    // Five pixels of three bytes make 15, which alignment rounds up to a multiple of four.
    EXPECT_EQ(image.stride, GetParam().align ? 16 : 15);
    // A mapped record holds a store handle and no standing pointer, so its pixels must be reached
    // through an accessor and not through data.
    EXPECT_EQ(image.data == nullptr, GetParam().storage == STORAGE_MAPPED);

    // A plain copy of the fields, kept for comparison; it owns nothing.
    const ImageRecord before = image;
    // The same shape reuses the memory it has, and the pixels are cleared.
    ASSERT_TRUE(ImageCreate(&image, 5, 2, IMAGE_BGR24));
    EXPECT_EQ(std::pair(image.data, image.storeHandle), std::pair(before.data, before.storeHandle));
    EXPECT_EQ(PackedRows(image), Bytes(30));

    image.dpiX = 72;
    ImageFree(&image);
    EXPECT_FALSE(ImageIsValid(&image));
    // Size and stride go back to zero, but resolution, storage and alignment are the caller's
    // settings and survive, so the record can be created again in the same way.
    EXPECT_EQ(std::tuple(image.width, image.stride, image.dpiX, image.storage, image.align),
              std::tuple(0, 0, 72, before.storage, before.align));
}

TEST_P(Records, UnsoundShapesAreRefused)
{
    COwnedImage image = Noise(3, 2, IMAGE_BGRA32);
    const Bytes before = PackedRows(image);
    // Width, height and format. A product of the sides alone would pass -3 by -2, and INT_MAX
    // squared overflows 32-bit arithmetic, so sides and total have to be checked separately.
    const int shapes[][3] = {
        {3, 2, 6}, {3, 2, -1}, {-3, 2, 0}, {-3, -2, 1}, {65536, 16384, 0}, {INT_MAX, INT_MAX, 0}, {1 << 30, 1, 0}};
    for (const auto& [width, height, format] : shapes) {
        EXPECT_FALSE(ImageCreate(&image, width, height, format));
        EXPECT_EQ(PackedRows(image), before);

        ImageRecord attached;
        // The record's own address serves as a pointer that is not null, so the shape must be the
        // reason for the refusal. No pixel is touched.
        ImageAttach(&attached, width, height, format, false, &attached);
        EXPECT_FALSE(ImageIsValid(&attached));
    }
    // Unlike the shapes above, a width of zero also gives up the picture held before.
    EXPECT_FALSE(ImageCreate(&image, 0, 2, IMAGE_BGR24));
    EXPECT_FALSE(ImageIsValid(&image));
}

TEST(AttachedRecords, AreChangedInPlaceButNeverResizedOrFreed)
{
    // Two rows of three pixels, each followed by one byte of padding, 9.
    Bytes buffer = {1, 2, 3, 9, 4, 5, 6, 9};
    COwnedImage image;
    ImageAttach(&image, 3, 2, IMAGE_GRAY8, true, buffer.data());
    EXPECT_FALSE(ImageCreate(&image, 2, 2, IMAGE_GRAY8));
    EXPECT_FALSE(ImageResizeNearest(&image, 2, 2));
    EXPECT_TRUE(ImageMirror(&image, true));
    EXPECT_THAT(buffer, ElementsAre(4, 5, 6, 9, 1, 2, 3, 9));
    // The same shape needs no new memory, so it is allowed and clears the caller's buffer, padding
    // included.
    EXPECT_TRUE(ImageCreate(&image, 3, 2, IMAGE_GRAY8));
    EXPECT_THAT(buffer, Each(0));
}

TEST_P(Records, CopyRectClipsBothRecordsAndMovesWithinOne)
{
    constexpr int kWidth = 7, kHeight = 5;
    // Destination x and y, source x and y, width and height. In the second case destination column
    // 0 is column 3 of the rectangle and reads source column 4, so only three columns remain. The
    // last case would overflow if positions and sizes were added as int.
    const int cases[][6] = {{0, 0, 0, 0, 7, 5},
                            {-3, 0, 1, 0, 10, 2},
                            {2, -1, -1, -2, 4, 9},
                            {0, 1, 0, 0, 7, 5},
                            {0, 0, 1, 1, 7, 5},
                            {1, 2, 0, 2, 6, 2},
                            {7, 0, 0, 0, 3, 3},
                            {0, 0, 0, 5, 3, 3},
                            {-9, 0, 0, 0, 3, 3},
                            {1, 1, 1, 1, -2, 3},
                            {INT_MIN, 0, 6, 0, INT_MAX, 2}};
    for (const auto& [dx, dy, sx, sy, w, h] : cases) {
        for (const bool within : {false, true}) {
            COwnedImage dst = Noise(kWidth, kHeight, IMAGE_BGR24), other = Noise(kWidth, kHeight, IMAGE_BGR24, 2);
            const ImageRecord& src = within ? dst : other;
            // Taken before the copy, so an overlapping move within one picture must behave as if
            // all pixels were read before the first was written.
            const Bytes from = PackedRows(src);
            Bytes expected = PackedRows(dst);
            // Visits destination pixels and asks where each comes from, which needs no clipping.
            // The 64-bit index keeps the subtraction of INT_MIN from overflowing.
            for (int64_t i = 0; i < kWidth * kHeight; ++i) {
                const int64_t x = i % kWidth - dx, y = i / kWidth - dy;
                if (x >= 0 && x < w && y >= 0 && y < h && sx + x >= 0 && sx + x < kWidth && sy + y >= 0 &&
                    sy + y < kHeight)
                    std::copy_n(&from[3 * ((sy + y) * kWidth + sx + x)], 3, &expected[3 * i]);
            }
            // A rectangle that is clipped away entirely, or has a negative width, still counts as
            // success and changes nothing.
            EXPECT_TRUE(ImageCopyRect(&dst, dx, dy, &src, sx, sy, w, h));
            EXPECT_EQ(PackedRows(dst), expected) << dx << "," << dy << " from " << sx << "," << sy;
        }
    }
    COwnedImage wide = Noise(2, 2, IMAGE_BGRA32), narrow = Noise(2, 2, IMAGE_BGR24);
    EXPECT_FALSE(ImageCopyRect(&wide, 0, 0, &narrow, 0, 0, 1, 1));
}

TEST_P(Records, NearestResizeWalksByTheRoundedStep)
{
    // The row step is rounded as a whole and the column step only in its fraction, so the two axes can differ.
    const struct {
        int from;
        Bytes columns, rows;
    } cases[] = {
        {10, {0, 2, 5, 7}, {0, 2, 5, 7}},
        {2, {0, 0, 0, 1, 1}, {0, 0, 0, 1, 1}},
        {14, {0, 2, 4, 7, 9, 11}, {0, 2, 4, 6, 9, 11}},
    };
    // From 10 to 4 the step is 2.5, giving 0, 2, 5 and 7. From 14 to 6 it is 2 1/3, whose third
    // multiple is exactly 7: a step rounded slightly low lands on 6, as in the rows, and one
    // slightly high on 7, as in the columns.
    for (const auto& [from, columns, rows] : cases) {
        Bytes ramp(from);
        // Each pixel holds its own index, so the result reads directly as the list of source
        // positions.
        std::iota(ramp.begin(), ramp.end(), 0);
        COwnedImage row = Holding(from, 1, IMAGE_GRAY8, ramp), column = Holding(1, from, IMAGE_GRAY8, ramp);
        ASSERT_TRUE(ImageResizeNearest(&row, columns.size(), 1) && ImageResizeNearest(&column, 1, rows.size()));
        EXPECT_EQ(PackedRows(row), columns);
        EXPECT_EQ(PackedRows(column), rows);
        EXPECT_EQ(row.storage, GetParam().storage);
    }
}

TEST_P(Records, MirrorAndNearestResizeMoveWholePixelsOfEverySize)
{
    for (const int format : {IMAGE_BGRA32, IMAGE_BGR24, IMAGE_RGB565, IMAGE_GRAY8}) {
        COwnedImage source = Noise(5, 3, format), result;
        const Bytes before = PackedRows(source);
        // Builds the expected bytes from the source columns and rows to take, row by row, for the
        // pixel size at hand.
        const auto picked = [&, size = source.bytesPerPixel](std::vector<int> columns, std::vector<int> rows) {
            Bytes pixels;
            for (const int y : rows) {
                for (const int x : columns)
                    std::copy_n(&before[(y * 5 + x) * size], size, std::back_inserter(pixels));
            }
            return pixels;
        };
        // Steps of 2.5 across and 0.5 down give columns 0 and 2, and each row twice.
        ASSERT_TRUE(ImageResizeNearest(&source, 2, 6, &result));
        EXPECT_EQ(PackedRows(result), picked({0, 2}, {0, 0, 1, 1, 2, 2}));
        ASSERT_TRUE(ImageMirror(&source, true, &result));
        EXPECT_EQ(PackedRows(result), picked({0, 1, 2, 3, 4}, {2, 1, 0}));
        // This one works in place and comes last, because the calls before it need the source
        // unchanged.
        ASSERT_TRUE(ImageMirror(&source, false));
        EXPECT_EQ(PackedRows(source), picked({4, 3, 2, 1, 0}, {0, 1, 2}));
    }
}

namespace {

// Five pixels take 15 bytes, so a row has one byte of padding.
constexpr int kViewWidth = 5, kViewHeight = 4, kViewStride = 16;

/// Noise in padded rows, padding included, so that a row's bytes and its pixels differ.
COwnedImage PaddedNoise(int width, int height, unsigned seed)
{
    COwnedImage image;
    image.align = true;
    EXPECT_TRUE(ImageCreate(&image, width, height, IMAGE_BGR24));
    // Fills the whole block in one run from the first row, which works because the rows of a
    // created picture lie one after another.
    std::ranges::copy(NoiseBytes(size_t(image.stride) * height, seed), CImagePixels(image).Row(0));
    return image;
}

} // namespace

TEST(BottomUpViews, TakeEveryOperationAsTheSamePictureStoredTopDown)
{
    using Operation = std::function<bool(ImageRecord & picture, ImageRecord & result)>;
    // The operations share these two and only read them; a change to either would spoil the
    // comparison for the later runs.
    COwnedImage second = PaddedNoise(kViewWidth, kViewHeight, 2), larger = PaddedNoise(7, 6, 3);
    // An operation changes its picture p, fills the result r, or both. Where r is not used it
    // stays empty on both sides, and the comparison of p is the one that counts.
    const std::pair<const char*, Operation> operations[] = {
        {"clear", [](auto& p, auto&) { return ImageCreate(&p, kViewWidth, kViewHeight, IMAGE_BGR24); }},
        {"copy into", [&](auto& p, auto&) { return ImageCopy(&p, &second); }},
        {"copy from", [](auto& p, auto& r) { return ImageCopy(&r, &p); }},
        {"copy within", [](auto& p, auto&) { return ImageCopyRect(&p, 1, 1, &p, 0, 0, 3, 3); }},
        {"copy a rectangle into", [&](auto& p, auto&) { return ImageCopyRect(&p, 1, 0, &second, 0, 1, 3, 3); }},
        {"blit into", [&](auto& p, auto&) { return ImageBlit(&p, 0, 1, &second, 1, 0, 4, 3, 100); }},
        {"blit from",
         [&](auto& p, auto& r) { return ImageCopy(&r, &second) && ImageBlit(&r, 1, 0, &p, 0, 1, 4, 3, 60); }},
        {"convert", [](auto& p, auto& r) { return ImageConvert(&p, IMAGE_BGRA32, &r); }},
        {"resize", [](auto& p, auto& r) { return ImageResize(&p, 3, 7, &r); }},
        {"resize into", [&](auto& p, auto&) { return ImageResize(&larger, kViewWidth, kViewHeight, &p); }},
        {"resize by nearest", [](auto& p, auto& r) { return ImageResizeNearest(&p, 8, 3, &r); }},
        {"resize by nearest into",
         [&](auto& p, auto&) { return ImageResizeNearest(&larger, kViewWidth, kViewHeight, &p); }},
        {"mirror rows", [](auto& p, auto&) { return ImageMirror(&p, true); }},
        {"mirror pixels", [](auto& p, auto&) { return ImageMirror(&p, false); }},
        {"mirror into", [](auto& p, auto& r) { return ImageMirror(&p, true, &r); }},
        {"balance colours", [](auto& p, auto&) { return ImageColorBalance(&p, 20, -30, 40, TONE_MIDTONES); }},
        {"colour levels",
         [&](auto& p, auto&) { return ImageColorLevel(&p, 0.1f, 0.2f, -0.3f, 0.1f, nullptr, &second, true); }},
    };
    for (const auto& [name, operation] : operations) {
        COwnedImage upright = PaddedNoise(kViewWidth, kViewHeight, 1);
        // The same rows, last to first in a buffer of just their size.
        std::vector<uint8_t> reversed(size_t{kViewStride} * kViewHeight);
        for (int y = 0; y < kViewHeight; ++y)
            std::copy_n(CImagePixels(upright).Row(y), kViewStride, &reversed[(kViewHeight - 1 - y) * kViewStride]);
        ImageRecord view = ImageView(reversed.data(), kViewWidth, kViewHeight, IMAGE_BGR24, kViewStride, true);
        // Makes sure the two start as the same picture, so a later difference comes from the
        // operation.
        ASSERT_EQ(PackedRows(view), PackedRows(upright));

        COwnedImage fromView, fromUpright;
        EXPECT_TRUE(operation(view, fromView)) << name;
        ASSERT_TRUE(operation(upright, fromUpright)) << name;
        EXPECT_EQ(PackedRows(view), PackedRows(upright)) << name;
        EXPECT_EQ(PackedRows(fromView), PackedRows(fromUpright)) << name;
    }
}
