#include "common/Messages.h"
#include "components/media/QXMusicCtrl.h"
#include "components/media/ZQVideoControl.h"
#include "platform/base/Handle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Wnd.h"
#include "support/MediaFiles.h"
#include "support/Samples.h"
#include "support/Wait.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr int kRate = kPlayedSoundFormat.sampleRate;

/// The parent window and the callback of a control.
class CAudience : public CWnd, public CZQVideoCallBack {
public:
    struct Got {
        std::vector<double> frameTimes;
        Bytes lastFrame;
        Samples sound;
    };

    CAudience() { CreateMessageWindow(); }

    Got Get()
    {
        const std::scoped_lock lock(m_mutex);
        return m_got;
    }
    Got Take()
    {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_got, {});
    }
    bool WaitForFrames(size_t count)
    {
        return WaitUntil([&] { return Get().frameTimes.size() >= count; });
    }
    /// 0 when none comes.
    UINT WaitForEnd(std::chrono::milliseconds limit = kPatience)
    {
        PumpMessagesUntil([this] { return m_nEnd != 0; }, limit.count());
        return std::exchange(m_nEnd, 0);
    }
    bool StaysQuiet()
    {
        Take();
        std::this_thread::sleep_for(300ms);
        return Get().frameTimes.empty() && Get().sound.empty();
    }

private:
    void OnVideoFrame(double time, const uint8_t* pixels, long bytes) override
    {
        const std::scoped_lock lock(m_mutex);
        m_got.frameTimes.push_back(time);
        m_got.lastFrame.assign(pixels, pixels + bytes);
    }
    void OnAudioBuffer(double, const uint8_t* data, long bytes) override
    {
        const std::scoped_lock lock(m_mutex);
        std::ranges::copy(AsSamples({data, size_t(bytes)}), std::back_inserter(m_got.sound));
    }
    LRESULT DefWindowProc(UINT message, WPARAM, LPARAM) override
    {
        if (message == WM_VIDEOCTRL_END || message == WM_VIDEOCTRL_END2 || message == WM_MUSIC_END)
            m_nEnd = message;
        return 0;
    }

    std::mutex m_mutex;
    Got m_got;
    UINT m_nEnd = 0;
};

void ExpectTone(const Samples& sound, double seconds, int hertz)
{
    ASSERT_NEAR(double(sound.size()) / kRate, seconds, 0.15);
    EXPECT_NEAR(ToneAmplitude(std::span(sound).subspan(kRate / 4, kRate / 2), hertz, kRate), kMediaToneAmplitude, 600);
}

class MediaControls : public testing::Test {
protected:
    static void SetUpTestSuite() { s_application.emplace("MediaControlsTest"); }
    static void TearDownTestSuite() { s_application.reset(); }

    MediaControls()
    {
        video.ZQVC_Init();
        video.SetCallBackPointer(&audience);
        music.Startup(&audience, audience.GetSafeHwnd());
    }

    int MusicChannels()
    {
        WaveFormat format;
        music.GetMediaInfo(&format);
        return format.channels;
    }

    static inline std::optional<CApplication> s_application;
    CTempFolder folder;
    CAudience audience;
    CZQVideoControl video{&audience};
    CQXMusicCtrl music{&audience};
};

class VideoFormats : public MediaControls, public testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(, VideoFormats, testing::Values("avi", "mpg", "mpeg", "wmv"));

