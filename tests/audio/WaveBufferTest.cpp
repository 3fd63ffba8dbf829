#include "audio/WaveBuffer.h"

#include "support/Process.h"
#include "support/Samples.h"

#include <gmock/gmock.h>

#include <random>

using testing::ElementsAre;

namespace {

std::unique_ptr<CWaveBuffer> Wave(uint32_t code, ByteSpan bytes)
{
    auto wave = std::make_unique<CWaveBuffer>();
    wave->SetFormatCode(code);
    wave->SetData(bytes);
    return wave;
}

Samples Converted(uint32_t from, const Samples& samples, uint32_t to)
{
    return AsSamples(Wave(from, AsBytes(samples))->ConvertTo(to)->Data());
}

/// The conversion of 16-bit mono in its slowest and plainest form.
Samples ConvertedTapByTap(Samples up, int64_t rate, int64_t targetRate)
{
    Samples result((up.size() * 2 * targetRate + rate / 2) / rate / 2);
    for (; rate < targetRate; rate *= 2) {
        Samples doubled;
        for (size_t i = 0; i < up.size(); ++i)
            doubled.insert(doubled.end(), {up[i], int16_t((up[i] + (i + 1 < up.size() ? up[i + 1] : 0)) / 2)});
        up = doubled;
    }
    for (size_t n = 0; n < result.size(); ++n) {
        const size_t q = 4 * rate * (n / 8192 * 8192) / targetRate + 4 * rate * (n % 8192) / targetRate;
        if (q / 4 + 1 < up.size())
            result[n] = (up[q / 4] + up[(q + 1) / 4] + up[(q + 2) / 4] + up[(q + 3) / 4]) >> 2;
    }
    return result;
}

struct ProgressLog : CProgressSink {
    std::vector<int> shown;
    int percent = -1;

    void SetPercent(int value) override { percent = value; }
    void Refresh() override { shown.push_back(percent); }
};

} // namespace

TEST(WaveBuffer, CodesNameFormats)
{
    const std::pair<uint32_t, WaveFormat> cases[] = {
        {0x1, {1, 1, 11025, 11025, 1, 8}},        {0x80, {1, 2, 22050, 88200, 4, 16}},
        {0x200, {1, 2, 44100, 88200, 2, 8}},      {0x4000, {1, 1, 48000, 96000, 2, 16}},
        {0x40000, {1, 1, 96000, 192000, 2, 16}},  {0x200000, {1, 2, 8000, 32000, 4, 16}},
        {0x400000, {1, 1, 16000, 32000, 2, 16}},  {0x1000000, {1, 1, 32000, 32000, 1, 8}},
        {0x8000000, {1, 2, 32000, 128000, 4, 16}}};
    CWaveBuffer wave;
    EXPECT_EQ(wave.GetFormat(), nullptr);
    EXPECT_TRUE(wave.SetFormatCode(0));
    EXPECT_EQ(*wave.GetFormat(), WaveFormat{});

    for (const auto& [code, format] : cases) {
        EXPECT_TRUE(wave.SetFormatCode(code));
        EXPECT_FALSE(wave.SetFormatCode(0x3) || wave.SetFormatCode(0x10000000));
        EXPECT_EQ(*wave.GetFormat(), format) << code;
        EXPECT_EQ(CodeOfFormat(format), code);
    }
    wave.SetSampleRate(100);
    EXPECT_EQ(*wave.GetFormat(), (WaveFormat{1, 2, 100, 400, 4, 16}));
}

TEST(WaveBuffer, SamplesOfEveryWidth)
{
    const struct {
        uint16_t channels, bits;
        Bytes stored;
        StereoSample read;
    } cases[] = {{2, 8, {0x92, 0x6D}, {0x1200, -0x1300}},
                 {1, 16, {0x34, 0x12}, {0x1234, 0x1234}},
                 {2, 32, {0, 0, 0x34, 0x12, 0, 0, 0xCC, 0xED}, {0x1234, -0x1234}},
                 {1, 24, {0, 0, 0}, {0, 0}}};
    for (const auto& c : cases) {
        const auto wave = Wave(0, Bytes(c.stored.size()));
        const WaveFormat format = WaveFormat::Pcm(8000, c.channels, c.bits);
        wave->SetFormat(&format);
        EXPECT_TRUE(wave->PutSample(0, 0x1234, -0x1234));
        EXPECT_THAT(wave->Data(), testing::ElementsAreArray(c.stored));
        EXPECT_EQ(wave->GetSample(0), c.read);

        // A size that claims more than was allocated reaches no further.
        wave->SetDataSize(1000);
        EXPECT_FALSE(wave->PutSample(1, 1, 1));
        EXPECT_EQ(wave->GetSample(1), StereoSample{});
    }
}

