// Desktop sharing as a user works it, seen by another program that reads the virtual camera.
#include "app/ResourceIds.h"
#include "platform/base/Text.h"
#include "support/Cameras.h"
#include "support/ColorWindow.h"
#include "support/ProgramTest.h"
#include "video/desktop/DesktopSubPage.h"

#include <csignal>

namespace {

// Shares parts of the screen as a user would, by hot keys, page buttons and the tray menu, and
// reads the result back from the virtual camera. The usual source is a CColorWindow with four
// known corner colours, so a few pixels tell where it lies in a frame. A test picks an area, waits
// with AwaitCapture and only then judges frames; AwaitStop marks the end, after which the camera
// is expected to show the logo. The coordinates rely on a screen of 1280 by 1024 pixels.
constexpr int kDesktopPage = 191;
constexpr CRect kWindow = {60, 300, 340, 500};
// The 280 by 200 pixels of kWindow centred in a frame of 320 by 240: (320 - 280) / 2 and (240 -
// 200) / 2 both leave a margin of 20.
constexpr CRect kWindowInFrame = {20, 20, 300, 220};
// Outside kWindow, so that a pointer parked here does not appear in its picture.
constexpr CPoint kElsewhere = {1100, 900};

// Takes 0xRRGGBB, so 0xFF5959 gives 255, 89, 89. The red part is not masked, so the top byte has
// to be zero.
Rgb ToRgb(uint32_t color)
{
    return {int(color >> 16), int(color >> 8 & 0xFF), int(color & 0xFF)};
}

/// Whether a CColorWindow fills exactly that area of the frame, with black around it.
bool ShowsWindowAt(const CameraFrame& frame, const CRect& area)
{
    // The right and bottom of a CRect lie just outside it, hence the - 1 for the last column and
    // row.
    const int left = area.left, top = area.top, right = area.right - 1, bottom = area.bottom - 1;
    // A point outside the frame counts as black, so an area that touches the frame's edge can
    // match too.
    const auto isBlack = [&](int x, int y) {
        return !CRect::At({}, frame.size).Contains({x, y}) || frame.At(x, y) == Rgb{};
    };
    // Each corner must have its colour and one neighbour just outside must be black, so a shift or
    // a change of size by a single pixel fails.
    return frame.At(left, top) == ToRgb(CColorWindow::kTopLeft) &&
           frame.At(right, top) == ToRgb(CColorWindow::kTopRight) &&
           frame.At(left, bottom) == ToRgb(CColorWindow::kBottomLeft) &&
           frame.At(right, bottom) == ToRgb(CColorWindow::kBottomRight) && isBlack(left - 1, top) &&
           isBlack(left, top - 1) && isBlack(right + 1, bottom) && isBlack(right, bottom + 1);
}

// Looks for a black tip with the white body 2 to the right and 6 below. The pixels above and left
// of the tip must not be black, which pins the tip to this very point but needs a background that
// is not black.
bool ShowsCursorAt(const CameraFrame& frame, CPoint tip)
{
    return frame.At(tip.x, tip.y) == Rgb{} && frame.At(tip.x + 2, tip.y + 6).IsNear({255, 255, 255}) &&
           frame.At(tip.x, tip.y - 1) != Rgb{} && frame.At(tip.x - 1, tip.y) != Rgb{};
}

// The logo is converted once, at the first call, and kept for the later ones, as this runs for
// frame after frame. A failed conversion makes value() throw.
bool ShowsLogo(const CameraFrame& frame)
{
    static const CameraFrame logo = [] {
        const CTempFolder folder;
        RunCommand({"convert", ProgramFolderPath("vv4slogo.bmp"), folder.Path("logo.ppm")});
        return CameraFrame::Read(folder.Path("logo.ppm")).value();
    }();
    return frame.Shows(logo.GetQuarters());
}

void MovePointer(CPoint point)
{
    RunCommand({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y)});
}

/// Waits until a pixel of the screen has, or has not, a colour.
bool ScreenShows(CPoint point, uint32_t color, bool wanted = true)
{
    CScreenBitmap bitmap;
    return WaitUntil([&] {
        // The bitmap stores blue first, so the bytes are taken in reverse. A failed copy counts as
        // not yet, even when the colour is wanted gone.
        const uint8_t* p = bitmap.CopyFromScreen(CRect::At(point, {1, 1})) ? bitmap.Pixels() : nullptr;
        return p && (Rgb{p[2], p[1], p[0]} == ToRgb(color)) == wanted;
    });
}

