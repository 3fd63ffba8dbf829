#include "audio/LipSyncDriver.h"
#include "audio/MixerVolume.h"
#include "audio/ZQQXVoiceMixer.h"
#include "platform/sound/SoundOutput.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <set>
#include <sys/resource.h>
#include <unistd.h>

namespace {

/// Takes from this process the right to start threads, and tells whether that holds. The limit binds nobody with
/// root's rights, so such a process becomes nobody.
bool ForbidThreads()
{
    constexpr uid_t kNobody = 65534;
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_NPROC, &none) != 0 || (geteuid() == 0 && setuid(kNobody) != 0))
        return false;
    pthread_t thread;
    if (pthread_create(
            &thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
        return true;
    pthread_join(thread, nullptr);
    return false;
}

} // namespace

TEST(RecordFormat, PrefersMonoAndNeedsSixteenBits)
{
    const std::pair<uint32_t, uint32_t> cases[] = {{WAVE_FORMAT_48M16, WAVE_FORMAT_48M16},
                                                   {0x4044, WAVE_FORMAT_2M16},
                                                   {WAVE_FORMAT_2S16 | WAVE_FORMAT_32M16, WAVE_FORMAT_32M16},
                                                   {WAVE_FORMAT_4S08 | WAVE_FORMAT_16M16, 0}};
    for (const auto& [mask, code] : cases) {
        WaveFormat format;
        EXPECT_EQ(ChooseRecordFormat(mask, &format), code);
        EXPECT_EQ(format, FormatOfCode(code).value_or(WaveFormat{}));
    }
}

TEST(BlockPool, HandsOutEachBlockOnceAndClean)
{
    CBlockPool pool;
    EXPECT_EQ(pool.Alloc(), nullptr);
    ASSERT_TRUE(pool.Init(9, 5));
    std::set<char*> blocks;
    while (void* block = pool.Alloc())
        blocks.insert(static_cast<char*>(std::memset(block, 1, 8)));
    ASSERT_EQ(blocks.size(), 9u);

    char* third = *std::next(blocks.begin(), 2);
    EXPECT_FALSE(pool.Free(third + 1) || pool.Free(&pool) || pool.Free(nullptr));
    EXPECT_TRUE(pool.Free(third));
    EXPECT_FALSE(pool.Free(third));
    EXPECT_EQ(pool.Alloc(), third);
    EXPECT_EQ(std::string(third, 9), std::string(8, 0) + '\1');
    EXPECT_EQ(pool.Alloc(), nullptr);
}

TEST(WithoutASoundServer, EverythingFailsQuietly)
{
    WaveFormat format;
    EXPECT_EQ(ChooseRecordFormat(0, &format), 0u);

    CMixerVolume volume;
    EXPECT_FALSE(volume.Open() || volume.FindVolumeControl() || volume.SetVolume(1));

    CSoundOutput output(WaveFormat::Pcm(16000, 1, 16));
    output.Write(Bytes(3200));
    output.Finish();
    EXPECT_FALSE(output.IsOpen());
}

TEST(WithoutThreadsDeathTest, RecordingFailsAndTheProgramGoesOn)
{
    EXPECT_EXIT(
        {
            if (!ForbidThreads())
                std::_Exit(2);
            CWaveBuffer buffer;
            CLipSyncRecorder recorder;
            recorder.AttachBuffer(&buffer);
            const bool started = recorder.ToggleRecording(WAVE_FORMAT_48M16);
            CLipSyncDriver driver;
            driver.Start(true);
            driver.Stop();
            std::_Exit(started ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(WithoutThreadsDeathTest, AMixerThatCannotPaceItselfSaysSo)
{
    EXPECT_EXIT(
        {
            if (!ForbidThreads())
                std::_Exit(2);
            CZQQXVoiceMixer mixer;
            mixer.StartPacing();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "VV4Skype: no thread could be started for \"mixer-pacer\", so its work stops\n");
}
