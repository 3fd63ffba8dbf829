/*
 * Checks the rules that turn a screen area into a capture: the output size chosen for it, the part
 * of a window that is copied and the limits of a dragged region. They are plain calculations on
 * rectangles, so no real screen is needed.
 */
#include "video/desktop/CaptureRules.h"

#include <gtest/gtest.h>

namespace {

constexpr CRect kScreen = {0, 0, 1000, 800};

TEST(CaptureRules, AutoChoosesTheSmallestSizeThatHoldsTheCapture)
{
    // Either side can force the next size, as 321x120 and 120x241 show. A capture larger than all
    // sizes gets the largest.
    const std::pair<CSize, SizeIndex> cases[] = {
        {{0, 0}, SIZE_320x240},      {{320, 240}, SIZE_320x240},    {{321, 120}, SIZE_640x480},
        {{120, 241}, SIZE_640x480},  {{640, 481}, SIZE_800x600},    {{800, 600}, SIZE_800x600},
        {{802, 120}, SIZE_1024x768}, {{3840, 2160}, SIZE_1024x768},
    };
    for (const auto& [capture, index] : cases)
        EXPECT_EQ(AutoSizeFor(capture), index) << capture.cx << "x" << capture.cy;
}

TEST(CaptureRules, AWindowIsCopiedAtAMinimumSizeAndAnEvenWidth)
{
    const auto copied = [](const CRect& window) { return CopiedPart(WindowCaptureRect(window), kScreen); };
    // The width is made even after the cut to the screen: 801 to 1101 is cut at 1000, and the
    // remaining 199 become 198, which ends at 999.
    const std::pair<CRect, CRect> cases[] = {
        {{10, 20, 60, 40}, {10, 20, 130, 140}},
        {{10, 20, 311, 220}, {10, 20, 310, 220}},
        {{-51, -20, 249, 180}, {0, 0, 248, 180}},
        {{801, 700, 1101, 900}, {801, 700, 999, 800}},
    };
    for (const auto& [window, expected] : cases)
        EXPECT_EQ(copied(window), expected) << window.left;

    // At -299 and 999 one column is still on the screen, but an even width makes it 0.
    for (const CPoint corner : {CPoint{-400, 10}, {-300, 10}, {-299, 10}, {10, -200}, {999, 10}, {1200, 10}, {10, 800}})
        EXPECT_TRUE(copied(CRect::At(corner, {300, 200})).IsEmpty()) << corner.x << "," << corner.y;
}

TEST(CaptureRules, ADragKeepsTheSizeAndStopsInsideTheScreen)
{
    constexpr CRect kRegion = {100, 100, 300, 250};
    EXPECT_EQ(DraggedRegion(kRegion, {5, 5}, {35, -15}, kScreen), kRegion.Moved(30, -20));
    // The region stops 3 pixels from each edge.
    EXPECT_EQ(DraggedRegion(kRegion, {500, 500}, {0, 0}, kScreen), (CRect{3, 3, 203, 153}));
    EXPECT_EQ(DraggedRegion(kRegion, {0, 0}, {999, 799}, kScreen), (CRect{797, 647, 997, 797}));
    // A region as large as the screen cannot keep both margins; the right and bottom ones win.
    EXPECT_EQ(DraggedRegion(kScreen, {0, 0}, {1, 1}, kScreen), kScreen.Moved(-3, -3));
}

} // namespace