TEST_P(VideoFormats, PlayInRealTimeBottomUpWithTheirSound)
{
    constexpr int kStride = 968; // 322 pixels, padded
    const std::string path = folder.Path("a 100%20 #1 видео.") + GetParam();
    ASSERT_EQ(video.ZQVC_SetFilename(MakeMediaFile(path, {.seconds = 2, .size = {322, 180}})), ZQVC_OK);
    CSize size;
    int length = 0;
    video.ZQVC_DoGetVideoWH(&size.cx, &size.cy);
    video.ZQVC_DoGetVideoLength(&length);
    EXPECT_EQ(size, (CSize{322, 180}));
    EXPECT_NEAR(length, 2000, 600);

    const auto start = std::chrono::steady_clock::now();
    video.ZQVC_DoPlayVideo(0);
    EXPECT_EQ(audience.WaitForEnd(), WM_VIDEOCTRL_END);
    EXPECT_GT(std::chrono::steady_clock::now() - start, 1800ms);

    const auto got = audience.Take();
    ASSERT_NEAR(got.frameTimes.size(), 50, 2);
    EXPECT_LT(got.frameTimes.front(), 0.6); // an MPEG file's clock starts before its first frame
    EXPECT_NEAR(got.frameTimes.back() - got.frameTimes.front(), 2, 0.15);
    ASSERT_EQ(got.lastFrame.size(), kStride * 180u);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const uint8_t* pixel = &got.lastFrame[(quarter < 2 ? 135 : 45) * kStride + (quarter % 2 ? 240 : 80) * 3];
        const Rgb color{pixel[2], pixel[1], pixel[0]};
        EXPECT_TRUE(color.IsNear(kTestCameraQuarters[quarter])) << color;
    }
    ExpectTone(got.sound, 2, 1000);
}

TEST_P(VideoFormats, PauseSeekAndStop)
{
    // Noise, since an MPEG file is sought by packets, and one packet of a plain picture lasts for seconds.
    const MediaRecipe recipe = {.seconds = 90, .size = {64, 48}, .options = {"-vf", "noise=alls=40:allf=t"}};
    video.ZQVC_SetFilename(MakeMediaFile(folder.Path("long.") + GetParam(), recipe));
    const auto playFrom = [&](float seconds) {
        video.ZQVC_DoPlayVideo(seconds);
        EXPECT_TRUE(audience.WaitForFrames(10));
        video.ZQVC_DoPauseVideo();
        const auto got = audience.Get();
        EXPECT_FALSE(got.sound.empty());
        EXPECT_TRUE(audience.StaysQuiet());
        return got.frameTimes.empty() ? std::vector{-1.0} : got.frameTimes;
    };

    const double pausedAt = playFrom(0).back();
    EXPECT_NEAR(playFrom(pausedAt).front(), pausedAt + 0.04, 0.01);
    EXPECT_NEAR(playFrom(60).front(), 60, 1);
    EXPECT_NEAR(playFrom(20).front(), 20, 1);
    EXPECT_NEAR(playFrom(0).front(), 0, 0.6);
    video.ZQVC_DoStopVideo();
    EXPECT_NEAR(playFrom(40).front(), 40, 1);

    video.ZQVC_DoPlayVideo(90);
    EXPECT_NE(audience.WaitForEnd(), 0u);
}

TEST_F(MediaControls, NothingIsCalledBackAfterRelease)
{
    video.ZQVC_SetFilename(MakeMediaFile(folder.Path("silent.avi"), {.seconds = 60, .size = {64, 48}, .hertz = 0}));
    video.ZQVC_DoPlayVideo(0);
    music.LoadFile(MakeMusicFile(folder.Path("music.wav"), 60, 500));
    music.Play();
    ASSERT_TRUE(WaitUntil([&] { return !audience.Get().sound.empty() && !audience.Get().frameTimes.empty(); }));

    video.ZQVC_UnInit();
    music.OnExit();
    EXPECT_TRUE(audience.StaysQuiet());
    EXPECT_EQ(audience.WaitForEnd(100ms), 0u);
}

TEST_F(MediaControls, MusicOfAnyFormatComesAs48kMonoWithBothSides)
{
    const std::pair<const char*, Command> files[] = {
        {"a.mp3", {}},
        {"b.wma", {}},
        {"8 bits.wav", {"-c:a", "pcm_u8"}},
        {"96 kHz.wav", {"-c:a", "pcm_s24le", "-ar", "96000"}},
        {"right side only.wav", {"-af", "pan=stereo|c1=2*c0"}},
    };
    for (const auto& [name, options] : files) {
        SCOPED_TRACE(name);
        music.LoadFile(MakeMusicFile(folder.Path(name), 1, 700, options));
        EXPECT_EQ(MusicChannels(), 1);
        music.SetPosition(CQXMusicCtrl::kRewind);
        music.Play();
        EXPECT_EQ(audience.WaitForEnd(), WM_MUSIC_END);
        ExpectTone(audience.Take().sound, 1, 700);
    }
}

