#include "audio/SkypeAudioBridge.h"

#include "components/skype/Skype.h"
#include "platform/ui/Application.h"
#include "support/SkypeClient.h"
#include "support/Sound.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

#include <numeric>
#include <sys/fsuid.h>
#include <thread>

using testing::ElementsAre;

namespace {

constexpr int kInputPort = 30000;
constexpr int kOutputPort = 30001;

class Bridge : public testing::Test, public CAudioSocketSink {
protected:
    Bridge()
    {
        window.CreateMessageWindow();
        bridge.Create(&window);
        bridge.SetOutputSink(this);
        EXPECT_TRUE(bridge.SetAudioPorts(kInputPort, kOutputPort));
    }

    void OnAudioData(const char*, int length, uint32_t) override { pieces.push_back(length); }

    static bool Pump(const std::function<bool()>& condition) { return PumpMessagesUntil(condition, kPatience.count()); }

    void Send(const Samples& samples) { bridge.SendToSkype(AsText(AsBytes(samples)).data(), AsBytes(samples).size()); }

    /// Sends until the listener is the one that hears it.
    bool Reaches(CPortListener& listener)
    {
        const size_t before = listener.Heard().size();
        return Pump([&] {
            Send({0});
            return listener.Heard().size() > before;
        });
    }

    CApplication application{"test"};
    CWnd window;
    CSkypeAudioBridge bridge;
    std::vector<int> pieces;
};

} // namespace

TEST_F(Bridge, TheNewestConnectionHearsTheMix)
{
    CPortListener first;
    ASSERT_TRUE(Reaches(first));
    EXPECT_TRUE(bridge.SetAudioPorts(kInputPort, kOutputPort));
    EXPECT_FALSE(first.HasEnded());

    CPortListener second;
    ASSERT_TRUE(Pump([&] { return first.HasEnded(); }));
    bridge.StartMixer();
    const int channel = bridge.CreateChannel();
    bridge.SetChannelFormat(channel, WAVE_FORMAT_48M16);
    bridge.MixerProgress(bridge.SendBuffToChannel(channel, Samples(4800, 5).data(), 9600));
    EXPECT_TRUE(WaitUntil([&] { return second.Heard() == Samples(1600, 5); }));

    bridge.RunDeferredSender(true);
    EXPECT_FALSE(bridge.QueueForSkype(std::string(32001, 'x').data(), 32001));
    EXPECT_TRUE(bridge.QueueForSkype("\7\0", 2));
    EXPECT_TRUE(WaitUntil([&] { return second.Heard().size() == 1601 && second.Heard().back() == 7; }));
}

TEST_F(Bridge, AnotherUserIsRefusedAndDisplacesNobody)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can act as another user";
    CPortListener own;
    ASSERT_TRUE(Reaches(own));

    constexpr uid_t kNobody = 65534;
    setfsuid(kNobody);
    // This one is closed before it is looked at, and a closed socket seems to be root's.
    EXPECT_TRUE(CPortListener().IsConnected());
    CPortListener stranger;
    setfsuid(0);

    EXPECT_TRUE(Pump([&] {
        Send({1});
        return stranger.HasEnded();
    }));
    EXPECT_THAT(stranger.Heard(), testing::IsEmpty());
    EXPECT_TRUE(Reaches(own));
    EXPECT_FALSE(own.HasEnded());
}

TEST_F(Bridge, APeerThatStopsReadingOrLeavesCostsOnlySound)
{
    auto listener = std::make_unique<CPortListener>();
    ASSERT_TRUE(Reaches(*listener));

    // Far more than the connection holds, again and again; a split sample would swap the bytes of all that follow.
    for (int round = 0; round < 4; ++round) {
        for (int block = 0; block < 200; ++block)
            Send(Samples(30011, 0x0102));
        ASSERT_TRUE(Pump([&] {
            Send({0x0304});
            return listener->Heard().back() == 0x0304;
        }));
    }
    const Samples heard = listener->Heard();
    EXPECT_LT(heard.size(), 4u * 200 * 30011);
    EXPECT_TRUE(
        std::ranges::all_of(heard, [](int sample) { return sample == 0 || sample == 0x102 || sample == 0x304; }));

    listener.reset();
    for (int block = 0; block < 10; ++block)
        Send(Samples(1600));
    CPortListener next;
    EXPECT_TRUE(Reaches(next));
}

