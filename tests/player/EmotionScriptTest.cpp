/*
 * Writes small chunk files and checks what CEmotionScript makes of them: poses, sound, refusals,
 * exports and scripts carried inside a model. Load wraps one record in a file and reads it back,
 * so a test spells out no more than that record. Other tests start from the scripts and models in
 * the program folder. Sound is played against the test clock, which moves on one tick period at a
 * time.
 */
#include "player/ScriptPlayback.h"

#include "content/ContentFiles.h"
#include "content/Package.h"
#include "platform/base/Clock.h"
#include "support/RecordBytes.h"
#include "support/Samples.h"
#include "support/Sandbox.h"

using enum Channel;

namespace {

Bytes WaveRecord(uint32_t rate, const Samples& samples, uint16_t channels = 1)
{
    const ByteSpan data = AsBytes(samples);
    // The fields follow a WAVE format header: PCM, channels, samples and bytes per second, bytes
    // per sample, bits per sample. Twice the rate is right for one channel of 16 bits: 44100 bytes
    // at 22050 samples.
    return RecordBytes(uint16_t{1}, channels, rate, rate * 2, uint16_t{2}, uint16_t{16}, uint16_t{18},
                       Bytes(data.begin(), data.end()));
}

class EmotionScriptTest : public testing::Test {
protected:
    std::optional<CEmotionScript> Load(std::string_view tag, const Bytes& data, uint32_t type = 0)
    {
        CChunkFile file;
        EXPECT_TRUE(file.Create(m_folder.Path("script"), "cs0") && file.WriteRecord(tag, data, type) && file.Close());
        return CEmotionScript::Load(m_folder.Path("script"));
    }

