#include "audio/ZQQXVoiceMixer.h"

#include "platform/base/Clock.h"
#include "support/Samples.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

#include <cmath>

using testing::Each;
using testing::ElementsAre;

namespace {

constexpr int kStep = 3200;

class VoiceMixer : public testing::Test, public CZQQXAudioMixerCB {
protected:
    VoiceMixer()
    {
        mixer.SetCallBack(this);
        mixer.StartMixer();
    }

    void OnMixerData(const char* data, int length) override
    {
        mixed = AsSamples(AsBytes(std::string_view(data, length)));
        ++steps;
    }

    int AddChannel(uint32_t code = WAVE_FORMAT_48M16)
    {
        const int channel = mixer.CreateChannel();
        mixer.SetChannelFormat(channel, code);
        return channel;
    }

    /// Queues that many bytes of the mix, all of one value, on a channel of 48 kHz.
    uint32_t Feed(int channel, int16_t value, int bytes = kStep)
    {
        const Samples block(bytes / 2 * 3, value);
        return mixer.SendBuffToChannel(channel, block.data(), AsBytes(block).size());
    }

    Samples Step(int bytes = kStep)
    {
        mixed.clear();
        mixer.MixerProgress(bytes);
        return mixed;
    }

    Samples mixed;
    std::atomic<int> steps = 0;
    CZQQXVoiceMixer mixer;
};

} // namespace

TEST_F(VoiceMixer, MixesAllSixChannelsAndReusesTheLowest)
{
    EXPECT_THAT(Step(), testing::IsEmpty());
    for (int channel = 0; channel < 6; ++channel) {
        EXPECT_EQ(AddChannel(), channel);
        EXPECT_EQ(Feed(channel, 1 << channel), 3200u);
    }
    EXPECT_EQ(mixer.CreateChannel(), -1);
    EXPECT_TRUE(mixer.DestroyChannel(2));
    EXPECT_FALSE(mixer.DestroyChannel(2) || mixer.DestroyChannel(6) || mixer.DestroyChannel(-1));
    EXPECT_EQ(Step(2), Samples{63 - 4});
    EXPECT_EQ(AddChannel(), 2);
    EXPECT_EQ(Step(2), Samples{63 - 4});
}

TEST_F(VoiceMixer, WeighsTruncatesAndClips)
{
    const struct {
        int16_t a, b;
        float weight, volume;
        int16_t mix;
    } cases[] = {{30000, 10000, 1, 1, 32767},  {-30000, -10000, 1, 1, -32766}, {1000, -1000, 1, 1, 0},
                 {3, 0, 0.5f, 1, 1},           {-3, 0, 0.5f, 1, -1},           {3, 3, 1, 0.5f, 2},
                 {30000, -30000, 2, 1, 30000}, {100, 0, 2.0001f, 1, 200},      {100, 0, -0.1f, 1, 200},
                 {100, 0, NAN, 1, 200},        {-1, 0, 1, 1e30f, -32766},      {1, 1, 1, NAN, 0}};
    const int first = AddChannel();
    const int second = AddChannel();
    for (const auto& c : cases) {
        mixer.SetChannelWeight(first, c.weight);
        mixer.SetOutputVoiceValue(c.volume);
        Feed(first, c.a);
        Feed(second, c.b);
        EXPECT_EQ(Step(), Samples(kStep / 2, c.mix)) << c.a << " at " << c.weight;
    }
}

TEST_F(VoiceMixer, AChannelThatIsShortIsSilentAndKeepsItsSound)
{
    const int channel = AddChannel();
    Feed(channel, 7, 1000);
    EXPECT_EQ(Step(), Samples(kStep / 2, 0));
    EXPECT_EQ(Step(1000), Samples(500, 7));

    Feed(channel, 7);
    mixer.SetChannelFormat(channel, 0x3);
    Feed(channel, 8);
    EXPECT_THAT(Step(), Each(8)) << "an unknown code empties the channel and keeps its format";
    Feed(channel, 9);
    mixer.ResetChannel(channel);
    EXPECT_THAT(Step(), Each(0));
}

TEST_F(VoiceMixer, AFullRingKeepsTheNewestAcrossItsEnd)
{
    // 153 blocks of 1000 bytes fit, and 600 bytes of the one before them.
    const int channel = AddChannel();
    for (int block = 1; block <= 500; ++block)
        Feed(channel, block, 1000);
    EXPECT_EQ(Step(600), Samples(300, 347));
    for (int block = 348; block <= 500; ++block)
        ASSERT_EQ(Step(1000), Samples(500, block));
    EXPECT_THAT(Step(2), ElementsAre(0));
}

TEST_F(VoiceMixer, BlocksAndStepsBeyondTheRingAreCutToIt)
{
    const int channel = AddChannel(WAVE_FORMAT_8M16);
    Samples block(CZQQXVoiceMixer::kCapacity / 2, 1);
    std::fill(block.begin() + block.size() / 2, block.end(), 2);
    EXPECT_EQ(mixer.SendBuffToChannel(channel, block.data(), AsBytes(block).size()), 153600u);
    const Samples mix = Step(1000000);
    ASSERT_EQ(mix.size(), 76800u);
    EXPECT_EQ(mix.front(), 2);
}

TEST_F(VoiceMixer, RefusesBadBlocks)
{
    const Bytes block(CZQQXVoiceMixer::kCapacity + 1);
    const int channel = AddChannel();
    for (const int other : {-1, mixer.CreateChannel(), AddChannel(0), 5, 6})
        EXPECT_EQ(Feed(other, 1), 0u) << other;
    for (const int length : {-1, 0, static_cast<int>(block.size())})
        EXPECT_EQ(mixer.SendBuffToChannel(channel, block.data(), length), 0u) << length;
    EXPECT_EQ(mixer.SendBuffToChannel(channel, nullptr, 2), 0u);
    EXPECT_THAT(Step(-2), testing::IsEmpty());
}

TEST_F(VoiceMixer, OnlyAMixerThatPacesItselfStops)
{
    const int channel = AddChannel();
    mixer.StopMixer();
    EXPECT_EQ(Feed(channel, 1), 3200u);

    mixer.StartPacing();
    EXPECT_TRUE(WaitUntil([&] { return steps >= 3; }));
    mixer.StopMixer();
    EXPECT_EQ(mixed.size(), 1600u);
    EXPECT_EQ(Feed(channel, 1), 0u);
}

TEST_F(VoiceMixer, LatenessAddsUp)
{
    std::vector<bool> onTime;
    for (const int period : {0, 370, 0, 370, 0}) {
        AdvanceClock(period);
        onTime.push_back(mixer.CheckLateness());
    }
    EXPECT_THAT(onTime, ElementsAre(true, true, true, false, true));
}