TEST_F(Bridge, OnlyTheOutputPortIsRead)
{
    EXPECT_FALSE(CPortListener(kOutputPort).IsConnected());
    ASSERT_TRUE(bridge.CreateOutputSockets() && bridge.CreateOutputSockets());
    CPortListener input;
    input.Send(Bytes(100));
    ASSERT_TRUE(Reaches(input));

    CPortListener output(kOutputPort);
    output.Send(Bytes(50000));
    EXPECT_TRUE(Pump([&] { return std::reduce(pieces.begin(), pieces.end()) == 50000; }));
    EXPECT_THAT(pieces, testing::Each(testing::Le(20480)));

    bridge.CloseAllSockets();
    EXPECT_TRUE(WaitUntil([&] { return input.HasEnded() && output.HasEnded(); }));
    EXPECT_FALSE(CPortListener().IsConnected());
}

TEST_F(Bridge, TellsTheClientOnlyOfAPortThatIsItsOwn)
{
    const CScriptedClient client;
    CSkype skype;
    ASSERT_TRUE(skype.Create([] {}));
    skype.RequestAttach(5, true);
    const CCommandLog log;
    bridge.SetSkypeControl(&skype);
    bridge.SetCallId(12);

    bridge.CloseAllSockets();
    CAudioSocket squatter(kInputPort);
    ASSERT_TRUE(squatter.Open());
    EXPECT_FALSE(bridge.BeginRedirection());
    squatter.CloseSocket();
    EXPECT_TRUE(bridge.BeginRedirection());
    bridge.RedirectCallOutput(kOutputPort);
    bridge.EndRedirection();

    ASSERT_TRUE(log.WaitFor(R"(alter call 12 set_output soundcard="default")"));
    EXPECT_THAT(log.Commands(),
                ElementsAre(R"(alter call 12 set_input port="30000")", R"(alter call 12 set_output port="30001")",
                            R"(alter call 12 set_input soundcard="default")",
                            R"(alter call 12 set_output soundcard="default")"));
}

// Worth most under the thread sanitizer.
TEST_F(Bridge, FourThreadsShareItWhileCallsComeAndGo)
{
    bridge.StartMixer();
    std::vector<std::jthread> feeders;
    for (int channel = 0; channel < 3; ++channel)
        feeders.emplace_back([this, channel](std::stop_token stop) {
            for (const Samples block(480, 1 << channel); !stop.stop_requested(); std::this_thread::yield()) {
                const uint32_t queued = bridge.SendBuffToChannel(channel, block.data(), AsBytes(block).size());
                if (channel == 0)
                    bridge.MixerProgress(queued);
            }
        });

    for (int call = 0; call < 20; ++call) {
        ASSERT_TRUE(bridge.BeginRedirection());
        for (int channel = 0; channel < 3; ++channel) {
            bridge.SetChannelFormat(bridge.CreateChannel(), WAVE_FORMAT_48M16);
            bridge.SetChannelWeight(channel, 2);
        }
        bridge.SetOutputVoiceValue(0.5f);
        for (int takeOver = 0; takeOver < 2; ++takeOver) {
            CPortListener listener;
            ASSERT_TRUE(Pump([&] { return std::ranges::count(listener.Heard(), 7) > 0; }));
        }
        bridge.CloseAllSockets();
        for (int channel = 0; channel < 3; ++channel)
            bridge.DestroyChannel(channel);
    }
}
