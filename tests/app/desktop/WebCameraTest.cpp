/*
 * Runs the program against a test camera that can appear, vanish or freeze, and checks the picture
 * in the three places where it comes out: the page, the preview window and the virtual camera that
 * other programs read. The fixture's helpers work the page's controls and wait until a change is
 * visible before they return, so a test can go straight on to the next step. Expected pictures are
 * four colored quarters, mirrored or brightened in the same way as the controls are set.
 * `CCameraReader` sees what other programs get, while `ScreenShows` looks at the pixels on the
 * screen.
 */
#include "support/Cameras.h"
#include "support/ProgramTest.h"

#include <chrono>
#include <csignal>

namespace {

using testing::HasSubstr;

constexpr int kPage = 129;
constexpr int kPreviewWindow = 184;
const UiQuery kPicture(kPage, 1013);
const UiQuery kMirror(kPage, 1008);
const UiQuery kReset(kPage, 1016);
const UiQuery kBrightness(kPage, 1014);
const UiQuery kBlue(kPage, 1006);
const UiQuery kPreviewButton(kPage, 1031);
const UiQuery kPreviewPicture(kPreviewWindow, 1094);

/// Long enough for several rounds of the page's watch, and for a wait on PipeWire to run out.
constexpr std::chrono::seconds kWatchRounds(4);

// The quarters run top left, top right, bottom left, bottom right, so a mirror image swaps within
// each pair: the bottom right one, index 3, lands at index 2.
constexpr Quarters Mirrored(const Quarters& quarters)
{
    return {quarters[1], quarters[0], quarters[3], quarters[2]};
}

class WebCamera : public CProgramTest {
protected:
    void ChooseWebCamera() { m_ui.Click(Text("ID_MAIN_WEBCAMERA_TITLE")); }
    void ChooseAnotherSource() { m_ui.Click(Text("ID_MAIN_AVATAR_TITLE")); }

    /// One page step up.
    void ClickRightOfThumb(const UiQuery& slider)
    {
        const UiElement before = m_ui.Await(slider);
        // A click 12 pixels inside the right edge lands beyond the thumb, provided that the slider
        // is not near its end. The wait then asks for exactly 10 more, so from 50 it must reach
        // 60.
        ClickAt({before.rect.right - 12, before.rect.Center().y});
        m_ui.Await(slider.Where([&](const UiElement& now) { return now.value == before.value + 10; }));
    }

    static bool ScreenShows(const CUi& ui, const UiQuery& area, const Quarters& quarters)
    {
        return WaitUntil([&] { return ScreenFrame(ui.Await(area).rect).Shows(quarters); });
    }

    /// Once the box has changed.
    void ClickAndAwait(const UiQuery& box)
    {
        const bool checked = m_ui.Await(box).checked;
        m_ui.Click(box);
        // Returns only when the box has changed, which makes the time for one call the time the
        // window took to answer.
        m_ui.Await(box.Where([&](const UiElement& now) { return now.checked != checked; }));
    }

