// The work of the recording thread, as shares of the real time that the sound lasts.
#include "Bench.h"

#include "audio/LipSyncDriver.h"
#include "audio/ZQQXVoiceMixer.h"
#include "platform/base/Folders.h"
#include "support/Samples.h"
#include "support/Sandbox.h"

#include <fstream>
#include <unistd.h>

namespace {

constexpr double kBlockSeconds = 0.1;
constexpr size_t kBlocksPerMinute = 600;

double ResidentMegabytes()
{
    // Both fields count pages; the first is read only to get at the second. 2560 resident pages of
    // 4096 bytes make 10 MB.
    double total = 0;
    double resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * getpagesize() / (1 << 20);
}

/// A call's three channels, and the reducer.
class CCallMix {
public:
    CCallMix()
    {
        m_mixer.StartMixer();
        // Step uses a block's index as its channel number, so this counts on CreateChannel handing
        // out 0, 1 and 2 in turn. The first format must stay at 48 kHz, since the reducer takes
        // that block as its input.
        for (const uint32_t code : {WAVE_FORMAT_48M16, WAVE_FORMAT_2M16, WAVE_FORMAT_48M16}) {
            m_mixer.SetChannelFormat(m_mixer.CreateChannel(), code);
            m_blocks.push_back(Tone(440, 8000, kBlockSeconds, FormatOfCode(code)->sampleRate));
        }
        m_reducer.Set(48000, 16000);
    }

    void Step()
    {
        uint32_t queued = 0;
        for (size_t channel = 0; channel < m_blocks.size(); ++channel)
            queued = m_mixer.SendBuffToChannel(channel, m_blocks[channel].data(), AsBytes(m_blocks[channel]).size());
        // Each send overwrites the count, so the mixer advances by what the last channel returned.
        m_mixer.MixerProgress(queued);
        m_reducer.Convert(m_reduced.data(), m_blocks[0].data(), m_blocks[0].size());
    }

private:
    CZQQXVoiceMixer m_mixer;
    CSampleRateReducer m_reducer;
    std::vector<Samples> m_blocks;
    Samples m_reduced = Samples(CLipSyncDriver::kReducedSamples);
};

/// Speech that never ends, through the driver and its analyser.
class CTalker {
public:
    CTalker()
    {
        m_driver.Init(nullptr, nullptr);
        m_driver.EnableLipSync(true);
    }

    // Whole blocks only: a shorter rest at the end of the speech is left out, so that Step never
    // reads past it.
    size_t BlocksInSentence() const { return m_speech.size() / kBlock; }
    // The remainder is taken before the multiplication: with 30 blocks in the sentence, the 31st
    // call starts at sample 0 again. The size is in bytes, two for each sample.
    void Step() { m_driver.FeedSyncPlug(&m_speech[m_nBlocks++ % BlocksInSentence() * kBlock], kBlock * 2, true); }

private:
    static constexpr size_t kBlock = CLipSyncDriver::kReducedSamples;

    CLipSyncDriver m_driver;
    Samples m_speech = Speech();
    size_t m_nBlocks = 0;
};

} // namespace

int main()
{
    SetProgramPath(ProgramFolderPath("VV4Skype"));
    CReport report;
    CCallMix mix;
    CTalker talker;
    const auto talk = [&](size_t blocks) {
        for (size_t block = 0; block < blocks; ++block) {
            mix.Step();
            talker.Step();
        }
    };

    // One call covers the whole sentence, so each round averages over the same speech and not over
    // whichever blocks fit into it.
    const double sentence = CpuSecondsPerCall([&] {
        for (size_t block = 0; block < talker.BlocksInSentence(); ++block)
            talker.Step();
    });
    const auto reportShare = [&](const std::string& work, double secondsPerBlock, double limit) {
        // Half a millisecond for a block of 100 ms is 0.5 % of real time.
        report.AtMost(work, 100 * secondsPerBlock / kBlockSeconds, limit, "% of real time");
    };
    reportShare("the analyser", sentence / talker.BlocksInSentence(), 5);
    reportShare("conversion, three-channel mix and reducer", CpuSecondsPerCall([&] { mix.Step(); }), 0.2);

    // The first minute lets buffers reach their lasting size before memory is read. The hour after
    // it is 36000 blocks, run without waiting for real time.
    talk(kBlocksPerMinute);
    const double before = ResidentMegabytes();
    talk(60 * kBlocksPerMinute);
    report.AtMost("growth of memory over an hour of speech", ResidentMegabytes() - before, 1, "MB");
    return report.ExitCode();
}