TEST_F(MediaControls, MusicLosesNothingInAPauseAndStartsAgainAfterAStop)
{
    music.LoadFile(MakeMusicFile(folder.Path("a.wav"), 2, 700));
    const auto playABit = [&] {
        music.Play();
        EXPECT_TRUE(WaitUntil([&] { return audience.Get().sound.size() > kRate / 4; }));
    };
    playABit();
    music.Stop();
    EXPECT_TRUE(audience.StaysQuiet());

    playABit();
    music.Pause();
    music.Play();
    EXPECT_EQ(audience.WaitForEnd(), WM_MUSIC_END);
    const Samples sound = audience.Take().sound;
    ASSERT_EQ(sound.size(), 2u * kRate);
    EXPECT_EQ(CountToneBreaks(std::span(sound).subspan(100, 2 * kRate - 200), 700, kRate), 0);
}

TEST_F(MediaControls, MusicIsHeardOnTheLoudspeakers)
{
    CProcess recorder({"parec", "-d", "speakers.monitor", "--rate=48000", "--channels=1", "--latency-msec=50"});
    music.LoadFile(MakeMusicFile(folder.Path("a.wav"), 60, 700));
    music.Play();
    EXPECT_TRUE(WaitUntil([&] {
        const Samples heard = AsSamples(AsBytes(recorder.Output()));
        return heard.size() > kRate && ToneAmplitude(std::span(heard).last(kRate / 10), 700, kRate) > 4000;
    }));
}

TEST_F(MediaControls, WhatIsNoMediaFileIsRefusedAndNothingIsFetched)
{
    const CFileDescriptor server(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t addressSize = sizeof address;
    ASSERT_EQ(bind(server.Get(), reinterpret_cast<sockaddr*>(&address), addressSize), 0);
    listen(server.Get(), 1);
    getsockname(server.Get(), reinterpret_cast<sockaddr*>(&address), &addressSize);
    mkfifo(folder.Path("pipe.avi").c_str(), 0600);

    const std::string paths[] = {
        folder.Path("missing.avi"),
        folder.Path("pipe.avi"),
        folder.Write("empty.avi", ""),
        folder.Write("text.wmv", "This is no video, and not music either.\n"),
        folder.Write("head.avi", ReadFileText(MakeMediaFile(folder.Path("whole.avi")))->substr(0, 200)),
        folder.Write("head.wav", ReadFileText(MakeMusicFile(folder.Path("whole.wav"), 1, 500))->substr(0, 78)),
        folder.Write("list.mp3",
                     "#EXTM3U\n#EXT-X-TARGETDURATION:9\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:9,\nhttp://127.0.0.1:" +
                         std::to_string(ntohs(address.sin_port)) + "/a.ts\n#EXT-X-ENDLIST\n"),
    };
    for (const std::string& path : paths) {
        EXPECT_EQ(video.ZQVC_SetFilename(path), ZQVC_NO_VIDEO) << path;
        video.ZQVC_DoPlayVideo(0);
        music.LoadFile(path);
        EXPECT_EQ(MusicChannels(), 0) << path;
        music.Play();
    }
    EXPECT_EQ(audience.WaitForEnd(100ms), 0u);
    EXPECT_FALSE(CFileDescriptor(accept(server.Get(), nullptr, nullptr)));
}

TEST_F(MediaControls, TruncatedMislabelledAndDeletedFilesEnd)
{
    for (const std::string extension : {"avi", "mpg", "wmv"}) {
        const std::string whole = *ReadFileText(MakeMediaFile(folder.Path("whole." + extension), {.seconds = 2}));
        video.ZQVC_SetFilename(folder.Write("half.avi", whole.substr(0, whole.size() / 2)));
        video.ZQVC_DoPlayVideo(0);
        EXPECT_NE(audience.WaitForEnd(), 0u) << extension;
        EXPECT_FALSE(audience.Take().frameTimes.empty()) << extension;
    }

    video.ZQVC_DoStopVideo();
    RemoveFile(folder.Path("half.avi"));
    video.ZQVC_DoPlayVideo(0);
    EXPECT_EQ(audience.WaitForEnd(), WM_VIDEOCTRL_END2);
    video.ZQVC_DoPlayVideo(0);
    EXPECT_EQ(audience.WaitForEnd(100ms), 0u) << "a looping list would spin";
}

} // namespace
