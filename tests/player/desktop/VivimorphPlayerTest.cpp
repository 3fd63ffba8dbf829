/*
 * Tests the player inside a host window, and the CVVExtend player that shows previews and exports
 * scripts. CHost gathers what the player gives back: states and nudges as window messages, sound
 * and frames through the callbacks. Frames come only when asked for, so FrameAfter moves the test
 * clock, requests one and reduces it to a hash. States and nudges need a pumped message loop
 * instead. Where it matters what is really heard, a listener records the monitor of the speakers.
 */
#include "player/VivimorphPlayer.h"

#include "common/Messages.h"
#include "platform/base/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Wnd.h"
#include "player/EmotionScript.h"
#include "player/VVExtend.h"
#include "support/Sound.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

bool PumpUntil(const std::function<bool()>& condition)
{
    return PumpMessagesUntil(condition, kPatience.count());
}

bool IsLoud(const Samples& samples)
{
    // Looks at the positive side only, which is enough for sound that swings both ways. Noise up
    // to 4000 passes for silence.
    return std::ranges::any_of(samples, [](int16_t sample) { return sample > 4000; });
}

/// Stands where the avatar page does, and keeps what the player gives it.
struct CHost : CWnd, CVivimorphPlayerCallBack {
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PLAYER_SCRIPTSTATE)
            states.push_back(wParam);
        nudges += message == WM_PLAYER_NUDGE;
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
    void OnLButtonUp(CPoint) override { ++clicks; }
    void ZQVVWaveCallBack(uint32_t, _MYZQWAVESTREAM* stream) override
    {
        sound.insert(sound.end(), stream->data, stream->data + stream->byteCount);
    }
    void ZQVVFrameCallBack(_MYZQIMAGE* image) override
    {
        // Takes all rows in one piece by their stride, so that a single hash covers the picture.
        frame.assign(reinterpret_cast<char*>(image->data), image->height * image->stride);
    }

    std::vector<WPARAM> states;
    int nudges = 0;
    int clicks = 0;
    Bytes sound;
    std::string frame;
};

class VivimorphPlayerTest : public testing::Test {
protected:
    VivimorphPlayerTest()
    {
        m_host.CreatePopup(nullptr, {100, 100, 500, 400});
        m_player.Init();
        // Idle motion would make two frames of the same pose differ, and the tests compare hashes.
        m_player.ExProperty(CVivimorphPlayer::kIdleProperty, false);
        EXPECT_TRUE(m_player.SetModelName(ProgramFolderPath("vvm/Mia.vvm")));
    }

    /// A fingerprint of the frame after that long.
    size_t FrameAfter(int milliseconds)
    {
        AdvanceClock(milliseconds);
        // Starts above the limit checked below, so the test fails if the player leaves the value
        // alone. The frame is cleared for the same reason.
        uint32_t wait = 99;
        m_host.frame.clear();
        m_player.ProcessPassiveRendering(wait);
        EXPECT_LT(wait, 30u);
        EXPECT_FALSE(m_host.frame.empty());
        return std::hash<std::string>()(m_host.frame);
    }

    void Speak()
    {
        m_player.Visual(-1, 0, 6, -1, 255);
        // One open mouth that lasts 60000 ms, which is why the test lets 61000 pass before it
        // expects the face at rest.
        m_player.Visual(0, 60000, 6, kVisemeOpen, 255);
    }

    // The order matters: members are destroyed from the last to the first, so the player goes
    // before the host it points to, and the host before the application.
    CApplication m_application{"PlayerTest"};
    CHost m_host;
    CVivimorphPlayer m_player{&m_host, {0, 0, 400, 300}, &m_host};
};

TEST_F(VivimorphPlayerTest, FollowsSpeechAndPointerAndComesToRest)
{
    const size_t rest = FrameAfter(2000);
    Speak();
    // The same call to Speak has to show nothing until the property is switched on.
    EXPECT_EQ(FrameAfter(60), rest) << "lip sync is off";
    m_player.ExProperty(CVivimorphPlayer::kLipSyncProperty, true);
    Speak();
    EXPECT_NE(FrameAfter(60), rest);
    EXPECT_EQ(FrameAfter(61000), rest);

    m_player.Eyeball(64, 0, 64, 0);
    EXPECT_NE(FrameAfter(2000), rest);
    m_player.Eyeball(0, 0, 0, 0);
    m_player.Head(-32768, 32767, 32767);
    EXPECT_NE(FrameAfter(2000), rest);
    m_player.Head(0, 0, 0);
    EXPECT_EQ(FrameAfter(2000), rest);

    m_player.ExProperty(CVivimorphPlayer::kIdleProperty, true);
    EXPECT_NE(FrameAfter(2000), rest);
}

