// The kernels against the same arithmetic written out plainly, one pixel at a time.
#include "imaging/ImageKernels.h"
#include "TestImages.h"

#include <cmath>

using testing::ElementsAre;

TEST_IN_EVERY_LAYOUT(Kernels);

namespace {

// Odd, and longer than any vector or run of pixels.
constexpr int kWidth = 131;
constexpr int kHeight = 9;

using Color = std::array<double, 3>;

/// Shifts hue and saturation by the closed form of the colour model, which has no sectors.
Color Shifted(Color color, double hueShift, double saturationShift)
{
    // Channels are in stored order, blue first, and the result is returned in the same order.
    const auto [b, g, r] = color;
    const auto [min, max] = std::ranges::minmax(color);
    const double l = (max + min) / 2, d = max - min;
    // Hue in sixths of a turn, counted from red. Greys have no hue and get 0, so added saturation
    // tints them red. It can be as low as -1 when red is largest and blue exceeds green.
    const double sixths = d == 0 ? 0 : r == max ? (g - b) / d : g == max ? 2 + (b - r) / d : 4 + (r - g) / d;
    // The inner test for d avoids 0 / 0 for black and white, where the divisor is zero as well.
    const double s = std::clamp((d == 0 ? 0 : d / (1 - std::abs(2 * l - 1))) + saturationShift, 0.0, 1.0);
    const auto channel = [&](int offset) {
        // Here k is in twelfths of a turn, and the 24 keeps the argument of fmod positive for
        // negative hues and shifts. For pure red, l is 0.5 and s is 1: offset 0 gives k = 0 and
        // the channel 1, while offsets 4 and 8 give 0.
        const double k = std::fmod(offset + 2 * sixths + 12 * hueShift + 24, 12);
        return l - s * std::min(l, 1 - l) * std::clamp(std::min(k - 3, 9 - k), -1.0, 1.0);
    };
    return {channel(4), channel(8), channel(0)};
}

// Blends one source pixel s into d at opacity o, in integer steps that the kernels must match
// exactly. A destination without alpha moves towards the source by a weight; one with alpha takes
// the source outright or combines both coverages.
void Blend(uint8_t* d, bool dstHasAlpha, const uint8_t* s, bool srcHasAlpha, int o)
{
    // A fully transparent source pixel changes nothing, not even the destination's alpha.
    if (srcHasAlpha && s[3] == 0)
        return;
    const bool isSolid = !srcHasAlpha || s[3] == 255;
    // The weight is out of 256, hence the + 1, so that full opacity gives 256 and the shift by 8
    // loses nothing. With alpha 127 and opacity 127 it is 128 * 128 >> 8 = 64, a quarter.
    const int a = isSolid ? o + 1 : o == 255 ? s[3] + 1 : (s[3] + 1) * (o + 1) >> 8;
    if (!dstHasAlpha) {
        // Shifting a negative difference rounds down: from 1 towards 0 with weight 1, the step is
        // -1 >> 8 = -1, not 0.
        for (int c = 0; c < 3; ++c)
            d[c] += (s[c] - d[c]) * a >> 8;
    } else if (!srcHasAlpha || (isSolid && o == 255)) {
        // A source without alpha is not mixed here: its colours are copied whole and the opacity
        // becomes the alpha, so opacity 0 still replaces the colours.
        std::copy_n(s, 3, d);
        d[3] = o;
    } else {
        // Coverage of both layers together, also out of 256. Over an opaque pixel with weight 64
        // it is 256 - 64 + 64 = 256, so the alpha stays 255. It is at least 1, because the weight
        // is between 1 and 256, so the division is sound.
        const int under = d[3] + 1, total = under - (under * a >> 8) + a;
        for (int c = 0; c < 3; ++c)
            d[c] = std::clamp((d[c] * under + s[c] * a - (d[c] * under * a >> 8)) / total, 0, 255);
        d[3] = std::clamp(total - 1, 0, 255);
    }
}

} // namespace

TEST_P(Kernels, ConvertDropsAndAddsAlphaAndPacksToSixteenBits)
{
    COwnedImage image = Noise(kWidth, kHeight, IMAGE_BGRA32), packed = Empty();
    Bytes opaque = PackedRows(image), narrow, words;
    for (size_t i = 0; i < opaque.size(); i += 4) {
        narrow.insert(narrow.end(), &opaque[i], &opaque[i + 3]);
        // Red gets the top five bits, green six and blue five, and the low bits are cut off, not
        // rounded. White gives 31 * 2048 + 63 * 32 + 31 = 65535. The low byte is stored first.
        const int word = opaque[i + 2] / 8 * 2048 + opaque[i + 1] / 4 * 32 + opaque[i] / 8;
        words.insert(words.end(), {uint8_t(word), uint8_t(word / 256)});
        opaque[i + 3] = 255;
    }
    // The order matters: the first pass leaves the picture in 24 bits, so the second packs from
    // that format and then has to add an alpha of 255. Both passes must pack to the same words.
    for (const auto& [format, expected] : {std::pair(IMAGE_BGR24, narrow), std::pair(IMAGE_BGRA32, opaque)}) {
        ASSERT_TRUE(ImageConvert(&image, IMAGE_RGB565, &packed));
        EXPECT_EQ(PackedRows(packed), words);
        ASSERT_TRUE(ImageConvert(&image, format));
        EXPECT_EQ(PackedRows(image), expected);
    }
}

