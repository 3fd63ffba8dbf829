/*
 * Checks recording, the microphone's level and sound output against the real sound server. A
 * recorder subclass logs each block and stop that its base class reports, and tests poll copies of
 * that log until what they wait for has happened. The mixer tests compare the level the class
 * reports with the server's own, also while the server is halted. The output test listens to what
 * the speakers are sent.
 */
#include "audio/MixerVolume.h"
#include "audio/WaveRecorder.h"
#include "platform/sound/SoundOutput.h"
#include "platform/ui/Application.h"
#include "support/Sound.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

namespace {

constexpr int kRate = 48000;

class CLoggingRecorder : public CWaveRecorder {
public:
    struct Log {
        std::vector<uint32_t> blockSizes;
        // The blocks delivered during recording, one after the other.
        Samples sound;
        /// What OnBlock was given after the recording had ended.
        Samples joined;
        std::vector<std::pair<uint32_t, StopReason>> stops;
    };

    explicit CLoggingRecorder(CWaveBuffer& buffer) { AttachBuffer(&buffer); }
    // Closed here and not left to the base class, since by then the overrides and the log they
    // write to would be gone.
    ~CLoggingRecorder() override { CloseDevice(); }

    // Gives a copy made under the lock, so a test can examine it while recording goes on.
    Log Seen() const
    {
        const std::scoped_lock lock(m_lock);
        return m_log;
    }

private:
    // Tells the two uses of the callback apart by IsRecording: blocks of a running recording are
    // appended, while the one that comes after the end replaces the joined sound. Only that last
    // one may be null, which counts as no sound.
    void OnBlock(RecordBlock* block) override
    {
        const Samples samples = block ? AsSamples({block->data, block->bytes}) : Samples();
        if (!IsRecording()) {
            m_log.joined = samples;
            return;
        }
        m_log.blockSizes.push_back(block->bytes);
        m_log.sound.insert(m_log.sound.end(), samples.begin(), samples.end());
    }

    void OnStop(uint32_t milliseconds, StopReason reason) override { m_log.stops.emplace_back(milliseconds, reason); }

    Log m_log;
};

class Recorder : public testing::Test {
protected:
    bool WaitForStops(size_t count)
    {
        return WaitUntil([&] { return recorder.Seen().stops.size() == count; });
    }

    CApplication application{"test"};
    CWaveBuffer buffer;
    // Declared after the buffer, so it is destroyed first and never outlives the buffer attached
    // to it.
    CLoggingRecorder recorder{buffer};
};

} // namespace

TEST_F(Recorder, PoolModeStreamsWithoutAGapAndCanBeToggledForEver)
{
    const CMicrophoneSound tone(Tone(440, 8000, 60, kRate), kRate);
    recorder.SetPoolMode(true);
    ASSERT_TRUE(recorder.ToggleRecording(WAVE_FORMAT_48M16));
    EXPECT_TRUE(WaitUntil([&] {
        const Samples sound = recorder.Seen().sound;
        // Judges only the newest three seconds, 144000 samples, so an uneven beginning slides out
        // of view as recording goes on.
        const auto latest = std::span(sound).last(std::min<size_t>(sound.size(), 3 * kRate));
        return latest.size() == 3 * kRate && ToneAmplitude(latest, 440, kRate) > 7900 &&
               CountToneBreaks(latest, 440, kRate) == 0;
    }));
    // 19200 bytes are 9600 samples of 16 bits, which is 200 ms at 48000 a second.
    EXPECT_THAT(recorder.Seen().blockSizes, testing::Each(19200u));

    // More often than the pools have blocks.
    for (size_t stops = 1; stops <= 12; ++stops) {
        // The result is the new state: false for stopped, true for recording. The stop is reported
        // later, so each round waits for it before starting again.
        ASSERT_FALSE(recorder.ToggleRecording(WAVE_FORMAT_48M16));
        ASSERT_TRUE(WaitForStops(stops));
        ASSERT_TRUE(recorder.ToggleRecording(WAVE_FORMAT_48M16));
    }
    // In pool mode a stop reports a length of 0, however much was streamed.
    EXPECT_THAT(recorder.Seen().stops, testing::Each(std::pair(0u, StopReason::Requested)));
}

TEST_F(Recorder, AccumulateModeJoinsItsBlocks)
{
    const CMicrophoneSound speech(Speech(), kCallRate);
    recorder.SetLimit(2000);
    ASSERT_TRUE(recorder.StartRecording(0));
    ASSERT_TRUE(WaitForStops(1));

    const CLoggingRecorder::Log log = recorder.Seen();
    EXPECT_EQ(log.stops[0], std::pair(2000u, StopReason::LimitReached));
    // Format 0 leaves the choice to the recorder, which takes 22050 Hz, mono, 16 bits.
    EXPECT_EQ(CodeOfFormat(*buffer.GetFormat()), WAVE_FORMAT_2M16);
    EXPECT_EQ(buffer.GetDurationMs(), 2000);
    EXPECT_TRUE(log.joined == AsSamples(buffer.Data()));
    // Compares as many samples as the blocks held; the joined sound may be longer.
    EXPECT_TRUE(std::equal(log.sound.begin(), log.sound.end(), log.joined.begin()));

    recorder.SetLimit(60000);
    ASSERT_TRUE(recorder.OpenDevice(0) && recorder.StartRecording(0));
    // The earlier copy of the log gives the number to pass, so at least one block of the second
    // recording is in.
    ASSERT_TRUE(WaitUntil([&] { return recorder.Seen().blockSizes.size() > log.blockSizes.size(); }));
    recorder.ResetDevice();
    EXPECT_GE(buffer.GetDurationMs(), 200);
    // Looked at without waiting: when ResetDevice returns, the stop is already logged and the
    // buffer holds what was recorded up to then.
    EXPECT_EQ(recorder.Seen().stops.back(), std::pair(uint32_t(buffer.GetDurationMs()), StopReason::Requested));
}