    CTempFolder m_folder;
};

TEST_F(EmotionScriptTest, EasesBetweenKeys)
{
    // Pairs of time and value, where 65536 stands for 1. Two keys may share a time, and the later
    // one then holds: the value of 5 at 300 comes out limited to 1.
    const CEmotionScript script = Load("key", RecordBytes(100, 65536, 300, -65536, 300, 5 * 65536), 15).value();
    EXPECT_EQ(script.Length(), 300u);
    // At 150 a quarter of the way from 1 to -1 has passed. Easing turns 0.25 into 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625, and 1 - 2 * 0.15625 is 0.6875. Before the first key and after the last,
    // the nearest one holds.
    for (const auto& [time, smile] : {std::pair{0, 1.0f}, {150, 0.6875f}, {200, 0}, {300, 1}, {9999, 1}})
        EXPECT_EQ(script.PoseAt(time), (CPose{{Smile, smile}})) << time;
}

TEST_F(EmotionScriptTest, RefusesDamageAndSkipsWhatItDoesNotKnow)
{
    EXPECT_FALSE(Load("key", RecordBytes(200, 0, 100, 0))) << "out of order";
    EXPECT_FALSE(Load("key", RecordBytes(200, 0, 300))) << "half a key";
    EXPECT_FALSE(Load("key", RecordBytes(-1, 0))) << "endless";
    EXPECT_FALSE(Load("wav", WaveRecord(12345, {1, 2}))) << "the mixer has no such format";
    EXPECT_FALSE(Load("wav", WaveRecord(22050, {1, 2}, 0)));
    EXPECT_FALSE(CEmotionScript::Load(ProgramFolderPath("empty.vvm")));
    // The single number would be half a key, but under an unknown channel or tag nobody looks at
    // it.
    EXPECT_TRUE(Load("key", RecordBytes(1), 99));
    EXPECT_TRUE(Load("more", RecordBytes(1)));
}

TEST_F(EmotionScriptTest, DeliversItsWholeSoundJustAheadOfThePicture)
{
    Samples tone = Tone(440, 9000, 30.25, 22050);
    const CEmotionScript script = Load("wav", WaveRecord(22050, tone)).value();
    CScriptPlayback playback(script, 0, script.Length());
    Samples heard;
    for (; !playback.IsOver(); AdvanceClock(CScriptPlayback::kTickPeriod)) {
        playback.DeliverSound([&](uint32_t time, ByteSpan block) {
            EXPECT_LE(time, playback.Position() + 200);
            std::ranges::copy(AsSamples(block), std::back_inserter(heard));
        });
    }
    // A block of 2205 samples is a tenth of a second. The tone of 30.25 seconds fills 302.5 of
    // them, so the last has to arrive filled up with silence.
    tone.resize(303 * 2205); // the mixer would keep a last block that is not full
    EXPECT_TRUE(heard == tone);
}

TEST_F(EmotionScriptTest, AnExportPlaysTheSame)
{
    const CEmotionScript source = CEmotionScript::Load(ProgramFolderPath("vvs/Laugh.vvs")).value();
    const std::string target = m_folder.Write("Laugh.vvs", "older");
    // A rate that is not supported has to be refused before the older file is touched.
    EXPECT_FALSE(source.Export(target, 640, 85, 12345));
    EXPECT_EQ(ReadFileText(target), "older");
    EXPECT_FALSE(source.Export(m_folder.Path("missing/Laugh.vvs"), 640, 85, 22050));

    ASSERT_TRUE(source.Export(target, 48, 85, 16000));
    const CEmotionScript copy = CEmotionScript::Load(target).value();
    EXPECT_EQ(copy.PoseAt(777), source.PoseAt(777));
    EXPECT_EQ(CodeOfFormat(*copy.Sound()->GetFormat()), WAVE_FORMAT_16M16);
    // Resampling from one rate to another may round the length, hence the tolerance of 1.
    EXPECT_NEAR(copy.SoundLength(), source.SoundLength(), 1);

    CChunkFile file;
    ChunkHeader header;
    COwnedImage thumbnail;
    // The thumbnail is expected in the very first record, at the width asked for above.
    ASSERT_TRUE(file.OpenRead(target) && file.NextRecord(header) && file.ReadImageRecord(header, &thumbnail));
    EXPECT_EQ(thumbnail.width, 48);
}

TEST_F(EmotionScriptTest, EveryShippedEmotionMovesAndReturnsToRest)
{
    UnpackEmotions(ProgramFolderPath("vvm/Bolt.vvm2"), m_folder.Path());
    std::vector<std::string> paths = ListFiles(m_folder.Path());
    EXPECT_EQ(paths.size(), 3u);
    std::ranges::copy(ListFiles(ProgramFolderPath("vvs")), std::back_inserter(paths));
    EXPECT_GE(paths.size(), 3u + 8);
    for (const std::string& path : paths) {
        const CEmotionScript script = CEmotionScript::Load(path).value();
        EXPECT_NE(script.PoseAt(script.Length() / 2), CPose()) << path;
        // A script that ended in any other pose would leave the face stuck in it.
        EXPECT_EQ(script.PoseAt(script.Length()), CPose()) << path;
    }
}

TEST_F(EmotionScriptTest, AModelGivesUpOnlyScriptsWithPlainNames)
{
    const Bytes script = *ReadFileBytes(ProgramFolderPath("empty.vvs"));
    const Bytes model = *ReadFileBytes(WriteContent(m_folder.Path("inner"), "xm0", {}));
    // The first name leads out of the folder, the second lacks the ending, the third has it but
    // holds a model, and the fourth is a model by name too. Only the last is both a plain name and
    // a script.
    const std::pair<std::string, Bytes> carried[] = {
        {"../out.vvs", script}, {"run.sh", script}, {"fake.vvs", model}, {"inner.vvm", model}, {"good.vvs", script}};
    CChunkFile file;
    file.Create(m_folder.Path("outer"), "xm1");
    for (const auto& [name, content] : carried)
        ASSERT_TRUE(file.WriteTextRecord("name", name) && file.WriteRecord("file", content));
    file.Close();

    CreateFolders(m_folder.Path("to"));
    UnpackEmotions(m_folder.Path("outer"), m_folder.Path("to/"));
    EXPECT_THAT(ListFiles(m_folder.Path("to")), testing::ElementsAre(m_folder.Path("to/good.vvs")));
    EXPECT_FALSE(FileExists(m_folder.Path("out.vvs")));
}

} // namespace
