/*
 * Tests screen copies, window lookup, the marks drawn over the screen and the input watcher
 * against a running X server with a window manager. A window with four known colours stands at a
 * fixed place, xdotool acts as the user, and copied pixels tell what is visible. ColorAt cuts the
 * channels to five bits, so that the same expectations hold on screens of other depths. Other
 * programs act in their own time, so their effects are awaited and not checked at once.
 */
#include "platform/screen/Screen.h"

#include "platform/base/Text.h"
#include "platform/screen/DesktopWatcher.h"
#include "platform/screen/ScreenBitmap.h"
#include "platform/screen/ScreenMarks.h"
#include "support/ColorWindow.h"
#include "support/Process.h"
#include "support/Wait.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <mutex>

namespace {

constexpr CRect kPlace = {100, 120, 400, 320};

void Xdotool(const std::string& words)
{
    ASSERT_TRUE(RunCommand(Split("xdotool " + words, ' ')));
}

/// The top five bits of each channel, which every screen has, as 0xRRGGBB.
uint32_t ColorAt(const CScreenBitmap& bitmap, CPoint point)
{
    const uint8_t* p = bitmap.Pixels() + point.y * bitmap.Stride() + point.x * bitmap.BitsPerPixel() / 8;
    // The bytes lie blue, green, red. The mask drops the low three bits of each, so 0xFF and 0xF8
    // count as the same.
    if (bitmap.BitsPerPixel() > 16)
        return (p[2] << 16 | p[1] << 8 | p[0]) & 0xF8F8F8;
    // Here red begins at bit 10, green at 5 and blue at 0. Each moves to the top of its own byte:
    // 0x7FFF becomes 0xF8F8F8.
    const int word = p[1] << 8 | p[0];
    return (word >> 10 & 31) << 19 | (word >> 5 & 31) << 11 | (word & 31) << 3;
}

std::vector<uint32_t> Colors(const CRect& area)
{
    CScreenBitmap bitmap;
    std::vector<uint32_t> colors;
    EXPECT_TRUE(bitmap.CopyFromScreen(area));
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x)
            colors.push_back(ColorAt(bitmap, {x, y}));
    }
    return colors;
}

TEST(ScreenBitmap, HoldsTheAreaTopRowFirst)
{
    const CColorWindow window(kPlace);
    CScreenBitmap bitmap;
    // One bitmap first grows and then shrinks, so anything kept from the larger copy would show in
    // the size or the colours.
    for (const int reach : {1, 75, 20}) {
        // One pixel wide and none high before it is inflated, so a reach of 1 gives 3 by 2 pixels.
        // The four colours then meet after column 0 and row 0. The odd width makes rows that are
        // no multiple of four bytes at 16 bits a pixel, which puts the stride to the test.
        const CRect area = CRect::At(kPlace.Center(), {1, 0}).Inflated(reach, reach);
        ASSERT_TRUE(bitmap.CopyFromScreen(area));
        ASSERT_EQ(bitmap.Size(), area.Size());
        EXPECT_EQ(ColorAt(bitmap, {reach - 1, reach - 1}), CColorWindow::kTopLeft & 0xF8F8F8);
        EXPECT_EQ(ColorAt(bitmap, {reach, reach - 1}), CColorWindow::kTopRight & 0xF8F8F8);
        EXPECT_EQ(ColorAt(bitmap, {reach - 1, reach}), CColorWindow::kBottomLeft & 0xF8F8F8);
        EXPECT_EQ(ColorAt(bitmap, {2 * reach, 2 * reach - 1}), CColorWindow::kBottomRight & 0xF8F8F8);
    }

    // An empty area and one that reaches a pixel past the desktop are refused, and the pixels of
    // the last good copy must be gone as well.
    for (const CRect area : {CRect{5, 5, 5, 50}, DesktopRect().Moved(1, 0)}) {
        EXPECT_FALSE(bitmap.CopyFromScreen(area));
        EXPECT_EQ(bitmap.Pixels(), nullptr);
    }
}

TEST(ScreenBitmap, IsAlikeOnOtherDepthsAndWithoutSharedMemory)
{
    for (const std::string screen : {"640x480x16", "640x480x30", "640x480x24 -extension MIT-SHM"}) {
        // With -displayfd the server picks a free display number itself and writes it, with a line
        // end, once it accepts clients.
        CProcess server(Split("Xvfb -displayfd 1 -nolisten unix -noreset -screen 0 " + screen, ' '));
        ASSERT_TRUE(WaitUntil([&] { return server.Output().ends_with('\n'); }));
        // Runs this very program again on the new display, limited to the one test above.
        CProcess test({"env", Format("DISPLAY=:%d", ParseInt(server.Output())),
                       std::filesystem::read_symlink("/proc/self/exe"), "--gtest_filter=*.HoldsTheAreaTopRowFirst"});
        EXPECT_EQ(test.Wait(), 0) << screen << test.Output();
        // A filter that matches nothing would also end with 0, so the output has to show that a
        // test ran.
        EXPECT_THAT(test.Output(), testing::HasSubstr("1 test."));
    }
}

