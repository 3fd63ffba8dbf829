/*
 * Runs a lip sync driver against the real sound server while a mixer plays the part of a call,
 * then checks what the call hears and what the player is told. The fixture is window, host and
 * player at once and hands itself to Init in both roles. Recorded sound reaches the port listener
 * through the bridge, and visuals come back through Visual. A stopped recorder posts a window
 * message that leads to RestartRecording, so a test that loses its microphone has to pump messages
 * while it waits.
 */
#include "audio/LipSyncDriver.h"

#include "audio/SkypeAudioBridge.h"
#include "common/Messages.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/registry/Registry.h"
#include "platform/sound/RecordingDevices.h"
#include "platform/ui/Application.h"
#include "support/Sound.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

namespace {

/// A microphone that is the default for as long as it is plugged in.
class CPluggedMicrophone {
public:
    // Loading prints the number of the new module and a line end. The trimmed number is kept
    // because unloading asks for it.
    explicit CPluggedMicrophone(const std::string& name)
        : m_strModule(
              Trim(RunCommand({"pactl", "load-module", "module-null-sink", "sink_name=" + name,
                               "sink_properties=device.description=" + name, "media.class=Audio/Source/Virtual"})
                       .value()))
    {
        // Tried until it succeeds, since the server may not know the new source at once.
        EXPECT_TRUE(WaitUntil([&] { return RunCommand({"pactl", "set-default-source", name}).has_value(); }));
        EXPECT_TRUE(WaitUntil([&] { return RunCommand({"pactl", "get-default-source"}) == name + "\n"; }));
    }

    ~CPluggedMicrophone() { RunCommand({"pactl", "unload-module", m_strModule}); }

private:
    std::string m_strModule;
};

/// Stands for the main window, the session and the player, in a call.
class LipSyncDriver : public testing::Test, public CWnd, public CLipSyncHost, public CLipSyncTarget {
protected:
    // The window comes before the bridge that is created on it, and the bridge has a running mixer
    // and a channel with a format before the driver is given it.
    void SetUp() override
    {
        CreateMessageWindow();
        bridge.Create(this);
        bridge.SetAudioPorts(30000, 30001);
        bridge.StartMixer();
        bridge.SetChannelFormat(bridge.CreateChannel(), WAVE_FORMAT_48M16);
        driver.Init(this, this);
    }

    void TearDown() override
    {
        // Stopped while the window still exists, because a recorder that ends reports to it.
        driver.Stop();
        DestroyWindow();
        RunCommand({"pactl", "set-default-source", "microphone.monitor"});
    }

