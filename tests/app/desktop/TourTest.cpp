// One call that visits every source, as the far end sees and hears it: the program's roads end to end.
#include "app/ResourceIds.h"
#include "platform/base/Text.h"
#include "platform/ui/MessageBox.h"
#include "support/Cameras.h"
#include "support/ColorWindow.h"
#include "support/MediaFiles.h"
#include "support/ProgramTest.h"
#include "support/Sound.h"

namespace {

// Two pitches far enough apart to be measured separately while both sound.
constexpr double kMicrophonePitch = 440, kMediaPitch = 1000;

bool Hears(CListener& listener, double pitch)
{
    return WaitUntil([&] { return ToneAmplitude(listener.Listen(0.3), pitch, kCallRate) > 1000; });
}

// The limit is far below the 1000 that `Hears` asks for, so a tone that is only fading, say at
// 500, satisfies neither.
bool IsSilentAt(CListener& listener, double pitch)
{
    return WaitUntil([&] { return ToneAmplitude(listener.Listen(0.3), pitch, kCallRate) < 100; });
}

class TourTest : public CProgramTest {};

} // namespace

TEST_F(TourTest, OneCallVisitsEverySourceAndTheFarEndFollows)
{
    const CTestCamera camera;
    const CMicrophoneSound microphone(Tone(kMicrophonePitch, 16000, 300, 48000), 48000);
    const CTempFolder folder;
    const std::string video =
        MakeMediaFile(folder.Path("tour.avi"), {.seconds = 60, .size = {320, 180}, .hertz = int(kMediaPitch)});
    StartAttached();
    const int call = PlaceCall();
    // The sources are checked only after the program has asked the client to send video; without
    // that the rest would fail for another reason.
    ASSERT_TRUE(m_log->WaitFor(Format("ALTER CALL %d START_VIDEO_SEND", call)));
    CPortListener port;
    const CCameraReader reader;

    SCOPED_TRACE("the avatar");
    EXPECT_TRUE(Hears(port, kMicrophonePitch));
    EXPECT_TRUE(reader.WaitForFrame([](auto& frame) { return !frame.IsBlack(); }));

    SCOPED_TRACE("the web camera");
    m_ui.Click(Text("ID_MAIN_WEBCAMERA_TITLE"));
    EXPECT_EQ(m_ui.AnswerMessage(IDYES), Text("ID_MAIN_SWITCHTOCAM_MSG"));
    EXPECT_TRUE(reader.WaitToShow(kTestCameraQuarters));

    SCOPED_TRACE("the desktop");
    // Optional, so that it can be taken away halfway through the test, once the main window is
    // back.
    std::optional<CColorWindow> window(std::in_place, CRect{0, 0, 1280, 1024}, CColorWindow::kBare);
    RunCommand({"xdotool", "mousemove", "1", "1"});
    PressKeys("super+c");
    EXPECT_TRUE(reader.WaitToShow(kColorWindowQuarters));
    PressKeys("super+s");
    m_ui.Await(kMainWindow);
    window.reset();

    SCOPED_TRACE("a shared video");
    m_ui.Click(Text("ID_MAIN_MEDIA_TITLE"));
    m_ui.Click(Text("ID_MEDIASHARING_TITLE"));
    m_ui.Drop(kMediaList, {video});
    m_ui.Click(FileNameOf(video), Mouse::Left, 2);
    EXPECT_TRUE(Hears(port, kMediaPitch));
    // The file shows the same quarters as the test camera. That still proves the switch, because
    // the source before it was the color window.
    EXPECT_TRUE(reader.WaitToShow(kTestCameraQuarters));
    // The microphone must still be heard beside the video's sound.
    EXPECT_TRUE(Hears(port, kMicrophonePitch));
    m_ui.Click(kMediaStop);
    // Only the video's pitch has to go; the microphone plays on.
    EXPECT_TRUE(IsSilentAt(port, kMediaPitch));

    SCOPED_TRACE("the avatar again");
    m_ui.Click(Text("ID_MAIN_AVATAR_TITLE"));
    // A frame that is merely not black could be the last one of the video, so its quarters must be
    // gone as well.
    EXPECT_TRUE(reader.WaitForFrame([](auto& frame) { return !frame.IsBlack() && !frame.Shows(kTestCameraQuarters); }));
    EXPECT_TRUE(Hears(port, kMicrophonePitch));

    EndCall(call);
    EXPECT_TRUE(WaitUntil([&] { return port.HasEnded(); }));
    EXPECT_EQ(Quit(), 0);
}