TEST(Screen, FindsAndFollowsAWindow)
{
    std::optional<CColorWindow> window(kPlace);
    const ScreenWindow found = WindowFromPoint(kPlace.Center());
    EXPECT_EQ(found, ScreenWindow{window->Id()});
    EXPECT_EQ(ScreenWindowRect(found), kPlace);
    EXPECT_EQ(WindowFromPoint({900, 700}), DesktopWindow());

    // Eight pixels above the window lies the title bar, so this finds the window manager's frame,
    // which encloses the window.
    const CRect decorated = ScreenWindowRect(WindowFromPoint({kPlace.Center().x, kPlace.top - 8})).value();
    EXPECT_EQ(decorated.Intersected(kPlace), kPlace);
    EXPECT_LT(decorated.top, kPlace.top - 8);

    window->MoveTo({300, 400});
    EXPECT_EQ(ScreenWindowRect(found), CRect::At({300, 400}, kPlace.Size()));

    Xdotool(Format("windowminimize %u", window->Id()));
    // A minimized window still has a rectangle, but one to the left of the screen; only a closed
    // window has none.
    EXPECT_TRUE(WaitUntil([&] { return ScreenWindowRect(found)->right < 0; }));

    window.reset();
    EXPECT_TRUE(WaitUntil([&] { return !ScreenWindowRect(found); }));
}

TEST(ScreenMarks, LookAlikeWithACompositorAndLeaveNothingBehind)
{
    const CColorWindow window(kPlace);
    const std::vector<uint32_t> clean = Colors(kPlace);
    std::vector<uint32_t> marked;
    const auto showMarks = [](CScreenMarks& marks) {
        marks.ShowHighlight(kPlace);
        marks.ShowCrossHair({150, 150});
        marks.ShowCrossHair({200, 200});
        marks.ShowRubberBand({130, 140, 200, 200});
    };
    {
        CScreenMarks marks;
        showMarks(marks);
        // Taken without a compositor, this is the picture that the second half has to match with
        // one.
        marked = Colors(kPlace);
        EXPECT_TRUE(marked != clean);
        EXPECT_EQ(WindowFromPoint(kPlace.TopLeft()), ScreenWindow{window.Id()}) << "a mark took the mouse";
    }
    EXPECT_TRUE(Colors(kPlace) == clean);

    const std::vector<uint32_t> bareDesktop = Colors({900, 700, 901, 701});
    const CProcess compositor({"xcompmgr", "-c"} /* with shadows */);
    // A change of this single pixel of bare desktop is the sign that the compositor has begun to
    // draw.
    ASSERT_TRUE(WaitUntil([&] { return Colors({900, 700, 901, 701}) != bareDesktop; }));
    {
        CScreenMarks marks;
        showMarks(marks);
        EXPECT_TRUE(WaitUntil([&] { return Colors(kPlace) == marked; }));
    }
    EXPECT_TRUE(WaitUntil([&] { return Colors(kPlace) == clean; }));
}

TEST(DesktopWatcher, SeesInputOverAnotherProgramsWindow)
{
    CColorWindow window(kPlace);
    std::mutex lock;
    std::vector<DesktopInput> seen;
    const auto sees = [&](const std::vector<DesktopInput>& expected) {
        return WaitUntil([&] {
            const std::scoped_lock guard(lock);
            // Clears the list only on an exact match, so each call sees just what came since the
            // last, and a surplus event fails the test.
            return seen == expected && (seen.clear(), true);
        });
    };
    using enum DesktopInput;
    Xdotool("mousemove 900 700");
    {
        const CDesktopWatcher watcher([&](DesktopInput input) {
            const std::scoped_lock guard(lock);
            seen.push_back(input);
        });
        // Nothing has moved since the watcher was made: it opens with a move of its own.
        ASSERT_TRUE(sees({MouseMove}));
        {
            CScreenMarks marks;
            marks.Shield();
            Xdotool("mousemove 200 200 click 3 click 1");
            ASSERT_TRUE(sees({MouseMove, LeftButtonDown, LeftButtonUp}));
            EXPECT_EQ(PointerOnScreen(), (CPoint{200, 200}));
        }
        Xdotool("key Escape");
        ASSERT_TRUE(sees({Escape}));
        // Neither the shielded clicks nor the Escape that the watcher took have reached the
        // window.
        EXPECT_EQ(window.InputCount(), 0);

        Xdotool("click 1 key a");
        // The letter is not reported, yet it does reach the window: click and key make the two
        // inputs.
        ASSERT_TRUE(sees({LeftButtonDown, LeftButtonUp}));
        EXPECT_TRUE(WaitUntil([&] { return window.InputCount() == 2; }));
    }
    Xdotool("key Escape");
    EXPECT_TRUE(WaitUntil([&] { return window.InputCount() == 3; })) << "Escape is still grabbed";
}

} // namespace
