#include "video/webcam/WebCameraPage.h"

#include "common/Messages.h"
#include "components/capture/CaptureDeviceEnum.h"
#include "components/vircam/ZQVirDev.h"
#include "controls/MyPropertySheet.h"
#include "platform/ui/Application.h"
#include "session/SkypeSession.h"
#include "support/Wait.h"
#include "support/testcamera/TestPicture.h"

#include <gtest/gtest.h>

namespace {

class WebCameraPage : public testing::Test {
protected:
    WebCameraPage()
    {
        m_session.m_profile.Open(m_folder.Path("pref.ini"));
        m_session.m_profile.EnableWrite(true);
        m_window.CreatePopup(nullptr, {0, 0, 300, 400});
        m_sheet.AddPage(&m_page);
        m_sheet.SetSheetSize(300, 400);
        m_sheet.Create();
    }

    /// Sends WM_WEBCAM_ON, and tells whether the camera's picture comes and no message box.
    bool TurnOn(const std::string& camera)
    {
        m_session.m_profile.WriteProfileString(kPrefVideoDevice, camera);
        SubmitTestPicture(kOtherQuarters);
        PostAfterModalLoops(m_window.GetSafeHwnd(), WM_USER); // closes a message box, should one come
        m_page.SendMessage(WM_WEBCAM_ON);
        return m_page.GetDlgItem(1016)->IsWindowEnabled() && CameraHasReaders(camera) && WaitUntil([] {
                   return RenderFrame(VirtualCameraFrames(), {32, 24}).Shows(kTestCameraQuarters);
               });
    }

    const CTempFolder m_folder;
    CApplication m_application{"WebCameraPageTest"};
    CSkypeSession m_session;
    CWnd m_window;
    CWebCameraPage m_page{"Web Camera", 168, &m_session};
    CMyPropertySheet m_sheet{"Sheet", &m_window};
};

TEST_F(WebCameraPage, TurnedOnAgainKeepsItsCameraOrChangesToTheChosenOne)
{
    const CTestCamera first("First");
    const CTestCamera second("Second");
    EXPECT_TRUE(TurnOn("Second"));
    const auto links = RunCommand({"pw-link", "--links", "--id"});
    EXPECT_TRUE(TurnOn("Second"));
    EXPECT_EQ(RunCommand({"pw-link", "--links", "--id"}), links);

    EXPECT_TRUE(TurnOn("First"));
    EXPECT_TRUE(WaitUntil([] { return !CameraHasReaders("Second"); }));
}

TEST_F(WebCameraPage, RemembersAnAbsentCameraUntilThereIsAnother)
{
    if (std::string name; CCaptureDeviceEnum().FindRealCamera(name))
        GTEST_SKIP() << "this machine has a camera";
    m_session.m_profile.WriteProfileString(kPrefVideoDevice, "Unplugged");
    m_page.ReloadSettings();
    EXPECT_EQ(m_session.m_strVideoDevice, "Unplugged");

    const CTestCamera camera;
    m_page.ReloadSettings();
    EXPECT_EQ(m_session.m_profile.GetProfileString(kPrefVideoDevice), "Test Camera");
    EXPECT_FALSE(CameraHasReaders("Test Camera"));
}

TEST_F(WebCameraPage, AGraphFailsWhileEmptyAndCanBeBuiltAgain)
{
    const CTestCamera camera;
    CCaptureGraph graph;
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(graph.BuildGraph(nullptr, 15, 320, 240) || graph.RenderPreview(&m_window, nullptr, true) ||
                     graph.Run() || graph.Stop());
        EXPECT_TRUE(graph.BuildGraph(CCaptureDeviceEnum().BindCaptureFilter("Test Camera"), 15, 320, 240) &&
                    graph.RenderPreview(&m_window, nullptr, true) && graph.Run());
        graph.ReleaseInterfaces();
        PumpMessagesUntil([] { return false; }, 50); // posts to the window that is gone
    }
}

} // namespace
