// What a call hears, and what its client is told.
#include "app/ResourceIds.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/sockets/AsyncSocket.h"
#include "platform/ui/Application.h"
#include "support/ProgramTest.h"
#include "support/Sound.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr double kPitch = 440;
// The peak of the tone in 16-bit samples. With the sliders untouched, 16000 * 0.5 * 0.75 = 6000 of
// it should arrive.
constexpr double kLevel = 16000;
/// Until a slider is moved: half the volume, and half of 1.5 for the microphone.
constexpr double kStartLevel = kLevel * 0.5 * 0.75;

class CallModeTest : public CProgramTest {
protected:
    void TearDown() override
    {
        // The program's volume slider changes the source itself, and the sound server keeps that
        // level. It is reset after the program has ended, so that nothing moves it again before
        // the next test.
        CProgramTest::TearDown();
        SetRecordingLevel("100%");
    }

    static void SetRecordingLevel(const char* level)
    {
        RunCommand({"pactl", "set-source-volume", "microphone.monitor", level});
    }

    // These texts are compared with the log letter by letter, so they have to keep the exact case
    // and quoting of the program's commands.
    static std::string Redirect(int call) { return Format(R"(alter call %d set_input port="30000")", call); }
    static std::string Restore(int call, const char* side = "output")
    {
        return Format(R"(alter call %d set_%s soundcard="default")", call, side);
    }

    /// The commands that change something in the client.
    std::vector<std::string> Changes() const
    {
        std::vector<std::string> commands = m_log->Commands();
        // Queries are dropped and the order is kept. "alter" counts in either case, because the
        // sound commands are sent in lower case and the video commands in capitals.
        std::erase_if(commands, [](const std::string& command) {
            return !ToLower(command).starts_with("alter") && !command.starts_with("SET");
        });
        return commands;
    }

    // Plays from the fixture's construction, before the program starts. It is optional so that a
    // test can put another tone in its place.
    std::optional<CMicrophoneSound> m_tone{std::in_place, Tone(kPitch, kLevel, 200, 48000), 48000};
};

TEST_F(CallModeTest, TheFarEndHearsTheMicrophoneInEveryCallAndNothingBetween)
{
    StartAttached();
    CSourceListener farEnd;
    EXPECT_TRUE(farEnd.WaitForSilence());
    // Gives the client a camera of its own, which has to come back after each call.
    AskClient("SET VIDEO_IN Own camera");

    for (int round = 0; round < 3; ++round) {
        const int call = PlaceCall();
        EXPECT_TRUE(farEnd.WaitForTone(kPitch, kStartLevel, 2));
        ASSERT_TRUE(m_log->WaitFor(Format("ALTER CALL %d START_VIDEO_SEND", call)));
        EndCall(call);
        // This is the last command that the end of a call sends; once it is logged, the others are
        // too.
        ASSERT_TRUE(m_log->WaitFor(Restore(call)));
        EXPECT_TRUE(farEnd.WaitForSilence());
        EXPECT_FALSE(CPortListener().IsConnected());
    }
    std::vector<std::string> first = Changes();
    // Seven commands make up the first round. With fewer, the added empty strings would fail the
    // comparison.
    first.resize(7);
    // The camera is changed between stopping and starting the video, and given back before the
    // sound devices are.
    EXPECT_THAT(first, ElementsAre(Redirect(1), "ALTER CALL 1 STOP_VIDEO_SEND", "SET VIDEO_IN ZQVirCam",
                                   "ALTER CALL 1 START_VIDEO_SEND", "SET VIDEO_IN Own camera", Restore(1, "input"),
                                   Restore(1)));
}