class DesktopSharingTest : public CProgramTest {
protected:
    void StartWithWindow(CColorWindow::Kind kind = CColorWindow::kFramed)
    {
        StartAttached();
        m_window.emplace(kWindow, kind);
    }

    void PickWindow()
    {
        MovePointer(kWindow.Center());
        // The highlight covers the window's corner, so the vanished corner colour tells that the
        // picking has noticed the window; only then does the click count. A failed ASSERT leaves
        // this helper alone, and the calling test runs on.
        ASSERT_TRUE(ScreenShows(kWindow.TopLeft(), CColorWindow::kTopLeft, false)) << "no highlight";
        ClickAt(kWindow.Center());
        AwaitCapture();
    }

    /// Leaves the pointer at the second corner, with the rubber band drawn.
    void PickFirstCorner(CPoint first, CPoint second)
    {
        MovePointer(first);
        ASSERT_TRUE(WaitUntil([&] { return CountMarks() > 0; })) << "no cross-hair";
        const int crossHair = CountMarks();
        ClickAt(first);
        // Each poll moves the pointer one pixel further, 300, 301 and so on, because a move to the
        // same place would cause no event. More marks than the cross-hair has mean that the first
        // click was taken and the band is drawn.
        ASSERT_TRUE(WaitUntil([&] { return MovePointer(second), ++second.x, CountMarks() > crossHair; }));
    }

    /// The upright lines of the cross-hair and the rubber band.
    static int CountMarks()
    {
        // Marks are found by their geometry, as windows one pixel wide: 1x1024+5+0 counts, while
        // 1x1+0+0 is a single pixel and does not.
        const std::vector<std::string> words = Split(RunCommand({"xwininfo", "-root", "-children"}).value(), ' ');
        return std::ranges::count_if(words,
                                     [](auto& word) { return word.starts_with("1x") && !word.starts_with("1x1+"); });
    }

    // A running capture shows its X button and has the main window out of the way; both have to be
    // reached before frames are judged.
    void AwaitCapture()
    {
        m_ui.Await("X");
        m_ui.AwaitGone(kMainWindow);
    }

    void AwaitStop()
    {
        m_ui.AwaitGone("X");
        // The X may go before the page has caught up, so the disabled Stop button is awaited as
        // well.
        m_ui.Await(UiQuery(kDesktopPage, IDC_CAPTURE_STOP).Where([](const UiElement& e) { return !e.enabled; }));
    }

    void OpenPage()
    {
        PressKeys("super+s");
        m_ui.Await(kDesktopPage);
    }

    void Choose(int button, const std::string& item)
    {
        m_ui.Click({kDesktopPage, button});
        m_ui.Click(item);
        // The button's tip takes over the text of the chosen item, which shows that the choice has
        // arrived.
        m_ui.Await(UiQuery(kDesktopPage, button).Where([=](const UiElement& e) { return e.tip == item; }));
    }

    /// A menu closes by itself when it opens just as the main window, being minimised, loses the focus.
    void RunTrayCommand(int command)
    {
        const auto appears = [&](const UiQuery& item) {
            return WaitUntil([&] { return m_ui.Find(item).has_value(); }, std::chrono::seconds(2));
        };
        // The whole sequence is repeated until the command is visible. The icon is clicked only
        // while no menu is open, and the Open item is looked up again because the menu may have
        // closed since it appeared.
        ASSERT_TRUE(WaitUntil([&] {
            if (!m_ui.Find(ID_TRAY_OPEN))
                ClickTrayIcon(Mouse::Right);
            if (!appears(ID_TRAY_OPEN))
                return false;
            if (const auto open = m_ui.Find(ID_TRAY_OPEN))
                ClickAt(open->rect.Moved(0, open->rect.Height()).Center()); // the sub-menu is the next item
            return appears(command);
        }));
        m_ui.Click(command);
    }

    // Optional, so that a test can create the window after the program has started and destroy it
    // during a capture.
    std::optional<CColorWindow> m_window;
};

