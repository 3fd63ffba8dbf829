// Whether the avatar page keeps each frame period, and what the whole program costs in a call with speech, beside a
// fixed load of ready tools over the same stretch of time.
#include "Bench.h"
#include "avatar/AvatarPage.h"
#include "components/vircam/ZQVirDev.h"
#include "controls/MyPropertySheet.h"
#include "platform/base/Clock.h"
#include "platform/base/Folders.h"
#include "platform/base/Text.h"
#include "session/SkypeSession.h"
#include "support/Cameras.h"
#include "support/SkypeClient.h"
#include "support/Sound.h"
#include "support/Wait.h"

#include <algorithm>
#include <cmath>
#include <sched.h>

namespace {

constexpr int kFramePeriods[] = {200, 100, 60, 50, 40, 30};
constexpr int kMillisecondsPerPeriod = 4000;
constexpr int kSentences = 3;
// On a machine where the program took 8.6 % of one core, and had a limit of 10 %, the ratio was 1.0.
constexpr double kCallLimit = 1.15;
constexpr double kLeastShownShare = 0.1;

/// A fixed load, calibrated to the program: it records the microphone's speech and decodes its phones, and in the same
/// 100 ms blocks records it again at 48 kHz, reduces it to 16 kHz and sends it through a loopback socket, while it
/// draws a moving picture at the call's size and rate and converts it. It is not the program's own work done another
/// way: it decodes phones in context, which the program avoids since they cost ten times as much, and that decoding
/// was chosen so that the whole load cost what the program did on one machine. The ratio shows the program growing
/// dearer against it.
class CReference {
public:
    bool AwaitReady() const
    {
        return WaitUntil([&] {
            return m_phones.Errors().find("Ready") != std::string::npos &&
                   m_pipeline.Output().find("New clock") != std::string::npos;
        });
    }

    double CpuSeconds() const { return m_phones.CpuSeconds() + m_pipeline.CpuSeconds(); }

private:
    CProcess m_phones{Split("pocketsphinx_continuous -inmic yes -hmm " VV_SPEECH_MODELS
                            "/en-us -allphone " VV_SPEECH_MODELS
                            "/en-us-phone.lm.bin -beam 1e-10 -pbeam 1e-10 -topn 4 -pl_window 0 -remove_silence no",
                            ' ')};
    CProcess m_pipeline{
        Split("gst-launch-1.0 pulsesrc buffer-time=200000 latency-time=100000 ! audio/x-raw,rate=48000,channels=1"
              " ! audioresample ! audio/x-raw,rate=16000 ! udpsink host=127.0.0.1 port=30001"
              " udpsrc port=30001 caps=audio/x-raw,format=S16LE,rate=16000,channels=1,layout=interleaved"
              " ! fakesink sync=false async=false"
              " videotestsrc is-live=true pattern=ball ! video/x-raw,format=BGR,width=320,height=240,framerate=20/1"
              " ! videoconvert ! video/x-raw,format=I420 ! fakesink",
              ' ')};
};

/// Keeps this thread, and the programs it starts from now on, to the core that it runs on, so that whatever else the
/// machine does slows the program and the reference alike.
void StayOnThisCore()
{
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(sched_getcpu(), &core);
    sched_setaffinity(0, sizeof core, &core);
}

/// Each thread's share of one core, largest first, and those below kLeastShownShare together.
std::string ThreadShares(const std::map<std::string, double>& before, const std::map<std::string, double>& after,
                         double seconds)
{
    std::vector<std::pair<double, std::string>> shares;
    for (const auto& [name, used] : after)
        shares.emplace_back(100 * (used - (before.contains(name) ? before.at(name) : 0)) / seconds, name);
    std::ranges::sort(shares, std::greater());

    std::string text;
    double rest = 0;
    int others = 0;
    for (const auto& [share, name] : shares) {
        if (share >= kLeastShownShare)
            text += Format("%s %.1f %%, ", name.c_str(), share);
        else
            rest += share, ++others;
    }
    return text + Format("%d others %.1f %%", others, rest);
}

class CCountingPage : public CAvatarPage {
public:
    using CAvatarPage::CAvatarPage;

    std::vector<int64_t> m_frameTimes;

private:
    void ZQVVFrameCallBack(ImageRecord* frame) override
    {
        m_frameTimes.push_back(TickCount());
        ZQVirDev_SubmitFrame(frame, false);
    }
};

// In this process, since a camera sends at a rate of its own whatever is rendered.
void MeasureRates(CReport& report)
{
    const CApplication application("bench_avatar");
    CSkypeSession session;
    CWnd window;
    CCountingPage page("Avatar", 0, &session);
    CMyPropertySheet sheet("", &window);
    window.CreatePopup(nullptr, Scaled(CRect{0, 0, 250, 340}));
    sheet.AddPage(&page);
    sheet.SetSheetSize(window.GetClientRect().Width(), window.GetClientRect().Height());
    sheet.Create();

    for (const int period : kFramePeriods) {
        session.m_iAvatarFramePeriod = period;
        page.m_frameTimes.clear();
        PumpMessagesUntil([] { return false; }, kMillisecondsPerPeriod);

        const std::vector<int64_t>& times = page.m_frameTimes;
        const double rate = times.size() < 2 ? 0 : 1000.0 * (times.size() - 1) / (times.back() - times.front());
        const double wanted = 1000.0 / period;
        report.AtMost(Format("period %d ms: %.1f frames a second for %.1f, off by", period, rate, wanted),
                      100 * std::abs(rate / wanted - 1), 10, "%");
    }
    page.StopPage();
}

bool MeasureCall(CReport& report)
{
    StayOnThisCore();
    CProcess program({ProgramFolderPath("VV4Skype")});
    if (!WaitUntil([] { return AskClient("PING") == "PONG"; }) || AskClient("CALL nobody").empty() ||
        !WaitUntil([] { return AskClient("GET VIDEO_IN").ends_with(kVirtualCameraName); }))
        return false;
    const CCameraReader farEnd;
    if (!farEnd.WaitForFrame())
        return false;

    const CReference reference;
    if (!reference.AwaitReady())
        return false;

    const int64_t start = TickCount();
    const double cpuBefore = program.CpuSeconds();
    const double referenceBefore = reference.CpuSeconds();
    const std::map<std::string, double> threadsBefore = program.ThreadCpuSeconds();
    for (int sentence = 0; sentence < kSentences; ++sentence) {
        CMicrophoneSound speech(Speech(), kCallRate);
        if (!WaitUntil([&] { return !speech.IsPlaying(); }))
            return false;
    }
    const double used = program.CpuSeconds() - cpuBefore;
    const double referenceUsed = reference.CpuSeconds() - referenceBefore;
    const std::map<std::string, double> threads = program.ThreadCpuSeconds();
    const double seconds = (TickCount() - start) / 1000.0;

    report.Ratio("a second of a call with speech", used / seconds,
                 "a fixed load of pocketsphinx and gst-launch, calibrated to the program", referenceUsed / seconds,
                 kCallLimit);
    report.Detail(Format("the program: %.1f %% of one core; ", 100 * used / seconds) +
                  ThreadShares(threadsBefore, threads, seconds));
    report.AtMost("memory in that call", program.ResidentMegabytes(), 120, "MB");
    return true;
}

} // namespace

int main()
{
    SetProgramPath(ProgramFolderPath("VV4Skype"));
    CReport report;
    MeasureRates(report);
    if (!MeasureCall(report)) {
        std::fprintf(stderr, "the call did not come about\n");
        return 1;
    }
    return report.ExitCode();
}