TEST(WaveBuffer, CopiesRanges)
{
    const auto source = Wave(WAVE_FORMAT_8S16, AsBytes(Samples{1, 2, 3, 4, 5, 6, 7}));
    CWaveBuffer copy;
    EXPECT_EQ(copy.CopyRange(source.get(), 1, 5), 2u);
    EXPECT_TRUE(copy.IsSameFormat(*source));
    EXPECT_EQ(copy.CopyRange(source.get(), 4, 5), 0u);
    EXPECT_THAT(AsSamples(copy.Data()), ElementsAre(3, 4, 5, 6));
    EXPECT_EQ(copy.CopyRange(&copy, 1, 1), 1u);
    EXPECT_THAT(AsSamples(copy.Data()), ElementsAre(5, 6));
    EXPECT_EQ(copy.CopyRange(source.get(), 3, 5), 0u);
    EXPECT_FALSE(copy.HasData());

    EXPECT_TRUE(copy.CopyFrom(source.get(), ~1u));
    EXPECT_EQ(copy.GetDurationMs(), 0.25);
    source->Free();
    EXPECT_EQ(source->GetDataSize(), 14u);
    EXPECT_FALSE(copy.CopyFrom(source.get()));
}

TEST(WaveBuffer, ConversionMatchesThePlainFormula)
{
    const uint32_t codes[] = {WAVE_FORMAT_8M16, WAVE_FORMAT_16M16, WAVE_FORMAT_2M16, WAVE_FORMAT_4M16,
                              WAVE_FORMAT_48M16};
    std::mt19937 random;
    for (const uint32_t from : codes) {
        Samples noise(FormatOfCode(from)->sampleRate * 3 / 5);
        std::ranges::generate(noise, std::ref(random));
        for (const uint32_t to : codes)
            EXPECT_TRUE(Converted(from, noise, to) ==
                        ConvertedTapByTap(noise, FormatOfCode(from)->sampleRate, FormatOfCode(to)->sampleRate))
                << from << " to " << to;
    }
}

TEST(WaveBuffer, ConvertsChannelsAndWidths)
{
    EXPECT_THAT(Converted(WAVE_FORMAT_48M16, {1, 2, 3, 4, 5, 6, 7}, WAVE_FORMAT_16M16), ElementsAre(1, 4, 0));
    EXPECT_THAT(Converted(WAVE_FORMAT_8S16, {1, 2, 3, 4, 5, 6}, WAVE_FORMAT_8M16), ElementsAre(1, 3, 0));
    EXPECT_THAT(Converted(WAVE_FORMAT_8M16, {1, 2, 3}, WAVE_FORMAT_8S16), ElementsAre(1, 1, 2, 2, 0, 0));
    EXPECT_THAT(Wave(WAVE_FORMAT_1M16, AsBytes(Samples{0x1234, -0x100, 9}))->ConvertTo(WAVE_FORMAT_1M08)->Data(),
                ElementsAre(0x92, 0x7F, 0x80));

    ProgressLog progress;
    const auto masked = Wave(WAVE_FORMAT_16M16, Bytes(8000))->ConvertTo(WAVE_FORMAT_48M16, ~0xFFu, &progress);
    EXPECT_EQ(masked->GetDataSize(), 23808u);
    EXPECT_THAT(progress.shown, ElementsAre(10, 50, 30, 50, 84, 100, 100));
}

TEST(WaveBuffer, RefusesImpossibleConversions)
{
    const auto wave = Wave(WAVE_FORMAT_8M16, Bytes(200000));
    EXPECT_EQ(wave->ConvertTo(0), nullptr);
    const WaveFormat formats[] = {{}, WaveFormat::Pcm(1, 1, 8), {1, 1, 96000, 1, 1, 8}, {1, 1, 8000, 0, 2, 16}};
    for (const WaveFormat& format : formats) {
        wave->SetFormat(&format);
        EXPECT_EQ(wave->ConvertTo(WAVE_FORMAT_96S16), nullptr);
    }
}

TEST(WaveBuffer, SavesWhatAnotherProgramReads)
{
    const CTempFolder folder;
    const std::string path = folder.Path("sound.wav");
    const auto decoded = [&] {
        const auto raw = RunCommand({"ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-"});
        return AsSamples(AsBytes(raw.value_or("")));
    };

    const auto wave = Wave(WAVE_FORMAT_32M08, Bytes{129, 130, 131});
    ASSERT_TRUE(wave->SaveWav(path.c_str()));
    EXPECT_THAT(decoded(), ElementsAre(256, 512, 768));
    EXPECT_EQ(ReadFileBytes(path)->size(), 48u);
    ASSERT_TRUE(wave->SaveWav(nullptr, WAVE_FORMAT_32S16));
    EXPECT_THAT(decoded(), ElementsAre(256, 256, 512, 512, 0, 0));

    EXPECT_FALSE(wave->SaveWav(folder.Path("missing/sound.wav").c_str()));
    EXPECT_FALSE(CWaveBuffer().SaveWav(path.c_str()));
    EXPECT_EQ(decoded().size(), 6u);
}

TEST(WaveBuffer, LivesInTheMappedStore)
{
    uint32_t handle = 0;
    ASSERT_TRUE(MappedStoreAlloc(1, handle));
    CWaveBuffer wave(WaveStorage::Mapped, handle);
    wave.SetFormatCode(WAVE_FORMAT_8M16);
    ASSERT_TRUE(wave.SetData(AsBytes(Samples{7, 8})));

    uint8_t* view = wave.Lock();
    ASSERT_NE(view, nullptr);
    view[2] = 9;
    wave.Unlock(view + 1);
    EXPECT_EQ(wave.Lock(), nullptr);
    EXPECT_FALSE(wave.HasData());
    wave.Unlock(view);
    EXPECT_TRUE(wave.HasData());
    EXPECT_EQ(wave.GetSample(1).left, 9);
}