TEST_F(VivimorphPlayerTest, KeepsItsModelWhenAnotherDoesNotLoad)
{
    const CTempFolder folder;
    const size_t before = FrameAfter(2000);
    EXPECT_FALSE(m_player.SetModelName(folder.Write("bad.vvm", "xm0 and nothing else")));
    EXPECT_FALSE(m_player.ImportVVM2(ProgramFolderPath("empty.vvs"), folder.Path()));
    // Both failures must leave the model in place that was loaded before them.
    EXPECT_EQ(FrameAfter(60), before);

    EXPECT_TRUE(m_player.ImportVVM2(ProgramFolderPath("vvm/Bolt.vvm2"), folder.Path()));
    EXPECT_NE(FrameAfter(60), before);
    // The import has also unpacked the scripts that the model carries into the folder.
    EXPECT_TRUE(m_player.SetScriptName(folder.Path("Beep.vvs2"), 0));
}

TEST_F(VivimorphPlayerTest, PlaysAScriptToItsEndWithoutBeingRendered)
{
    CSourceListener speakers("speakers.monitor");
    ASSERT_TRUE(speakers.WaitForSilence());
    ASSERT_TRUE(m_player.SetScriptName(ProgramFolderPath("vvs/Surprise.vvs"), 0));
    EXPECT_EQ(m_player.GetVVSWaveFormat(), WAVE_FORMAT_2M16);

    m_player.Play(0);
    EXPECT_TRUE(m_host.sound.empty()) << "the caller has yet to set the channel's format";
    // No frame is requested here, so the script has to run to its end on the message loop alone.
    ASSERT_TRUE(PumpUntil([&] { return m_host.states.size() == 2; }));
    EXPECT_THAT(m_host.states, ElementsAre(kScriptStarted, kScriptStopped));
    EXPECT_TRUE(IsLoud(AsSamples(m_host.sound)));
    // With the sound property still off, the sound goes to the callback and not to the speakers.
    EXPECT_FALSE(IsLoud(speakers.Heard()));

    m_player.ExProperty(CVivimorphPlayer::kSoundProperty, true);
    m_player.Play(0);
    EXPECT_TRUE(PumpUntil([&] { return IsLoud(speakers.Heard()); }));
}

TEST_F(VivimorphPlayerTest, AlwaysTellsThatAScriptStopped)
{
    const size_t rest = FrameAfter(2000);
    // Nothing is playing yet, so this must not tell of a stop: the list below has no room for a
    // fifth state.
    m_player.Stop();
    ASSERT_TRUE(m_player.SetScriptName(ProgramFolderPath("vvs/Yes.vvs"), 0));
    EXPECT_EQ(m_player.GetVVSWaveFormat(), 0xFFFFFFFF);
    m_player.Play(0);
    EXPECT_NE(FrameAfter(400), rest);

    EXPECT_FALSE(m_player.SetScriptName("missing.vvs", 0));
    // Even without a script that loaded, a start and a stop are told, or a caller who waits for
    // the stop would wait for ever.
    m_player.Play(0);
    ASSERT_TRUE(PumpUntil([&] { return m_host.states.size() == 4; }));
    EXPECT_THAT(m_host.states, ElementsAre(kScriptStarted, kScriptStopped, kScriptStarted, kScriptStopped));
    EXPECT_EQ(FrameAfter(2000), rest);
}