TEST_F(DesktopSharingTest, AWindowIsFollowedUntilItCloses)
{
    StartWithWindow(CColorWindow::kBare);
    PressKeys("super+x");
    PickWindow();
    const CCameraReader reader("ZQVirCam", "BGRx");
    const auto showsWindow = [](const CameraFrame& frame) { return ShowsWindowAt(frame, kWindowInFrame); };
    // The pointer is at the window's centre, 200, 400. Less the window's corner at 60, 300 and
    // plus the margin of 20, its tip belongs at 160, 120.
    EXPECT_TRUE(reader.WaitForFrame([&](auto& frame) {
        return showsWindow(frame) && ShowsCursorAt(frame, {160, 120});
    }));

    m_window->MoveTo({700, 600});
    MovePointer({730, 640});
    // The pointer is 30, 40 inside the window, which with the margin of 20 gives 50, 60.
    EXPECT_TRUE(reader.WaitForFrame([&](auto& frame) { return showsWindow(frame) && ShowsCursorAt(frame, {50, 60}); }));
    EXPECT_TRUE(ScreenShows({697, 597}, 0xFF5959)) << "the frame did not follow";

    // Half of it below the screen.
    m_window->MoveTo({700, 924});
    MovePointer({730, 944});
    // Of the 200 rows only 1024 - 924 = 100 are on the screen, and these are centred: (240 - 100)
    // / 2 = 70. With the pointer 20 rows below the window's top, the tip is at 90.
    EXPECT_TRUE(reader.WaitForFrame([](auto& frame) { return ShowsCursorAt(frame, {50, 90}); }));

    // At -400 the window ends at -120, and 1400 lies beyond the width of 1280, so nothing of it is
    // visible. The capture must outlast this and show the window again when it returns.
    for (const CPoint offScreen : {CPoint{-400, 300}, CPoint{1400, 300}}) {
        m_window->MoveTo(offScreen);
        EXPECT_TRUE(reader.WaitForFrame(ShowsLogo)) << offScreen.x;
        m_window->MoveTo(kWindow.TopLeft());
        EXPECT_TRUE(reader.WaitForFrame(showsWindow));
    }

    m_window.reset();
    AwaitStop();
    EXPECT_TRUE(reader.WaitForFrame(ShowsLogo));
    // With the window closed there is nothing left to repeat.
    EXPECT_FALSE(m_ui.Await({kDesktopPage, IDC_CAPTURE_REPEAT}).enabled);
}

TEST_F(DesktopSharingTest, ARegionIsDrawnDraggedClosedAndRepeated)
{
    StartWithWindow();
    PressKeys("super+z");
    const int inputBefore = m_window->InputCount();
    // Drawn backwards, from the last pixel at the lower right to the upper left. Both corners
    // belong to the region, hence the - 1.
    PickFirstCorner({kWindow.right - 1, kWindow.bottom - 1}, kWindow.TopLeft());
    ClickAt(kWindow.TopLeft());
    AwaitCapture();
    EXPECT_EQ(m_window->InputCount(), inputBefore) << "the clicks of the selection reached the window";
    MovePointer(kElsewhere);
    const CCameraReader reader("ZQVirCam", "BGRx");
    const auto showsWindow = [](const CameraFrame& frame) { return ShowsWindowAt(frame, kWindowInFrame); };
    EXPECT_TRUE(reader.WaitForFrame(showsWindow));
    MovePointer(kWindow.Center());
    EXPECT_TRUE(reader.WaitForFrame([&](auto& frame) {
        return showsWindow(frame) && ShowsCursorAt(frame, {160, 120});
    }));

    // Two pixels left of the region is its frame, by which it can be dragged.
    const CPoint edge = {kWindow.left - 2, kWindow.Center().y};
    MovePointer(edge);
    RunCommand({"xdotool", "mousedown", "1"});
    int nudge = 0;
    // Moves down a pixel at a time until the X button follows, so the drag has surely taken hold
    // before the long jump to the screen's corner.
    ASSERT_TRUE(WaitUntil([&] { return MovePointer({edge.x, edge.y + ++nudge}), m_ui.Await("X").rect.top > 310; }));
    MovePointer({0, 1023});
    RunCommand({"xdotool", "mouseup", "1"});
    // Puts the window where the region should have stopped: left edge at 3, lower edge at 1021.
    // Its corners match only if the region is exactly there.
    m_window->MoveTo({3, 1021 - kWindow.Height()});
    EXPECT_TRUE(reader.WaitForFrame(showsWindow)) << "the region stops 3 pixels inside the screen";

    m_ui.Click("X");
    AwaitStop();
    EXPECT_TRUE(reader.WaitForFrame(ShowsLogo));

    MovePointer(kElsewhere);
    PressKeys("super+v");
    AwaitCapture();
    // The window has stayed at the dragged position, so this also shows that the repeat uses the
    // region's last place and not the one first drawn.
    EXPECT_TRUE(reader.WaitForFrame(showsWindow));
    PressKeys("super+s");
    AwaitStop();
}

