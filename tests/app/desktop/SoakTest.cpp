// Calls, one after another, that use everything: source switches, emotions, music and a change of language. It takes
// long, so it runs only when asked for, through tools/soak.
#include "app/ResourceIds.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/ui/MessageBox.h"
#include "support/Cameras.h"
#include "support/ColorWindow.h"
#include "support/MediaFiles.h"
#include "support/ProgramTest.h"
#include "support/Sound.h"

#include <chrono>
#include <filesystem>
#include <iostream>

namespace {

// The microphone's pitch differs from the music's 700 Hz and the video's 1000 Hz, so each sound
// can be measured while the others play over it.
constexpr double kPitch = 440;
// The two languages are both indexes into the key table of `ChangeLanguage` and the language
// argument of `Text`.
constexpr int kLanguageList = 1048, kEnglish = 2, kGerman = 4;
/// 100 ms of the call.
constexpr size_t kBlock = kCallRate / 10;

struct Usage {
    double megabytes = 0;
    int threads = 0;
    int descriptors = 0;
};

// Takes a snapshot from the process's folder in /proc. A status file that cannot be read leaves
// `threads` at 0 instead of failing, so a 0 in the printed line means no reading.
Usage UsageOf(const CProcess& process)
{
    const std::string folder = "/proc/" + std::to_string(process.Id());
    Usage usage{process.ResidentMegabytes()};
    for (const std::string& line : Split(ReadFileText(folder + "/status").value_or(""), '\n'))
        if (line.starts_with("Threads:"))
            usage.threads = ParseInt(Trim(line.substr(8)));
    std::error_code error;
    // With an error code the iterator's constructor gives the end iterator instead of throwing
    // when the folder cannot be opened, and the count stays 0.
    for (auto it = std::filesystem::directory_iterator(folder + "/fd", error); !error && it != decltype(it)(); ++it)
        ++usage.descriptors;
    return usage;
}

/// The 100 ms blocks of a stretch of the call in which the microphone's tone is missing.
int CountLostBlocks(const Samples& heard, size_t from, size_t to)
{
    int lost = 0;
    // Only whole blocks are judged: a stretch of two and a half blocks gives two checks, and the
    // tail is left out. `to` must not lie beyond the end of `heard`.
    for (size_t at = from; at + kBlock <= to; at += kBlock)
        if (ToneAmplitude(std::span(heard).subspan(at, kBlock), kPitch, kCallRate) < 1000)
            ++lost;
    return lost;
}

class SoakTest : public CProgramTest {
protected:
    void SetUp() override
    {
        CProgramTest::SetUp();
        const char* minutes = getenv("VV_SOAK_MINUTES");
        // Without the variable the run takes 15 minutes; a value of 0 or less is raised to 1.
        m_duration = std::chrono::minutes(minutes ? std::max(ParseInt(minutes), 1) : 15);
        m_strVideo = MakeMediaFile(m_folder.Path("soak.avi"), {.seconds = 600, .size = {320, 180}, .hertz = 1000});
    }

    // The list names the languages in the one now in use, so the entry for `to` is looked up in
    // `from`. The table has keys for 2 and 4 only, so `to` must be one of these. Waiting for a
    // text in the new language keeps the next step from searching a window that is still being
    // translated.
    void ChangeLanguage(int from, int to)
    {
        m_ui.Click({kMainWindow, IDC_SETTINGS});
        const char* key[] = {"", "", "ID_LANGUAGE_ENGLISH", "", "ID_LANGUAGE_GERMAN"};
        m_ui.Choose({kSettings, kLanguageList}, Text(key[to], from));
        m_ui.Click({kSettings, kSettingsOk});
        m_ui.AwaitGone(kSettings);
        m_ui.Await(Text("ID_MAIN_VOLUMETEXT", to));
    }