TEST_F(Recorder, RefusesWhatItCannotRecord)
{
    recorder.SetPoolMode(true);
    EXPECT_FALSE(recorder.StartRecording(WAVE_FORMAT_4S08));
    recorder.SetDevice(1);
    EXPECT_FALSE(recorder.StartRecording(WAVE_FORMAT_48M16));
    // Back to the device that exists, so that only the block size can cause the last refusal.
    // 96002 bytes are 48001 samples, one more than a second holds.
    recorder.SetDevice(0);
    recorder.SetBlockSize(96002);
    EXPECT_FALSE(recorder.StartRecording(WAVE_FORMAT_48M16));
}

TEST(MixerVolume, IsTheMicrophonesOwnLevel)
{
    CMixerVolume volume;
    uint32_t value = 0;
    EXPECT_FALSE(volume.GetVolume(&value));
    ASSERT_TRUE(volume.Open() && volume.FindVolumeControl());

    ASSERT_TRUE(volume.SetVolume(32768));
    EXPECT_TRUE(WaitUntil([] { return MicrophoneLevel() == 32768u; }));
    // The server can amplify beyond full, but the reported value ends at 65535: 150% would be
    // 98304.
    for (const auto& [set, shown] : {std::pair("16384", 16384u), std::pair("150%", 65535u)}) {
        RunCommand({"pactl", "set-source-volume", "microphone.monitor", set});
        EXPECT_TRUE(WaitUntil([&] { return volume.GetVolume(&value) && value == shown; })) << value;
    }
    // The two scales end differently, so the highest value, 65535, must arrive as the server's
    // 65536.
    EXPECT_TRUE(volume.SetVolume(65535));
    EXPECT_TRUE(WaitUntil([] { return MicrophoneLevel() == 65536u; })) << "full is the server's own";

    EXPECT_TRUE(volume.Close() && volume.Close());
    EXPECT_FALSE(volume.GetVolume(&value) || volume.SetVolume(1));
}

TEST(MixerVolume, IsReadWhereNoCallerWaitsAndALevelSetWins)
{
    CMixerVolume volume;
    ASSERT_TRUE(volume.Open() && volume.FindVolumeControl());
    uint32_t value = 0;
    const auto read = [&] { volume.GetVolume(&value); };
    // The slowest reading while the server answers is the measure for the calls made while it
    // hangs.
    const std::chrono::milliseconds well = LongestRound(std::chrono::milliseconds(100), read);
    bool kept = true;
    // Once false, kept stays false. It stands last in the condition so that the level is still
    // read in every round.
    const auto keep = [&] { kept = volume.GetVolume(&value) && value == 32768 && kept; };
    {
        const CStoppedProgram hung("pipewire-pulse");
        EXPECT_TRUE(WaitUntil([&] { return !volume.GetVolume(&value); })); // a reading has given up, and the next waits
        bool set = false;
        EXPECT_LT(LongestRound(std::chrono::milliseconds(1), [&] { set = volume.SetVolume(32768); }), AnswerLimit(well))
            << "it would wait two seconds for the server";
        ASSERT_TRUE(set);
        // Longer than the reading that waited as the level was set, and the first try to set it after that.
        EXPECT_LT(LongestRound(std::chrono::seconds(5), keep), AnswerLimit(well))
            << "each would wait two seconds for the server";
    }

    // Once the server answers, the level reaches it, and no reading since it was set has replaced it.
    EXPECT_TRUE(WaitUntil([&] {
        // Checked in each round, so a stale reading that replaced the new level even briefly would
        // be noticed.
        keep();
        return MicrophoneLevel() == 32768u;
    }));
    EXPECT_TRUE(kept) << value;
    // A level changed from outside must show again, so the one set earlier does not hold for ever.
    RunCommand({"pactl", "set-source-volume", "microphone.monitor", "16384"});
    EXPECT_TRUE(WaitUntil([&] { return volume.GetVolume(&value) && value == 16384; })) << value;
    RunCommand({"pactl", "set-source-volume", "microphone.monitor", "100%"});
}

TEST(SoundOutput, PlaysOnTheSpeakersUntilDiscarded)
{
    CSourceListener speakers("speakers.monitor");
    CSoundOutput output(WaveFormat::Pcm(kRate, 1, 16));
    output.Write(AsBytes(Tone(500, 6000, 40, kRate)));
    EXPECT_TRUE(speakers.WaitForTone(500, 6000));
    output.Discard();
    // Lets the sound that was already on its way run out before exact silence is demanded.
    speakers.Listen(1);
    EXPECT_THAT(speakers.Listen(0.5), testing::Each(0));
}