TEST_F(CallModeTest, ThePortCarriesTheMixInRealTimeAtTheSlidersLevel)
{
    StartAttached();
    PlaceCall();
    ASSERT_TRUE(m_log->WaitFor("ALTER CALL 1 START_VIDEO_SEND"));
    CPortListener port;
    ASSERT_TRUE(port.WaitForTone(kPitch, kStartLevel));
    const int64_t start = TickCount();
    port.Listen(5);
    // Five seconds of sound have to take more than four; the second between leaves room for what
    // was already waiting in buffers.
    EXPECT_GT(TickCount() - start, 4000) << "faster than it was spoken";

    // One click takes a slider from the middle to its end: the microphone's 0.75 becomes 1.5, for
    // a level of 12000, and then the volume's 0.5 becomes 1, for 24000.
    m_ui.Click(IDC_MIXER_UP);
    EXPECT_TRUE(port.WaitForTone(kPitch, kLevel * 0.5 * 1.5));
    m_ui.Click(IDC_VOLUME_UP);
    EXPECT_TRUE(port.WaitForTone(kPitch, kLevel * 1.5));

    // The volume slider also is the microphone's own level, whose scale is cubic.
    m_ui.Click(IDC_VOLUME_DOWN);
    // Half the slider is 0.5 * 0.5 * 0.5 = 0.125 on the source's cubic scale and 0.5 in the mix,
    // so 16000 * 0.125 * 0.5 * 1.5 = 1500 remains.
    EXPECT_TRUE(port.WaitForTone(kPitch, kLevel * 0.125 * 0.5 * 1.5));
    SetRecordingLevel("16384");
    m_ui.Await(UiQuery(IDC_VOLUME).Where([](const UiElement& slider) { return slider.value == 16384; }));

    // Two clicks, because the first one from the top stops at the middle.
    m_ui.Click(IDC_MIXER_DOWN, Mouse::Left, 2);
    EXPECT_TRUE(port.WaitForSilence());
}

TEST_F(CallModeTest, ASecondCallTakesOverAndTheLastOneEndsCallMode)
{
    StartAttached();
    CSourceListener farEnd;
    const int first = PlaceCall();
    ASSERT_TRUE(m_log->WaitFor("ALTER CALL 1 START_VIDEO_SEND"));
    const int second = PlaceCall();
    ASSERT_TRUE(m_log->WaitFor(Redirect(second)));
    EndCall(first);
    EXPECT_TRUE(farEnd.WaitForTone(kPitch, kStartLevel, 2));
    EndCall(second);
    ASSERT_TRUE(m_log->WaitFor(Restore(second)));

    const std::vector<std::string> changes = Changes();
    // The first four commands are the start of the first call. Its sound is given back before the
    // second call's is redirected, while the camera stays until the last call ends; its name is
    // empty, as the client had none set.
    EXPECT_THAT(std::span(changes).subspan(4), ElementsAre(Restore(first, "input"), Restore(first), Redirect(second),
                                                           "SET VIDEO_IN", Restore(second, "input"), Restore(second)));
}

TEST_F(CallModeTest, TakesOverACallAtAttachmentAndGivesItBackAtTheEnd)
{
    // The second call is the one in progress, and neither sends video.
    const CScriptedClient client({"GET CALL 1 STATUS=CALL 1 STATUS ONHOLD"});
    for (int call : {1, 2}) {
        AskClient("CALL nobody");
        // With no video to switch, the camera commands must be missing from the changes below, and
        // only the sound is redirected and restored.
        AskClient(Format("ALTER CALL %d STOP_VIDEO_SEND", call));
    }
    ASSERT_TRUE(WaitUntil([] { return AskClient("GET CALL 2 STATUS").ends_with("INPROGRESS"); }));

    StartAttached();
    ASSERT_TRUE(m_log->WaitFor(Redirect(2)));
    EXPECT_TRUE(CPortListener().WaitForTone(kPitch, kStartLevel));
    EXPECT_EQ(Quit(), 0);
    ASSERT_TRUE(m_log->WaitFor(Restore(2)));
    EXPECT_THAT(Changes(), ElementsAre(Redirect(2), Restore(2, "input"), Restore(2)));
}

TEST_F(CallModeTest, AnEndBySignalInACallGivesTheClientItsOwnCamera)
{
    // Closing the terminal that started the program sends it SIGHUP twice: its shell passes its own on, and the kernel
    // sends another as the shell ends.
    const struct {
        const char* name;
        bool fromTerminal;
        void (*end)(CProcess&);
    } ends[] = {
        {"SIGTERM", false, [](CProcess& program) { program.Signal(SIGTERM); }},
        {"SIGHUP", false, [](CProcess& program) { program.Signal(SIGHUP); }},
        {"closing its terminal", true, [](CProcess& program) { program.CloseTerminal(); }},
    };
    for (const auto& [name, fromTerminal, end] : ends) {
        SCOPED_TRACE(name);
        // Has to be set before the start, which it governs.
        m_bFromTerminal = fromTerminal;
        StartAttached();
        AskClient("SET VIDEO_IN Own camera");
        ASSERT_TRUE(m_log->WaitFor(Format("ALTER CALL %d START_VIDEO_SEND", PlaceCall())));
        end(*m_program);
        // An exit code of 0 means that the program ended by itself after the signal and was not
        // killed by it.
        EXPECT_EQ(AwaitExit(), 0);
        std::vector<std::string> changes = Changes();
        std::erase_if(changes, [](const std::string& change) { return !change.starts_with("SET VIDEO_IN"); });
        EXPECT_THAT(changes, ElementsAre("SET VIDEO_IN ZQVirCam", "SET VIDEO_IN Own camera"));
    }
}