    static std::string Settings() { return ReadFileText(UserFolder() + "pref.ini").value_or(""); }
};

TEST_F(WebCamera, ReachesOtherProgramsUprightAndAsTheControlsSay)
{
    const CTestCamera camera;
    // No camera has this name, so the program has to take the one there is and store its name
    // instead.
    WriteSettings({"VideoDevice=Unplugged"});
    StartAttached();
    const CCameraReader reader;
    ChooseWebCamera();
    ASSERT_TRUE(reader.WaitToShow(kTestCameraQuarters));
    EXPECT_THAT(Settings(), HasSubstr("VideoDevice=Test Camera"));
    EXPECT_THAT(m_ui.ClippedTexts(), testing::IsEmpty());

    m_ui.Click(kMirror);
    Quarters expected = Mirrored(kTestCameraQuarters);
    ASSERT_TRUE(reader.WaitToShow(expected));

    ClickRightOfThumb(kBrightness);
    for (Rgb& color : expected)
        color = {color.red + 25, color.green + 25, color.blue + 25};
    ASSERT_TRUE(reader.WaitToShow(expected));
    EXPECT_TRUE(ScreenShows(m_ui, kPicture, expected));

    m_ui.Click(kReset);
    // The reset takes the brightness back but leaves the mirror on.
    ASSERT_TRUE(reader.WaitToShow(Mirrored(kTestCameraQuarters)));

    ClickRightOfThumb(kBlue);
    // The gray quarter is index 3 and is seen at index 2, since the picture is still mirrored.
    // Only its blue may rise.
    const Rgb gray = kTestCameraQuarters[3];
    EXPECT_TRUE(reader.WaitForFrame([&](const CameraFrame& frame) {
        const Rgb color = frame.GetQuarters()[2];
        return color.blue > gray.blue && color.red == gray.red && color.green == gray.green;
    }));
}

TEST_F(WebCamera, WithoutOneSaysSoAndDisablesTheControlsUntilThereIsOne)
{
    StartAttached();
    ChooseWebCamera();
    EXPECT_EQ(m_ui.AnswerMessage(1), Text("ID_WEBCAMERA_NOCAM_MSG"));
    for (const int id : {1004, 1005, 1006, 1007, 1008, 1014, 1015, 1016})
        EXPECT_FALSE(m_ui.Await({kPage, id}).enabled) << id;
    // The preview can be opened without a camera, so its button stays usable.
    EXPECT_TRUE(m_ui.Await(kPreviewButton).enabled);

    const CTestCamera camera;
    // Leaving the page and coming back makes it look for a camera again.
    ChooseAnotherSource();
    ChooseWebCamera();
    m_ui.Click(kMirror);
    EXPECT_TRUE(CCameraReader().WaitToShow(Mirrored(kTestCameraQuarters)));
}

TEST_F(WebCamera, ItsMessageKeepsTheKeyboardWhenTheWindowBelowIsClicked)
{
    StartAttached();
    ChooseWebCamera();
    const UiQuery box = UiQuery::OfKind("QMessageBox");
    m_ui.Await(box);
    const CRect window = m_ui.Await(kMainWindow).rect;
    // A point near the lower left corner of the main window, meant to lie beside the message box.
    // The key after it must still reach the box.
    ClickAt({window.left + 10, window.bottom - 10});
    m_ui.Press(box, "Return");
    m_ui.AwaitGone(box);
}

TEST_F(WebCamera, ThatVanishesInUseOpensAgainWhenItIsBack)
{
    std::optional<CTestCamera> camera(std::in_place);
    StartAttached();
    const CCameraReader reader;
    ChooseWebCamera();
    ASSERT_TRUE(reader.WaitToShow(kTestCameraQuarters));

    camera.reset();
    // The camera is gone, yet the control must work, and the setting must hold for the picture
    // once the camera is back.
    m_ui.Click(kMirror);
    m_ui.Await(kMirror.Where([](const UiElement& box) { return box.checked; }));
    EXPECT_TRUE(WaitUntil([&] { return !ScreenFrame(m_ui.Await(kPicture).rect).Shows(kTestCameraQuarters); }));

    camera.emplace();
    EXPECT_TRUE(reader.WaitToShow(Mirrored(kTestCameraQuarters)));

    // A camera process that is stopped and no longer answers must not keep the program from
    // quitting.
    camera->Process().Signal(SIGSTOP);
    EXPECT_EQ(Quit(), 0);
}

TEST_F(WebCamera, ThatIsGoneIsLookedForWithoutHoldingUpTheWindowWhilePipeWireHangs)
{
    std::optional<CTestCamera> camera(std::in_place);
    StartAttached();
    ChooseWebCamera();
    ASSERT_TRUE(ScreenShows(m_ui, kPicture, kTestCameraQuarters));
    camera.reset();
    // The program must have lost the picture before the timing starts, so that both measurements
    // fall into its search for a camera.
    ASSERT_TRUE(WaitUntil([&] { return !ScreenFrame(m_ui.Await(kPicture).rect).Shows(kTestCameraQuarters); }));

    const auto clickMirror = [&] { ClickAndAwait(kMirror); };
    // The same clicks are timed first while PipeWire answers, and the limit for the hang is worked
    // out from that, so a slow machine gets more room.
    const std::chrono::milliseconds well = LongestRound(kWatchRounds, clickMirror);
    {
        const CStoppedProgram hung("pipewire");
        EXPECT_LT(LongestRound(kWatchRounds, clickMirror), AnswerLimit(well))
            << "the slowest click took " << well.count() << " ms while PipeWire answered";
    }

    // And the search goes on once PipeWire does.
    const bool mirrored = m_ui.Await(kMirror).checked;
    camera.emplace();
    EXPECT_TRUE(ScreenShows(m_ui, kPicture, mirrored ? Mirrored(kTestCameraQuarters) : kTestCameraQuarters));
}

TEST_F(WebCamera, IsReleasedWhenAnotherSourceIsChosen)
{
    const CTestCamera camera;
    StartAttached();
    ChooseWebCamera();
    // Without first seeing the camera in use, the check for its release could pass before it was
    // ever opened.
    ASSERT_TRUE(WaitUntil([] { return CameraHasReaders("Test Camera"); }));
    ChooseAnotherSource();
    EXPECT_TRUE(WaitUntil([] { return !CameraHasReaders("Test Camera"); }));
}

TEST_F(WebCamera, TheStandInShowsItsVideoInputWhileItsCallSendsVideo)
{
    const CTestCamera camera;
    WriteSettings({"CallInAvatarMode=0"});
    StartAttached();
    ChooseWebCamera();
    m_ui.Click(kMirror);
    const int call = PlaceCall();
    AskClient("SET VIDEO_IN ZQVirCam");
    EXPECT_TRUE(ScreenShows(m_standIn, UiQuery::OfKind("QLabel"), Mirrored(kTestCameraQuarters)));
    EndCall(call);
    EXPECT_TRUE(WaitUntil([] { return !CameraHasReaders("ZQVirCam"); }));
}

TEST_F(WebCamera, ThePreviewShowsTheOutputAndEveryWayOfClosingOnlyHidesIt)
{
    const CTestCamera camera;
    WriteSettings({"PreviewWndX=10", "PreviewWndY=500"}); // not over the button that shows it again
    StartAttached();
    ChooseWebCamera();
    m_ui.Click(kMirror);
    // A click on the page's picture opens the preview too, not only the button.
    m_ui.Click(kPicture);
    EXPECT_TRUE(ScreenShows(m_ui, kPreviewPicture, Mirrored(kTestCameraQuarters)));
    // The preview gets its picture without reading the virtual camera, so it does not count as a
    // program using it.
    EXPECT_FALSE(CameraHasReaders("ZQVirCam"));

    const std::function<void()> ways[] = {[&] {
                                              m_ui.Click({kPreviewWindow, 1095});
                                          },
                                          [] { PressKeys("Escape"); }, [] { PressKeys("Return"); },
                                          [] { PressKeys("alt+F4"); }};
    for (const auto& close : ways) {
        // The click gives the preview the keyboard, so that the keys of the last three ways go to
        // it and not to the main window.
        m_ui.Click(kPreviewPicture);
        close();
        m_ui.AwaitGone(kPreviewPicture);
        m_ui.Click(kPreviewButton);
        EXPECT_TRUE(ScreenShows(m_ui, kPreviewPicture, Mirrored(kTestCameraQuarters)));
    }
}

TEST_F(WebCamera, ThePreviewComesBackWhereItWas)
{
    const CTestCamera camera;
    WriteSettings({"PreviewWndX=40", "PreviewWndY=500"});
    StartAttached();
    ASSERT_EQ(Quit(), 0); // a window that was never shown leaves the setting alone

    StartAttached();
    ChooseWebCamera();
    m_ui.Click(kPreviewButton);
    const auto near = [](CPoint corner) {
        return kPreviewPicture.Where([=](const UiElement& area) {
            return CRect::At(corner, {60, 60}).Contains(area.rect.TopLeft());
        });
    };
    m_ui.Await(near({40, 500}));
    RunCommand({"xdotool", "search", "--onlyvisible", "--name", "^" + Text("ID_PREVIEW_TITLE") + "$", "windowmove",
                "120", "400"});
    // The exact rectangle is kept, and the later runs must match it to the pixel; a shift by the
    // frame's size at each start would show.
    const CRect place = m_ui.Await(near({120, 400})).rect;
    m_ui.Click({kPreviewWindow, 1095});
    m_ui.AwaitGone(kPreviewPicture);
    ASSERT_EQ(Quit(), 0);

    // Closed before the first exit, and open at the second.
    for (int run = 0; run < 2; ++run) {
        StartAttached();
        ChooseWebCamera();
        m_ui.Click(kPreviewButton);
        m_ui.Await(kPreviewPicture.Where([&](const UiElement& area) { return area.rect == place; }));
        ASSERT_EQ(Quit(), 0);
    }
}

} // namespace