    CSkypeAudioBridge& GetBridge() override { return bridge; }
    int GetMicChannel() const override { return 0; }
    HWND GetMainWindow() const override { return GetSafeHwnd(); }
    int ExProperty(long id, long value) override { return properties.emplace_back(id, value).first; }
    int Visual(long, long, short, short, short) override { return ++visuals; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_RECORDER_STOPPED) {
            // The time is noted before each restart, so that a test can work out how often the
            // driver tried.
            restarts.push_back(TickCount());
            driver.RestartRecording();
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    static bool Pump(const std::function<bool()>& condition) { return PumpMessagesUntil(condition, kPatience.count()); }

    // True once more than half a second of new sound has come in. It counts from the length at the
    // time of the call, so sound heard earlier proves nothing.
    static bool Flows(CListener& call)
    {
        const size_t before = call.Heard().size();
        return Pump([&] { return call.Heard().size() > before + kCallRate / 2; });
    }

    CApplication application{"test"};
    CSkypeAudioBridge bridge;
    CLipSyncDriver driver;
    std::vector<std::pair<long, long>> properties;
    // Atomic because tests poll it while the driver may be counting on another thread.
    std::atomic<int> visuals = 0;
    std::vector<int64_t> restarts;
};

} // namespace

TEST_F(LipSyncDriver, TheCallHearsTheMicrophoneWithLipSyncOnOrOff)
{
    CPortListener call;
    driver.Start(false);
    // A second start must leave the running call alone. It does not bring lip sync with it either:
    // a second of speech below still gives no visuals.
    driver.Start(true);
    ASSERT_TRUE(Flows(call));
    {
        const CMicrophoneSound tone(Tone(440, 8000, 60, 48000), 48000);
        EXPECT_TRUE(call.WaitForTone(440, 8000));
        driver.OpenRecorder(0);
        EXPECT_TRUE(call.WaitForTone(440, 8000));
    }
    const CMicrophoneSound speech(Speech(), kCallRate);
    call.Listen(1);
    EXPECT_EQ(visuals, 0);

    EXPECT_FALSE(driver.EnableLipSync(true));
    driver.OpenRecorder(0);
    EXPECT_TRUE(WaitUntil([&] { return visuals > 10; }));
    driver.Stop();
    driver.Start(true);
    EXPECT_TRUE(Flows(call));
    // Covers everything the player was told since the fixture was built, in order: property 0 set
    // to 0 twice, then to 1.
    EXPECT_THAT(properties, testing::ElementsAre(std::pair(0, 0), std::pair(0, 0), std::pair(0, 1)));
}

TEST_F(LipSyncDriver, InitStopsTheRecorderThatUsesWhatItSetsUp)
{
    const CMicrophoneSound speech(Speech(), kCallRate);
    CPortListener call;
    driver.Start(true);
    for (int i = 0; i < 5; ++i) {
        // Waiting for four visuals more than now makes sure that the recorder is busy when Init
        // interrupts it.
        const int before = visuals;
        ASSERT_TRUE(WaitUntil([&] { return visuals > before + 3; }));
        properties.clear();
        driver.Init(this, this);
        EXPECT_THAT(properties, testing::ElementsAre(std::pair(0, 0)));
        driver.Start(true);
    }
    EXPECT_TRUE(Flows(call));
}

TEST_F(LipSyncDriver, NeverCallsAPlayerThatHasGone)
{
    struct CCountingPlayer : CLipSyncTarget {
        int ExProperty(long, long) override { return ++calls; }
        int Visual(long, long, short, short, short) override { return ++calls; }
        std::atomic<int> calls = 0;
    } gone;
    const CMicrophoneSound speech(Speech(), kCallRate);
    driver.Init(&gone, this);
    driver.Start(true);
    ASSERT_TRUE(WaitUntil([&] { return gone.calls > 10; }));

    driver.DetachPlayer();
    // Read after DetachPlayer has returned, so a single late call would make the counts differ.
    // The player dies with the test body, before TearDown stops the driver.
    const int calls = gone.calls;
    CPortListener call;
    driver.Start(true);
    EXPECT_TRUE(Flows(call) && Flows(call));
    EXPECT_EQ(gone.calls, calls);
}

TEST_F(LipSyncDriver, WaitsForALostMicrophoneAndNeverTakesTheVirtualOne)
{
    const CPluggedMicrophone own(kVirtualMicrophone);
    // Plugged in after the virtual one, so it is the default when the driver starts.
    auto headset = std::make_unique<CPluggedMicrophone>("headset");
    CPortListener call;
    driver.Start(true);
    ASSERT_TRUE(Flows(call));

    // Now the virtual microphone is the default and the real one goes. The driver must record from
    // nothing at all, which shows as an empty list of source outputs.
    RunCommand({"pactl", "set-default-source", kVirtualMicrophone});
    headset.reset();
    ASSERT_TRUE(Pump([&] { return !restarts.empty(); }));
    EXPECT_TRUE(Pump([] { return RunCommand({"pactl", "list", "short", "source-outputs"}) == ""; }));

    headset = std::make_unique<CPluggedMicrophone>("headset");
    ASSERT_TRUE(Flows(call));
    // Bounds the pace of the attempts to about one a second. If the first and last are 3400 ms
    // apart, seconds is 3 and at most 5 restarts are allowed.
    const int64_t seconds = (restarts.back() - restarts.front()) / 1000;
    EXPECT_GE(seconds, 1);
    EXPECT_LE(std::ssize(restarts), seconds + 2);
}

TEST_F(LipSyncDriver, PrefersTheMicrophoneThatTheRegistryNames)
{
    const CPluggedMicrophone silent("headset");
    RunCommand({"pactl", "set-default-source", "microphone.monitor"});
    ASSERT_TRUE(WaitUntil([] { return ListRecordingDevices().size() == 2; }));
    const CMicrophoneSound tone(Tone(440, 8000, 60, 48000), 48000);
    CPortListener call;

    const auto startWith = [&](const std::string& name) {
        WriteRegistryValue(HKEY_CURRENT_USER, R"(Software\Microsoft\MultiMedia\Sound Mapper\)", "Record", name);
        driver.Stop();
        driver.Start(false);
        return Flows(call);
    };
    // The names differ in case, yet the silent headset must be chosen; Flows shows that the
    // silence is really being delivered. A name that no device has leads back to the default
    // microphone, where the tone plays.
    EXPECT_TRUE(startWith("Headset") && call.WaitForSilence());
    EXPECT_TRUE(startWith("unplugged") && call.WaitForTone(440, 8000));
}