TEST_F(CallModeTest, ACallOutlivesItsMicrophone)
{
    StartAttached();
    PlaceCall();
    ASSERT_TRUE(CSourceListener().WaitForTone(kPitch, kStartLevel));

    // Without its sink the virtual microphone is the only source left, and becomes the default.
    for (const std::string& line : Split(RunCommand({"pactl", "list", "short", "modules"}).value(), '\n')) {
        // The first column of each line is the module's number, which the unloading needs.
        if (line.find("sink_name=microphone") != std::string::npos)
            RunCommand({"pactl", "unload-module", Split(line, '\t')[0]});
    }
    // With the virtual microphone as the default, a program that recorded it would hear its own
    // output; silence shows that it does not.
    EXPECT_TRUE(CSourceListener().WaitForSilence());
    EXPECT_THAT(m_program->Errors(), HasSubstr("the microphone has gone"));

    RunCommand({"pactl", "load-module", "module-null-sink", "sink_name=microphone", "channel_map=mono"});
    // Repeated until it succeeds, because the new source may not be there at once.
    ASSERT_TRUE(WaitUntil([] {
        return RunCommand({"pactl", "set-default-source", "microphone.monitor"}).has_value();
    }));
    // Twice the pitch tells the new microphone's sound from any remains of the old. It starts only
    // now, as its sink had to exist first.
    m_tone.emplace(Tone(2 * kPitch, kLevel, 60, 48000), 48000);
    // At the port: a listener to the default source would be moved along when the default changes.
    EXPECT_TRUE(CPortListener().WaitForTone(2 * kPitch, kStartLevel));
}

TEST_F(CallModeTest, AMicrophoneThatComesAfterTheStartIsHeardAndSetsTheSlider)
{
    // The loudspeakers' monitor is no microphone.
    RunCommand({"pactl", "set-default-source", "speakers.monitor"});
    // The change has to be in force before the program starts, or it could still find the
    // microphone.
    EXPECT_TRUE(WaitUntil([] { return RunCommand({"pactl", "get-default-source"}) == "speakers.monitor\n"; }));
    StartAttached();
    EXPECT_TRUE(m_log->WaitFor(Redirect(PlaceCall())));
    EXPECT_THAT(m_program->Errors(), HasSubstr("no microphone"));

    RunCommand({"pactl", "set-default-source", "microphone.monitor"});
    EXPECT_TRUE(CPortListener().WaitForTone(kPitch, kStartLevel));
    m_ui.Await(UiQuery(IDC_VOLUME).Where([](const UiElement& slider) { return slider.value == 65535; }));
}

TEST_F(CallModeTest, NoCallIsSentToAPortThatSomeoneElseHolds)
{
    const CApplication application("test");
    CAsyncSocket squatter;
    // The port that Redirect() names is taken before the program starts and held through both
    // calls.
    ASSERT_TRUE(squatter.Listen(30000, 1));
    StartAttached();
    const int first = PlaceCall();
    const int second = PlaceCall();
    EndCall(first);
    EndCall(second);
    ASSERT_TRUE(m_log->WaitFor(Restore(second)));
    EXPECT_THAT(Changes(), testing::Each(testing::Not(HasSubstr("port="))));
}

TEST_F(CallModeTest, RunsWithoutASoundServerAndSaysSoOnce)
{
    setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    StartAttached();
    // The program has its copy of the environment by now; the test's own commands need the real
    // server again.
    unsetenv("PULSE_SERVER");
    const int call = PlaceCall();
    // Moving the volume has no microphone to act on, and must not bring the message a second time.
    m_ui.Click(IDC_VOLUME_UP);
    EndCall(call);
    ASSERT_TRUE(m_log->WaitFor(Restore(call)));

    std::vector<std::string> lines = Split(m_program->Errors(), '\n');
    EXPECT_THAT(lines, testing::Contains(HasSubstr("no microphone")).Times(1));
}

} // namespace