    /// One call that visits every source. Returns the microphone's blocks that the far end missed.
    int Round()
    {
        CSourceListener farEnd;
        const CMicrophoneSound microphone(Tone(kPitch, 16000, 180, 48000), 48000);
        const int call = PlaceCall();
        EXPECT_TRUE(farEnd.WaitForTone(kPitch, 6000, 0.5));
        // Counting starts once the tone has arrived, so the silence while the call is being set up
        // is not taken for lost blocks.
        const size_t start = farEnd.Heard().size();

        m_ui.Click(Text("ID_MAIN_AVATAR_TITLE"));
        m_ui.Click("Kiss");
        m_ui.Click(IDC_MUSIC_PLAY);
        // The microphone plays on through this, so the check measures the music's own pitch and
        // not mere loudness.
        EXPECT_TRUE(WaitUntil([&] { return ToneAmplitude(farEnd.Listen(0.3), 700, kCallRate) > 500; }));
        m_ui.Click(IDC_MUSIC_STOP);

        m_ui.Click(Text("ID_MAIN_WEBCAMERA_TITLE"));
        m_ui.AnswerMessage(IDYES);
        EXPECT_TRUE(m_reader->WaitToShow(kTestCameraQuarters));

        {
            // The inner scope takes the color window away before the media page is used; it lies
            // over the screen from its top left corner.
            const CColorWindow screen(CRect{0, 0, 1280, 1024}, CColorWindow::kBare);
            RunCommand({"xdotool", "mousemove", "1", "1"});
            PressKeys("super+c");
            EXPECT_TRUE(m_reader->WaitToShow(kColorWindowQuarters));
            PressKeys("super+s");
            m_ui.Await(kMainWindow);
        }

        m_ui.Click(Text("ID_MAIN_MEDIA_TITLE"));
        m_ui.Click(Text("ID_MEDIASHARING_TITLE"));
        m_ui.Click(FileNameOf(m_strVideo), Mouse::Left, 2);
        EXPECT_TRUE(WaitUntil([&] { return ToneAmplitude(farEnd.Listen(0.3), 1000, kCallRate) > 500; }));
        m_ui.Click(kMediaStop);

        ChangeLanguage(kEnglish, kGerman);
        ChangeLanguage(kGerman, kEnglish);
        m_ui.Click(Text("ID_MAIN_AVATAR_TITLE"));

        // The count comes before the hang-up, because the silence after it would be counted as
        // lost.
        const int lost = CountLostBlocks(farEnd.Heard(), start, farEnd.Heard().size());
        EndCall(call);
        EXPECT_TRUE(farEnd.WaitForSilence());
        return lost;
    }

    std::chrono::minutes m_duration{};
    CTempFolder m_folder;
    std::string m_strVideo;
    // Empty until the test body has started the program; `Round` needs it filled.
    std::optional<CCameraReader> m_reader;
};

} // namespace

// GoogleTest skips a test with this prefix unless disabled tests are asked for.
TEST_F(SoakTest, DISABLED_CallsStayFlat)
{
    const CTestCamera camera;
    StartAttached();
    m_reader.emplace();
    m_ui.Drop(IDC_MUSIC_CHOOSE, {MakeMusicFile(m_folder.Path("music.wav"), 3, 700)});
    m_ui.ShowTab(kMainWindow, 2);
    // The video is put in the list once, and each round finds it there by its file name.
    m_ui.Drop(kMediaList, {m_strVideo});
    m_ui.Await(FileNameOf(m_strVideo));

    // Caches and the allocator's pools fill during the first third; what grows after it is kept for good.
    const auto warmedUp = std::chrono::steady_clock::now() + m_duration / 3;
    const auto end = std::chrono::steady_clock::now() + m_duration;
    std::optional<Usage> warm;
    int lost = 0;
    // The time is looked at between rounds only, so the last round may run past the end.
    for (int round = 1; std::chrono::steady_clock::now() < end; ++round) {
        lost += Round();
        const Usage now = UsageOf(*m_program);
        std::cout << Format("round %d: %.1f MB, %d threads, %d descriptors, %d blocks lost\n", round, now.megabytes,
                            now.threads, now.descriptors, lost)
                  << std::flush;
        // The first round that finishes after the warm-up, 5 minutes in a run of 15, becomes the
        // baseline and is not compared with itself.
        if (!warm) {
            if (std::chrono::steady_clock::now() >= warmedUp)
                warm = now;
            continue;
        }
        // The limits are measured from the baseline and not from the round before, so slow growth
        // adds up: at 0.5 MB a round, the 32nd round after it still passes with 16 MB and the 33rd
        // fails.
        EXPECT_LE(now.megabytes, warm->megabytes + 16) << "round " << round;
        EXPECT_LE(now.threads, warm->threads + 2) << "round " << round;
        EXPECT_LE(now.descriptors, warm->descriptors + 4) << "round " << round;
    }
    EXPECT_TRUE(warm) << "too short for a warm-up";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(Quit(), 0);
}
