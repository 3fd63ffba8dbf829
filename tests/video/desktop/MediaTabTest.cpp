#include "video/sharing/MediaSharingPage.h"

#include "common/Messages.h"
#include "platform/ui/Application.h"
#include "session/SkypeSession.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

namespace {

using Messages = std::vector<UINT>;

/// Takes the place of a sub-page, and notes the source and capture messages that reach it.
class CNotingPage : public CMyPropertyPage {
public:
    CNotingPage(Messages& heard) : CMyPropertyPage(131), m_heard(heard) {}

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_SOURCE_ON && message <= WM_CAPTURE_FULLSCREEN)
            m_heard.push_back(message);
        return CMyPropertyPage::WindowProc(message, wParam, lParam);
    }

    Messages& m_heard;
};

class MediaTabTest : public testing::Test {
protected:
    void ShowTab()
    {
        m_window.CreatePopup(nullptr, {0, 0, 300, 400});
        m_sheet.AddPage(&m_tab);
        m_sheet.SetSheetSize(300, 400);
        ASSERT_TRUE(m_sheet.Create());
    }

    /// Lets the posts that were made arrive, and those that they make.
    void Settle()
    {
        for (int round = 0; round < 3; ++round) {
            bool arrived = false;
            PostTask(m_window.GetSafeHwnd(), [&] { arrived = true; });
            ASSERT_TRUE(PumpMessagesUntil([&] { return arrived; }, kPatience.count()));
        }
    }

    CApplication m_application{"MediaTabTest"};
    CSkypeSession m_session;
    CMediaSharingPage m_tab{"Media", 197, &m_session};
    CWnd m_window;
    CMyPropertySheet m_sheet{"", &m_window};
};

TEST_F(MediaTabTest, RoutesSourceAndCaptureMessages)
{
    Messages media, desktop;
    m_session.m_pMediaSubPage = std::make_unique<CNotingPage>(media);
    m_session.m_pDesktopSubPage = std::make_unique<CNotingPage>(desktop);
    ShowTab();

    constexpr UINT kOn = WM_SOURCE_ON, kOff = WM_SOURCE_OFF;
    const struct {
        UINT message;
        WPARAM wParam;
        Messages media;
        Messages desktop;
    } steps[] = {
        {WM_SOURCE_ON, 0, {kOn}, {}}, // the desktop sub-page has no window yet
        {WM_CAPTURE_REGION, 0, {kOff, kOff}, {WM_CAPTURE_REGION}},
        {WM_CAPTURE_STOP, 0, {kOff, kOff}, {kOn, WM_CAPTURE_STOP}},
        {WM_SOURCE_ON, 0, {kOn}, {kOn}},
        {WM_MEDIATAB_OFF, 0, {kOff}, {kOff}},
        {WM_SHEET_TABCHANGED, 0, {kOn}, {kOff}},
        {WM_SHEET_TABCHANGED, 1, {kOff}, {kOn}},
        {WM_SHEET_TABCHANGED, 2, {}, {}},
    };
    for (const auto& step : steps) {
        m_tab.PostMessage(step.message, step.wParam);
        Settle();
        EXPECT_EQ(std::exchange(media, {}), step.media) << "step " << &step - steps;
        EXPECT_EQ(std::exchange(desktop, {}), step.desktop) << "step " << &step - steps;
    }
    EXPECT_TRUE(m_session.m_pDesktopSubPage->IsWindowVisible());
}

// Skype is not attached here, so a frame that got through would also open a message box and never return.
TEST_F(MediaTabTest, AFrameThatArrivesAfterItsCaptureIsDropped)
{
    m_session.m_pMediaSubPage.reset();
    ShowTab();
    CMyPropertyPage& page = *m_session.m_pDesktopSubPage;
    const WPARAM freedBlock = 8;

    for (const bool pageGoes : {false, true}) {
        page.SendMessage(WM_CAPTURE_FULLSCREEN);
        page.SendMessage(WM_CAPTURE_TARGETSET);
        ASSERT_TRUE(m_session.m_bCaptureRunning);
        page.PostMessage(WM_CAPTURE_FRAME, freedBlock);
        if (pageGoes)
            page.StopPage();
        else
            page.SendMessage(WM_SOURCE_OFF);
        Settle();
        EXPECT_FALSE(m_session.m_bCaptureRunning);
    }
}

} // namespace
