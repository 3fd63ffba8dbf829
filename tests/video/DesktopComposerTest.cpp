/*
 * Composes synthetic screens onto a canvas and checks the result pixel by pixel: scaling,
 * centring, orientation, colour depths and the cursor. Screen supplies the input, while ColorAt
 * and LitArea read the canvas back in the viewer's coordinates. Each test reuses one composer
 * across depths and sizes, so leftovers of an earlier picture would show up as well.
 */
#include "video/desktop/DesktopComposer.h"
#include "imaging/ImageFitting.h"

#include "imaging/ImagePixels.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr CSize kOutput = {320, 240};
// Every channel is a multiple of 8, so five bits per channel hold these colours without loss.
constexpr uint32_t kUpper = 0xF84008, kLower = 0x1080F0;

/// Top-down screen pixels with padded rows; the upper and the lower half have a colour each.
struct Screen {
    CSize size;
    int bits = 32;
    // The order of the fields matters: the stride needs the size and depth, and the buffer needs
    // the stride. At 320 pixels of 16 bits a row takes 640 + 8 = 648 bytes.
    int stride = size.cx * bits / 8 + 8;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(stride * size.cy);

    ImageRecord View()
    {
        for (int y = 0; y < size.cy; ++y) {
            uint32_t pixel = y < size.cy / 2 ? kUpper : kLower;
            if (bits == 16)
                pixel = (pixel >> 19 & 31) << 10 | (pixel >> 11 & 31) << 5 | (pixel >> 3 & 31);
            for (int x = 0; x < size.cx; ++x)
                std::memcpy(&pixels[y * stride + x * bits / 8], &pixel, bits / 8);
        }
        // The record points into `pixels`, so the Screen must outlive its use. A temporary one
        // lasts until the Compose call it is passed to has returned.
        return WrapScreenPixels(pixels.data(), size, stride, bits);
    }
};

/// Counted from the top left, as the viewer sees the bottom-up canvas.
uint32_t ColorAt(const ImageRecord& canvas, int x, int y)
{
    uint32_t color = 0;
    std::memcpy(&color, CImagePixels(canvas).At(x, canvas.height - 1 - y), 3);
    return color;
}

// The bounds of all pixels that are not black, with right and bottom exclusive. A black canvas
// gives the inverted starting rectangle, which matches no expected area.
CRect LitArea(const ImageRecord& canvas)
{
    CRect area = {canvas.width, canvas.height, 0, 0};
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            if (ColorAt(canvas, x, y))
                area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), y + 1};
        }
    }
    return area;
}

TEST(DesktopComposer, ShrinksAndCentresButNeverEnlarges)
{
    // 960x540 shrinks by 3 to 320x180, leaving 30 rows above and below. 2x1200 shrinks by 5, and
    // its width of 0.4 is kept at one pixel.
    const std::pair<CSize, CRect> cases[] = {
        {{320, 240}, {0, 0, 320, 240}},   {{120, 120}, {100, 60, 220, 180}}, {{960, 540}, {0, 30, 320, 210}},
        {{200, 480}, {110, 0, 210, 240}}, {{2, 1200}, {159, 0, 160, 240}},
    };
    CDesktopComposer composer;
    for (const int bits : {32, 24, 16}) {
        for (const bool highQuality : {false, true}) {
            for (const auto& [size, area] : cases) {
                SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy << "x" << bits << " " << highQuality);
                const ImageRecord* canvas = composer.Compose(Screen{size, bits}.View(), {}, kOutput, highQuality);
                ASSERT_TRUE(canvas && SizeOf(*canvas) == kOutput && canvas->format == IMAGE_BGR24);
                EXPECT_EQ(LitArea(*canvas), area);
                EXPECT_EQ(ColorAt(*canvas, area.left, area.top), kUpper);
                EXPECT_EQ(ColorAt(*canvas, area.right - 1, area.bottom - 1), kLower);
            }
        }
    }
}

TEST(DesktopComposer, DrawsTheCursorAtThePointerAndClipsIt)
{
    CDesktopComposer composer;
    // Bytes run blue, green, red, and the bottom row comes first. The tip is therefore 0xFE0000,
    // just short of a clear 255, and its neighbour has only green 7 to draw.
    uint8_t rows[] = {1, 2, 3, 1, 2, 3, /* the row of the tip: */ 0, 0, 254, 255, 7, 255};
    ImageAttach(&composer.CursorPicture(), 2, 2, IMAGE_BGR24, false, rows);

    for (const int bits : {32, 16}) {
        const ImageRecord* canvas = composer.Compose(Screen{kOutput, bits}.View(), CPoint{30, 20}, kOutput, false);
        EXPECT_EQ(ColorAt(*canvas, 30, 20), 0xFE0000u);
        EXPECT_EQ(ColorAt(*canvas, 31, 20), (kUpper & 0xFF00FF) | 0x0700) << "white is clear, channel by channel";
        EXPECT_EQ(ColorAt(*canvas, 31, 21), 0x030201u);

        canvas = composer.Compose(Screen{kOutput, bits}.View(), CPoint{319, 239}, kOutput, false);
        EXPECT_EQ(ColorAt(*canvas, 319, 239), 0xFE0000u);
        // In the bottom-up canvas this pixel follows (319, 239) in memory, so a cursor row that is
        // not clipped would spill into it.
        EXPECT_EQ(ColorAt(*canvas, 0, 238), kLower);
    }
}

} // namespace