TEST_F(DesktopSharingTest, TheFullScreenIsShrunkAndCentred)
{
    StartAttached();
    m_window.emplace(CRect{0, 0, 1280, 1024}, CColorWindow::kBare);
    MovePointer({400, 200});
    PressKeys("super+c");
    AwaitCapture();
    // The format is awaited before the camera is opened, since the areas below are given in pixels
    // of a 1024 by 768 frame.
    ASSERT_TRUE(WaitUntil([] { return OfferedFormat() == "1024x768 at 3"; })) << OfferedFormat();

    const CCameraReader reader("ZQVirCam", "BGRx");
    // 1024 rows shrink to 768, a factor of 0.75, so 1280 columns become 960. The rest is split
    // into margins of (1024 - 960) / 2 = 32, giving 32 to 992.
    const auto frame = reader.WaitForFrame([](auto& frame) { return ShowsWindowAt(frame, {32, 0, 992, 768}); });
    ASSERT_TRUE(frame);
    // The pointer at 400, 200 shrinks to 300, 150 and moves right by the margin of 32; 3, 6
    // further on is the white of the cursor.
    EXPECT_TRUE(frame->At(32 + 300 + 3, 150 + 6).IsNear({255, 255, 255})) << "no cursor";
}

TEST_F(DesktopSharingTest, EscapeLeavesAPickingWithoutATrace)
{
    StartWithWindow();
    OpenPage();
    m_ui.Click({kDesktopPage, IDC_CAPTURE_REGION});
    PickFirstCorner({100, 320}, {300, 480});
    PressKeys("Escape");
    EXPECT_TRUE(WaitUntil([] { return CountMarks() == 0; }));

    m_ui.Click({kDesktopPage, IDC_CAPTURE_WINDOW});
    MovePointer(kWindow.Center());
    ASSERT_TRUE(ScreenShows(kWindow.TopLeft(), CColorWindow::kTopLeft, false));
    PressKeys("Escape");
    ASSERT_TRUE(ScreenShows(kWindow.TopLeft(), CColorWindow::kTopLeft));

    // Mouse and keys are the other programs' again, and the window that was only pointed at is not shared.
    const int inputBefore = m_window->InputCount();
    ClickAt(kWindow.Center());
    PressKeys("Escape");
    // One for the click and one for the Escape key: both have to reach the window once no picking
    // holds them.
    EXPECT_TRUE(WaitUntil([&] { return m_window->InputCount() == inputBefore + 2; }));
    PressKeys("super+v");
    // That no capture begins cannot be awaited, so a round trip through the page lies between the
    // hot key and the search for the X.
    Choose(IDC_FRAME_RATE, "Frame Rate: Low");
    EXPECT_FALSE(m_ui.Find("X"));
    EXPECT_FALSE(m_ui.Await({kDesktopPage, IDC_CAPTURE_REPEAT}).enabled);
}

TEST_F(DesktopSharingTest, TheTrayCommandsReachThePage)
{
    StartWithWindow();
    const auto stop = [&] {
        RunTrayCommand(ID_TRAY_STOPCAPTURE);
        AwaitStop();
    };
    RunTrayCommand(ID_TRAY_CAPTUREWINDOW);
    PickWindow();
    stop();
    // The repeat needs the window capture above to have run first, as there must be something to
    // repeat.
    for (const int command : {ID_TRAY_CAPTUREREPEAT, ID_TRAY_FULLSCREENCAPTURE}) {
        RunTrayCommand(command);
        AwaitCapture();
        stop();
    }

    // Quitting in the middle of a picking is clean.
    RunTrayCommand(ID_TRAY_CAPTUREREGION);
    PickFirstCorner({100, 320}, {300, 480});
}