TEST_P(Kernels, ARefusedConversionKeepsThePictureAndClearsASeparateDestination)
{
    COwnedImage image = Noise(3, 2, IMAGE_RGB565), dst = Noise(3, 2, IMAGE_BGR24);
    const Bytes before = PackedRows(image);
    EXPECT_FALSE(ImageConvert(&image, IMAGE_BGR24));
    // A format number that does not exist is refused in place as well.
    EXPECT_FALSE(ImageConvert(&image, 6));
    EXPECT_FALSE(ImageConvert(&image, IMAGE_BGR24, &dst));
    EXPECT_FALSE(ImageColorBalance(&image, 9, 9, 9, TONE_MIDTONES));
    EXPECT_FALSE(ImageColorLevel(&image, 0, 1, 0, 0));
    EXPECT_FALSE(ImageBlit(&image, 0, 0, &dst, 0, 0, 3, 2));
    EXPECT_EQ(PackedRows(image), before);
    // Only the conversion with its own destination clears it; 3 by 2 pixels of three bytes make
    // the 18 zeros.
    EXPECT_EQ(PackedRows(dst), Bytes(18));
}

TEST_P(Kernels, ColorBalanceFollowsTheCurveOfItsRangeAndSign)
{
    // Rises quickly from 0.075 at 0 to about 1.016 at 255. Single precision and the order of the
    // operations matter, since the products are truncated to whole steps.
    const auto low = [](int i) { return float(1.075f - 1 / (i * 0.0625 + 1)); };
    // A parabola with its top of 0.667 at 127, falling to about zero at 0 and 255.
    const auto mid = [](int i) { return float(0.667f * (1 - std::pow((i - 127.0) * 0.007874016f, 2))); };
    // One negative, one zero and one positive shift: the sign picks the curve, and green must come
    // out unchanged.
    const double shifts[] = {-100, 0, 52};
    for (const int format : {IMAGE_BGRA32, IMAGE_BGR24}) {
        for (const int range : {TONE_SHADOWS, TONE_MIDTONES, TONE_HIGHLIGHTS}) {
            COwnedImage image = Noise(kWidth, kHeight, format);
            Bytes expected = PackedRows(image);
            for (size_t i = 0; i < expected.size(); i += image.bytesPerPixel) {
                uint8_t &blue = expected[i], &red = expected[i + 2];
                // Lowering a channel in the shadows uses the steep curve mirrored, and raising one
                // in the highlights uses it as it is. Other combinations take the middle curve.
                blue =
                    std::clamp(blue + int(shifts[0] * (range == TONE_SHADOWS ? low(255 - blue) : mid(blue))), 0, 255);
                red = std::clamp(red + int(shifts[2] * (range == TONE_HIGHLIGHTS ? low(red) : mid(red))), 0, 255);
            }
            ASSERT_TRUE(ImageColorBalance(&image, shifts[0], shifts[1], shifts[2], range));
            EXPECT_EQ(PackedRows(image), expected) << range;
        }
    }
    COwnedImage grey = Holding(1, 1, IMAGE_BGR24, {128, 128, 128}), result;
    EXPECT_FALSE(ImageColorBalance(&grey, 0, 0, 52, 3));
    // The curve at 128 is 1.075 - 1/9, about 0.964; times 52 that is 50.1, cut to 50, hence the
    // 178 below.
    ASSERT_TRUE(ImageColorBalance(&grey, 0, 52, 0, TONE_HIGHLIGHTS, &result));
    EXPECT_THAT(PackedRows(result), ElementsAre(128, 178, 128));
    EXPECT_THAT(PackedRows(grey), ElementsAre(128, 128, 128));
}

