// Whether the avatar page keeps each frame period, and what the whole program costs in a call with speech.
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

#include <cmath>

namespace {

constexpr int kFramePeriods[] = {200, 100, 60, 50, 40, 30};
constexpr int kMillisecondsPerPeriod = 4000;
constexpr int kSentences = 3;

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
    CProcess program({ProgramFolderPath("VV4Skype")});
    if (!WaitUntil([] { return AskClient("PING") == "PONG"; }) || AskClient("CALL nobody").empty() ||
        !WaitUntil([] { return AskClient("GET VIDEO_IN").ends_with(kVirtualCameraName); }))
        return false;
    const CCameraReader farEnd;
    if (!farEnd.WaitForFrame())
        return false;

    const int64_t start = TickCount();
    const double cpuBefore = program.CpuSeconds();
    for (int sentence = 0; sentence < kSentences; ++sentence) {
        CMicrophoneSound speech(Speech(), kCallRate);
        if (!WaitUntil([&] { return !speech.IsPlaying(); }))
            return false;
    }
    const double share = (program.CpuSeconds() - cpuBefore) * 1000 / (TickCount() - start);
    report.AtMost("processor in a call with speech", 100 * share, 10, "% of one core");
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
