#include "audio/LipSyncDriver.h"

#include "audio/VisemeTable.h"
#include "support/Samples.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <numeric>
#include <random>
#include <set>

using testing::ElementsAre;

namespace {

constexpr int kRate = 16000;

/// What a face is told, frame by frame of 10 ms.
struct Mouth : CLipSyncTarget {
    std::vector<int> shapes;
    std::vector<int> strengths;
    int batches = 0;

    explicit Mouth(const Samples& sound)
    {
        CLipSyncDriver driver;
        driver.Init(this, nullptr);
        driver.EnableLipSync(true);
        constexpr size_t kBlock = CLipSyncDriver::kReducedSamples;
        for (size_t done = 0; done + kBlock <= sound.size(); done += kBlock) {
            driver.FeedSyncPlug(&sound[done], kBlock * 2, true);
            shapes.resize((done + kBlock) / kLipFrameSamples);
            strengths.resize(shapes.size());
        }
    }

    int ExProperty(long, long) override { return 0; }

    int Visual(long start, long duration, short track, short viseme, short strength) override
    {
        EXPECT_EQ(track, 6);
        if (start == -1) {
            EXPECT_EQ(std::tuple(duration, viseme, strength), std::tuple(0, -1, 255));
            return ++batches;
        }
        EXPECT_EQ(start, static_cast<long>(shapes.size() % 10 * 10)) << "a batch has no gaps";
        shapes.insert(shapes.end(), duration / 10, viseme);
        strengths.insert(strengths.end(), duration / 10, strength);
        return 0;
    }

    double Share(int viseme, int fromMs, int toMs) const
    {
        return std::count(&shapes[fromMs / 10], &shapes[toMs / 10], viseme) * 10.0 / (toMs - fromMs);
    }

    double MeanStrength() const { return std::reduce(strengths.begin(), strengths.end(), 0.0) / strengths.size(); }
};

Samples Scaled(Samples sound, double factor)
{
    for (int16_t& sample : sound)
        sample *= factor;
    return sound;
}

} // namespace

TEST(SampleRateReducer, AveragesFourTapsAcrossBlocks)
{
    CSampleRateReducer reducer;
    ASSERT_TRUE(reducer.Set(48000, 16000));
    EXPECT_EQ(reducer.Convert(nullptr, nullptr, 4800), 1600u);

    std::mt19937 random;
    for (const size_t length : {4800, 4800, 300, 4800, 14400}) {
        Samples in(length);
        std::ranges::generate(in, std::ref(random));
        Samples out(length / 3);
        ASSERT_EQ(reducer.Convert(out.data(), in.data(), length), out.size());
        for (size_t k = 0; k < out.size(); ++k)
            ASSERT_EQ(out[k], (2 * in[3 * k] + in[3 * k + 1] + in[3 * k + 2]) / 4) << k;
    }
    EXPECT_FALSE(reducer.Set(0, 16000));
    EXPECT_EQ(reducer.Convert(nullptr, nullptr, 4800), 0u);
}

TEST(VisemeTable, GoesByFirstCharacters)
{
    const CTempFolder folder;
    ASSERT_TRUE(ReadVisemeTable(folder.Write("old", "z 9\n")));
    ASSERT_TRUE(ReadVisemeTable(folder.Write("table", "AA 1\r\n\n  B\t123456\nAE 2x\nC 3\nC\n\xC3\xA4 4")));
    EXPECT_FALSE(ReadVisemeTable(folder.Path("missing")));

    std::vector<int> found;
    for (const char* symbol : {"AH", "B", "C", "\xC3", "a", "z", ""})
        found.push_back(LookupViseme(symbol));
    EXPECT_THAT(found, ElementsAre(2, 1234, 0, 4, 0, 0, 0));
}

TEST(LipSync, TheMouthFollowsSpeechAlsoAfterManyUtterances)
{
    // "And Mister John Dashwood ...", three times without a pause.
    Samples sound;
    for (int i = 0; i < 3; ++i)
        std::ranges::copy(Speech(), std::back_inserter(sound));
    const Mouth mouth(sound);
    EXPECT_EQ(std::set(mouth.shapes.begin(), mouth.shapes.end()).size(), size_t{kVisemeCount});

    for (const int start : {0, static_cast<int>(2 * Speech().size() * 1000 / kRate)}) {
        EXPECT_GT(mouth.Share(kVisemeRest, start + 50, start + 180), 0.9);
        EXPECT_GT(mouth.Share(kVisemeOpen, start + 800, start + 920), 0.5);
        EXPECT_GT(mouth.Share(kVisemeNarrow, start + 1250, start + 1340), 0.5);
        EXPECT_GT(mouth.Share(kVisemeRound, start + 1370, start + 1530), 0.5);
    }
}

TEST(LipSync, StrengthFollowsLoudness)
{
    const Mouth loud(Speech());
    const Mouth quiet(Scaled(Speech(), 0.25));
    EXPECT_GT(quiet.MeanStrength(), 60);
    EXPECT_GT(loud.MeanStrength(), quiet.MeanStrength() + 40);
    EXPECT_EQ(std::ranges::max(Mouth(Scaled(Speech(), 2)).strengths), 255);
}

TEST(LipSync, SilenceAndSteadyNoiseLeaveTheMouthAlone)
{
    EXPECT_EQ(Mouth(Samples(2 * kRate)).batches, 0);
    EXPECT_EQ(Mouth(Tone(200, 3000, 2, kRate)).batches, 0);

    std::mt19937 random;
    Samples hiss(2 * kRate);
    std::ranges::generate(hiss, [&] { return 2000 + random() % 600; });
    EXPECT_EQ(Mouth(hiss).batches, 0);
}

TEST(LipSync, TheAnalyserRefusesWhatItWasNotSetUpFor)
{
    const Samples speech = Speech();
    const auto table = std::make_unique<VisemeResult>();
    const auto lookup = [](const char*) { return 7; };
    CZQSyncRTPlug plug;
    const auto analyse = [&](int bytes, int format) {
        int result = -1;
        plug.Configure(kLipFramesPerSecond, 64000, format);
        plug.ProcessAudio(speech.data(), bytes);
        plug.GetResult(&result);
        return result;
    };

    // Without its model it still tells speech from silence.
    const int result = analyse(64000, CZQSyncRTPlug::kMonoPcm);
    plug.GetVisemes(result, table.get(), lookup);
    ASSERT_GT(table->count, 1);
    EXPECT_EQ(table->entries[table->count - 1].end, 2000u);

    EXPECT_EQ(analyse(64002, CZQSyncRTPlug::kMonoPcm), 0);
    EXPECT_EQ(analyse(-2, CZQSyncRTPlug::kMonoPcm), 0);
    EXPECT_EQ(analyse(64000, 0x20001), 0);
    EXPECT_NE(analyse(64000, CZQSyncRTPlug::kMonoPcm), result);
    plug.GetVisemes(result, table.get(), lookup);
    EXPECT_EQ(table->count, 0);
}