TEST_F(VivimorphPlayerTest, NudgesItsParentOnlyAfterAFrame)
{
    const auto staysQuiet = [&] {
        const int before = m_host.nudges;
        // The pump returns true as soon as another nudge arrives, so quiet means 200 ms without
        // one.
        return !PumpMessagesUntil([&] { return m_host.nudges > before; }, 200);
    };
    EXPECT_TRUE(staysQuiet());
    FrameAfter(0);
    EXPECT_TRUE(PumpUntil([&] { return m_host.nudges > 0; }));
    // With no further frame requested, the nudges have to die out. The check is repeated, since a
    // few may still come at first.
    EXPECT_TRUE(WaitUntil(staysQuiet));
}

TEST_F(VivimorphPlayerTest, LetsClicksThroughToTheWindowBelow)
{
    EXPECT_TRUE(PumpUntil([&] {
        // Clicks anew on each check until one has arrived. The point is (200, 150) within the host
        // and thus in the middle of the player that covers it.
        return RunCommand({"xdotool", "mousemove", "300", "250", "click", "1"}) && m_host.clicks > 0;
    }));
}

struct CPreviewEvents : CVVExtendInterface {
    void OnEof() override { told.push_back("end"); }
    void OnPause() override { told.push_back("pause"); }

    std::vector<std::string> told;
};

bool IsPreviewShown()
{
    // The search fails when it finds no visible window of this class, which is the name that the
    // test gives its application.
    return RunCommand({"xdotool", "search", "--onlyvisible", "--class", "PreviewTest"}).has_value();
}

TEST(VVExtend, APreviewIsSeenAndHeardAndEnds)
{
    const CApplication application("PreviewTest");
    CSourceListener speakers("speakers.monitor");
    ASSERT_TRUE(speakers.WaitForSilence());
    CPreviewEvents events;
    CVVExtend player;
    // Nothing has been set up or loaded yet, so playing is refused.
    EXPECT_FALSE(player.Play(0, 100));
    player.Initialize(CVVExtend::kForPreview, nullptr, 1, nullptr);
    player.SetInterface(&events);
    ASSERT_TRUE(player.LoadTPS(ProgramFolderPath("vvs/Sad.vvs").c_str()));
    ASSERT_TRUE(player.LoadTJM(ProgramFolderPath("empty.vvm").c_str()));
    EXPECT_EQ(player.GetTotalTime(), 3200u);

    player.Play(0, player.GetTotalTime());
    EXPECT_TRUE(PumpUntil(IsPreviewShown));
    // The end must be told without a call to Stop, and the window must then vanish by itself.
    ASSERT_TRUE(PumpUntil([&] { return !events.told.empty(); }));
    EXPECT_TRUE(IsLoud(speakers.Heard()));
    EXPECT_TRUE(PumpUntil([] { return !IsPreviewShown(); }));

    // The stopped run is told as a pause. After that a script fails to load and Play returns
    // false, yet a last end still has to come, so that nobody waits in vain.
    player.Play(0, player.GetTotalTime());
    player.Stop();
    EXPECT_FALSE(player.LoadTPS(ProgramFolderPath("empty.vvm").c_str()));
    EXPECT_FALSE(player.Play(0, player.GetTotalTime()));
    ASSERT_TRUE(PumpUntil([&] { return events.told.size() == 3; }));
    EXPECT_THAT(events.told, ElementsAre("end", "pause", "end"));
}

TEST(VVExtend, ExportsOnlyAScriptThatLoaded)
{
    const CTempFolder folder;
    const std::string target = folder.Path("Wink.vvs");
    CVVExtend exporter;
    exporter.Initialize(CVVExtend::kForExport, nullptr, 1, nullptr);
    // The result of this load is ignored on purpose: the export itself has to refuse, and must not
    // leave a file behind.
    exporter.LoadTPS(folder.Write("bad.vvs", "xs").c_str());
    EXPECT_FALSE(exporter.ExportTPS(target.c_str(), 640, 85, 3, 22050, 4));
    EXPECT_FALSE(FileExists(target));

    exporter.LoadTPS(ProgramFolderPath("vvs/Wink.vvs").c_str());
    EXPECT_TRUE(exporter.ExportTPS(target.c_str(), 640, 85, 3, 22050, 4));
    // Loads the exported file afresh, so the length is that of the file and not of the exporter's
    // memory.
    EXPECT_EQ(CEmotionScript::Load(target).value().Length(), exporter.GetTotalTime());
}

} // namespace