TEST_F(DesktopSharingTest, FormatChangesReachTheDevice)
{
    StartWithWindow();
    OpenPage();
    EXPECT_THAT(m_ui.Await({kDesktopPage, IDC_CAPTURE_STOP}).tip, testing::EndsWith("(Win+S)"));
    const auto offers = [](const std::string& format) { return WaitUntil([&] { return OfferedFormat() == format; }); };

    Choose(IDC_RESOLUTION, "Resolution: 640x480");
    EXPECT_TRUE(offers("640x480 at 10"));
    // Choosing a resolution by hand takes the automatic choice off.
    EXPECT_FALSE(m_ui.Await({kDesktopPage, IDC_AUTO}).checked);
    Choose(IDC_FRAME_RATE, "Frame Rate: High");
    EXPECT_TRUE(offers("640x480 at 15"));

    // A hot key switches the media sub-page off, which resets the device; the user's choice must outlast that.
    PressKeys("super+x");
    PickWindow();
    EXPECT_TRUE(offers("640x480 at 15"));
    // The window keeps its 280 by 200 pixels in the larger frame and only moves, by (640 - 320) /
    // 2 = 160 and (480 - 240) / 2 = 120.
    EXPECT_TRUE(CCameraReader("ZQVirCam", "BGRx").WaitForFrame([](const CameraFrame& frame) {
        return ShowsWindowAt(frame, kWindowInFrame.Moved(160, 120));
    })) << "never enlarged";

    PressKeys("super+s");
    AwaitStop();
    m_ui.Click({kDesktopPage, IDC_AUTO});
    EXPECT_TRUE(offers("320x240 at 15"));
}

TEST_F(DesktopSharingTest, FormatChangesRestartTheVideoOfACall)
{
    StartAttached();
    OpenPage();
    const int call = PlaceCall();
    const std::string stop = Format("ALTER CALL %d STOP_VIDEO_SEND", call);
    const std::string start = Format("ALTER CALL %d START_VIDEO_SEND", call);
    // Begins a new log for each change and keeps just the two video commands. The change passes
    // only with one stop followed by one start; a second pair, the wrong order or no start at all
    // gives false.
    const auto restartsAfter = [&](const std::function<void()>& change) {
        m_log.emplace();
        change();
        std::vector<std::string> commands = m_log->WaitFor(start) ? m_log->Commands() : Command{};
        std::erase_if(commands, [&](const std::string& command) { return command != stop && command != start; });
        return commands == Command{stop, start};
    };
    Choose(IDC_FRAME_RATE, "Frame Rate: High");

    EXPECT_TRUE(restartsAfter([&] { Choose(IDC_RESOLUTION, "Resolution: 800x600"); }));
    EXPECT_TRUE(WaitUntil([] { return OfferedFormat() == "800x600 at 8"; })) << "what the call has opened anew";
    EXPECT_TRUE(restartsAfter([&] {
        Choose(IDC_RESOLUTION, "Resolution: 800x600"); // no change, and no restart
        Choose(IDC_FRAME_RATE, "Frame Rate: Low");
    }));
    EXPECT_TRUE(restartsAfter([&] { m_ui.Click({kDesktopPage, IDC_AUTO}); }));
    EXPECT_TRUE(WaitUntil([] { return OfferedFormat() == "320x240 at 15"; }));
}

TEST_F(DesktopSharingTest, AnotherSourceEndsTheCaptureAndResetsTheDevice)
{
    StartAttached();
    PressKeys("super+c");
    AwaitCapture();
    ASSERT_TRUE(WaitUntil([] { return OfferedFormat() == "1024x768 at 3"; }));

    // The capture has put the main window away, so it is opened from the tray before the other
    // page can be chosen.
    RunTrayCommand(ID_TRAY_OPEN);
    m_ui.Click(Text("ID_MAIN_AVATAR_TITLE"));
    m_ui.AwaitGone("X");
    EXPECT_TRUE(WaitUntil([] { return OfferedFormat() == "320x240 at 20"; }));
}

TEST_F(DesktopSharingTest, TheLongestTranslationsFit)
{
    // The language is written before each start, and the program has to end with 0 before the next
    // round starts it again.
    for (const int language : {4, 7, 8}) {
        WriteSettings({Format("LanguageID=%d", language)});
        StartAttached();
        OpenPage();
        m_ui.Await(Text("ID_DESKTOPSHARING_CAPTUREFULLSCREEN", LanguageColumnFor(language)));
        EXPECT_THAT(m_ui.ClippedTexts(), testing::IsEmpty()) << language;
        EXPECT_EQ(Quit(), 0);
    }
}

TEST_F(DesktopSharingTest, WithoutSkypeACaptureStopsWithOneMessage)
{
    CScriptedClient client;
    StartAttached();
    // SIGKILL cannot be caught, so the client vanishes without signing off. The message about that
    // is answered first, to keep it apart from the one the capture brings.
    client.Signal(SIGKILL);
    m_ui.AnswerMessage(IDOK);

    PressKeys("super+c");
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_NOTAVAILABLE_MSG"));
    AwaitStop();
    // Checked after the stop, when a second message from the failed capture would be standing
    // open.
    EXPECT_FALSE(m_ui.Find(UiQuery::OfKind("QMessageBox")));
}

} // namespace