TEST_P(Kernels, ColorLevelIsWithinOneStep)
{
    // Hue, brightness, saturation and contrast. The last case has a contrast below -1, whose
    // factor is held at 0, so the picture goes to mid grey instead of being inverted.
    const float cases[][4] = {{0, 0, 0, 0},         {0.3f, 0, 0, 0},  {-0.8f, 0.1f, 0.4f, 0},
                              {0, -0.2f, -1, 0.5f}, {0, 0, 1, -0.5f}, {1, 0, 0, -3}};
    // With two bytes a pixel, this also shows that the weight is the first byte of a mask pixel.
    const COwnedImage mask = Noise(kWidth, kHeight, IMAGE_RGB565, 2);
    const Bytes weights = PackedRows(mask);
    for (const auto& [hue, brightness, saturation, contrast] : cases) {
        // No mask, the mask as it is, and the mask inverted.
        for (const int masking : {0, 1, 2}) {
            const int format = masking == 1 ? IMAGE_BGRA32 : IMAGE_BGR24, size = ImageBytesPerPixel(format);
            Bytes expected = NoiseBytes(kWidth * kHeight * size);
            for (size_t i = 0; i < 600; ++i)
                expected[i] = expected[i] % 3 * 255 / 2; // greys, and colours on the borders of sectors
            COwnedImage image = Holding(kWidth, kHeight, format, expected);

            for (int i = 0; i < kWidth * kHeight; ++i) {
                uint8_t* pixel = &expected[i * size];
                const Color before = {pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0};
                const Color after = Shifted(before, hue, saturation);
                const double weight = masking == 0   ? 1
                                      : masking == 1 ? weights[2 * i] / 255.0
                                                     : 1 - weights[2 * i] / 255.0;
                for (int c = 0; c < 3; ++c) {
                    double value = after[c] + brightness;
                    if (contrast != 0)
                        value = std::max((value - 0.5) * std::max(contrast + 1.0, 0.0) + 0.5, 0.0);
                    // The store into a byte cuts the fraction off, and the kernel may round
                    // differently, which the tolerance of 1 allows for.
                    pixel[c] = std::clamp(std::lerp(before[c], value, weight) * 255, 0.0, 255.0);
                }
            }
            ASSERT_TRUE(ImageColorLevel(&image, hue, brightness, saturation, contrast, nullptr,
                                        masking ? &mask : nullptr, masking == 1));
            EXPECT_LE(LargestDifference(PackedRows(image), expected), 1) << hue << " " << saturation << " " << masking;
        }
    }
}

TEST_P(Kernels, ColorLevelLeavesMaskedOutPixelsExactlyAndWantsAMaskOfItsSize)
{
    // The mask is all zeros, so even full brightness must leave the bytes exactly as they were,
    // without the one-step tolerance.
    COwnedImage image = Noise(kWidth, 1, IMAGE_BGR24), mask = Holding(kWidth, 1, IMAGE_GRAY8, Bytes(kWidth));
    const Bytes before = PackedRows(image);
    EXPECT_TRUE(ImageColorLevel(&image, 0, 1, 0, 0, nullptr, &mask, true));
    mask = Noise(kWidth, 2, IMAGE_GRAY8);
    EXPECT_FALSE(ImageColorLevel(&image, 0, 1, 0, 0, nullptr, &mask, true));
    EXPECT_EQ(PackedRows(image), before);
}

TEST_P(Kernels, BlitBlendsEveryPairOfFormats)
{
    for (const int to : {4, 3}) {
        for (const int from : {4, 3}) {
            // Only the low eight bits count: -1 acts as 255 and 0x1FE as 254.
            for (const int opacity : {-1, 0, 127, 0x1FE}) {
                COwnedImage dst = Noise(kWidth, kHeight, to == 4 ? IMAGE_BGRA32 : IMAGE_BGR24);
                const COwnedImage src = Noise(kWidth, kHeight, from == 4 ? IMAGE_BGRA32 : IMAGE_BGR24, 2);
                const Bytes source = PackedRows(src);
                Bytes expected = PackedRows(dst);
                // Clipping two columns at the left moves the source start from 1 to 3 and leaves
                // 131 - 3 = 128 columns. The destination starts at row 1, which reads source row
                // 0.
                for (int y = 1; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth - 3; ++x)
                        Blend(&expected[(y * kWidth + x) * to], to == 4, &source[((y - 1) * kWidth + x + 3) * from],
                              from == 4, opacity & 255);
                }
                ASSERT_TRUE(ImageBlit(&dst, -2, 1, &src, 1, 0, 500, 500, opacity));
                EXPECT_EQ(PackedRows(dst), expected) << to << " from " << from << " at " << opacity;
                // When clipping leaves nothing to draw, the blit reports failure.
                EXPECT_FALSE(ImageBlit(&dst, kWidth, 0, &src, 0, 0, 1, 1));
                EXPECT_FALSE(ImageBlit(&dst, -5, 0, &src, 0, 0, 4, 1));
            }
        }
    }
}

TEST(InPlaceKernels, TakeNoCopyOfTheFrame)
{
    // The frame takes 64 MB, so a temporary copy of it would go well past the 16 MB allowed below.
    constexpr int kSide = 4096;
    Bytes frame(kSide * kSide * 4, 100);
    ImageRecord image;
    ImageAttach(&image, kSide, kSide, IMAGE_BGRA32, false, frame.data());
    // Under the thread sanitizer the first pass over the frame also makes the sanitizer's shadow of it.
    ASSERT_TRUE(ImageMirror(&image, false));
    const long peak = PeakMegabytes();
    EXPECT_TRUE(ImageColorBalance(&image, 10, 0, 0, TONE_HIGHLIGHTS) && ImageColorLevel(&image, 0, 0.1f, 0, 0) &&
                ImageMirror(&image, false) && ImageMirror(&image, true));
    EXPECT_LT(PeakMegabytes() - peak, 16);
}
