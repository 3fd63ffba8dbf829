// The life of the main window: start, tray icon, second start and end.
#include "app/ResourceIds.h"
#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "platform/base/Text.h"
#include "platform/ui/MessageBox.h"
#include "support/Cameras.h"
#include "support/ProgramTest.h"

#include <csignal>

using testing::HasSubstr;

namespace {

// Drives the program from outside, through its windows, tray icon, hot keys, signals and further
// starts, and judges it by what appears on the screen, by its exit status and by the commands in
// the client's log. Tests of a running program begin attached; those about an early or failing
// start use the plain start and await the window or message themselves. That a call was not made
// is checked only after the program, or the second start that asked for it, has ended.
class MainWindowTest : public CProgramTest {
protected:
    // Runs the program beside the one in m_program, which stays the one under test. The caller
    // holds the new process and waits for its exit status.
    static CProcess StartAgain(const std::string& argument)
    {
        return CProcess({ProgramFolderPath("VV4Skype"), argument});
    }

    // Waits until the window is really gone, so that a later wait for it cannot be met by the one
    // that is still closing.
    void HideMainWindow()
    {
        CloseMainWindow();
        m_ui.AwaitGone(kMainWindow);
    }
};

TEST_F(MainWindowTest, StartsTheStandInAttachesAndQuitsFromTheTray)
{
    StartAttached();
    EXPECT_EQ(m_ui.Await(kMainWindow).text, "Vivimorph for Skype");
    EXPECT_EQ(m_standIn.Await(UiQuery::OfKind("QPushButton")).text, "Call");
    EXPECT_TRUE(FolderExists(UserDataFolder() + "Corvantile/VV4Skype/ZTmp"));
    ASSERT_TRUE(m_log->WaitFor("PING"));
    // Read while the program runs, because its entry in /proc goes away with it. The list holds
    // process numbers with a space after each, hence the trimming before it is split.
    const std::string children =
        ReadFileText(Format("/proc/%d/task/%d/children", m_program->Id(), m_program->Id())).value();
    // Without a child here, the check at the end would prove nothing.
    EXPECT_NE(children, "");

    // After the no, the program must still be there to open its menu a second time; only the yes
    // ends it.
    for (int answer : {IDNO, IDYES}) {
        ClickTrayIcon(Mouse::Right);
        m_ui.Click(ID_TRAY_QUIT);
        EXPECT_EQ(m_ui.AnswerMessage(answer), Text("ID_MAIN_EXITAPP_MSG"));
    }
    EXPECT_EQ(AwaitExit(), 0);
    EXPECT_EQ(m_log->Count("SET VIDEO_IN"), 1);
    EXPECT_EQ(m_log->Count("PING"), 1);
    // The command line reads as empty both when the process is gone and when it has ended but has
    // not been reaped yet.
    for (const std::string& child : Split(Trim(children), ' '))
        EXPECT_TRUE(WaitUntil([&] { return ReadFileText("/proc/" + child + "/cmdline").value_or("").empty(); }));
}

TEST_F(MainWindowTest, ClosingHidesItAndTheTrayBringsItBack)
{
    StartAttached();
    const CRect place = m_ui.Await(kMainWindow).rect;
    PressKeys("Escape");
    PressKeys("Return");

    HideMainWindow();
    ClickTrayIcon(Mouse::Left, 2);
    // Comparing the rectangle shows that the window returns with its old position and size.
    m_ui.Await(UiQuery(kMainWindow).Where([&](const UiElement& window) { return window.rect == place; }));
    EXPECT_FALSE(m_ui.Find(ID_TRAY_OPEN));

    HideMainWindow();
    ClickTrayIcon();
    m_ui.Click(Text("ID_DESKTOPSHARING_TITLE"));
    EXPECT_EQ(m_ui.Await(ID_TRAY_CAPTUREREGION).text, Text("ID_DESKTOPSHARING_CAPTUREREGION") + "(Win+Z)");
    EXPECT_EQ(m_ui.Await(ID_TRAY_STOPCAPTURE).text, Text("ID_DESKTOPSHARING_STOP") + "(Win+s)");
    EXPECT_FALSE(m_ui.Await(ID_TRAY_STOPCAPTURE).enabled);
    EXPECT_FALSE(m_ui.Await(ID_TRAY_CAPTUREREPEAT).enabled);
    m_ui.Click(ID_TRAY_OPEN);
    m_ui.Await(kMainWindow);
}

TEST_F(MainWindowTest, WithoutANotificationAreaClosingAsksToQuit)
{
    const Command findArea{"xdotool", "search", "--onlyvisible", "--class", "trayer"};
    ASSERT_TRUE(RunCommand({"xdotool", "search", "--onlyvisible", "--class", "trayer", "windowkill"}));
    // The search fails once it finds no window, so the program starts only after the notification
    // area has gone.
    ASSERT_TRUE(WaitUntil([&] { return !RunCommand(findArea); }));

    StartAttached();
    CloseMainWindow();
    // The no keeps this same program running, which the second half needs: it has to notice the
    // new area without a restart, and closing then hides the window again.
    EXPECT_EQ(m_ui.AnswerMessage(IDNO), Text("ID_MAIN_EXITAPP_MSG"));

    // It outlives this test, for the ones that follow on this desktop.
    RunCommand({"setsid", "--fork", "trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width",
                "120"});
    m_ui.Await(UiQuery::OfKind("QSystemTrayIconSys"));
    HideMainWindow();
}

TEST_F(MainWindowTest, AHotKeyChangesTheSourceAndACallAsksBeforeTheCamera)
{
    // A tab's text can be found whether or not the tab is chosen, so the filter also asks that it
    // is checked.
    const auto inFront = [](const char* key) {
        return UiQuery(Text(key)).Where([](const UiElement& tab) { return tab.kind == "tab" && tab.checked; });
    };
    const CTestCamera camera;
    StartAttached();
    m_ui.Await(inFront("ID_MAIN_AVATAR_TITLE"));
    PressKeys("super+z");
    m_ui.Await(inFront("ID_DESKTOPSHARING_TITLE"));
    PressKeys("super+s");

    PlaceCall();
    ASSERT_TRUE(m_log->WaitFor("ALTER CALL 1 START_VIDEO_SEND"));
    const CCameraReader reader;
    m_ui.Click(Text("ID_MAIN_WEBCAMERA_TITLE"));
    EXPECT_EQ(m_ui.AnswerMessage(IDNO), Text("ID_MAIN_SWITCHTOCAM_MSG"));
    m_ui.Await(inFront("ID_MAIN_MEDIA_TITLE"));
    // After the no, the frames sent to the call must not show the camera's picture, whatever the
    // tabs say.
    EXPECT_FALSE(reader.WaitForFrame().value().Shows(kTestCameraQuarters));

    m_ui.Click(Text("ID_MAIN_WEBCAMERA_TITLE"));
    m_ui.AnswerMessage(IDYES);
    EXPECT_TRUE(reader.WaitToShow(kTestCameraQuarters));
}

TEST_F(MainWindowTest, TheLaunchActionDecidesOnACallRequest)
{
    CScriptedClient client;
    WriteSettings({"LaunchAction=2"}, "tester");
    StartAttached({"call,anna"});
    // With action 2 the request is dropped both as the first start's own argument and when a
    // second start brings it.
    EXPECT_EQ(StartAgain("call,anna").Wait(), 0);
    EXPECT_EQ(Quit(), 0);
    EXPECT_EQ(m_log->Count("CALL anna"), 0);

    const std::string settings = UserFolder("tester") + "pref.ini";
    // Edited between two runs, with only this value changed, so that the next start finds the
    // other settings as they were left. Action 0 then calls without a question.
    ReplaceFile(settings, ReplaceAll(ReadFileText(settings).value(), "LaunchAction=2", "LaunchAction=0"));
    StartAttached({"call,anna"});
    EXPECT_TRUE(m_log->WaitFor("CALL anna"));
    EXPECT_EQ(OpenedAddresses().size(), 1u) << "the getting-started page opens on the first start only";
}

TEST_F(MainWindowTest, ASecondStartRaisesTheWindowAndHandsOverACall)
{
    // The part before the first equals sign is the request and the rest is the reply. The name
    // holds "%s" to show that it reaches the question as plain text and is not taken for a format.
    CScriptedClient client({"GET USER anna FULLNAME=USER anna FULLNAME Anna 100%s"});
    StartAttached();
    HideMainWindow();
    EXPECT_EQ(StartAgain("").Wait(), 0);
    m_ui.Await(kMainWindow);

    for (int answer : {IDNO, IDYES}) {
        // Only what follows the comma names whom to call. The 100000 characters before it show
        // that a long argument arrives uncut, and still fit the 128 KiB that Linux allows for one
        // argument.
        CProcess second = StartAgain(std::string(100000, 'x') + ", anna");
        EXPECT_EQ(m_ui.AnswerMessage(answer), "Do you want to call Anna 100%s?");
        EXPECT_EQ(second.Wait(), 0);
    }
    EXPECT_TRUE(m_log->WaitFor("CALL anna"));

    // A call is active now, so nothing is asked and the second start ends by itself.
    EXPECT_EQ(StartAgain("call,bert").Wait(), 0);
    // A single call after two questions also proves that the no placed none.
    EXPECT_EQ(m_log->Count("CALL anna"), 1);
    EXPECT_EQ(m_log->Count("CALL bert"), 0);
}

TEST_F(MainWindowTest, ARequestHandedOverDuringTheStartIsOfferedOnce)
{
    // Does not wait for the attachment, so the request can arrive while the program is still
    // starting. The single name query at the end shows that it was not taken up twice.
    Start();
    m_ui.Await(kMainWindow);
    CProcess second = StartAgain("call,anna");
    EXPECT_EQ(m_ui.AnswerMessage(IDYES), "Do you want to call anna?");
    EXPECT_EQ(second.Wait(), 0);
    EXPECT_TRUE(m_log->WaitFor("CALL anna"));
    EXPECT_EQ(m_log->Count("GET USER anna FULLNAME"), 1);
}

TEST_F(MainWindowTest, StartsAfterAKillAndEndsOnASignalBeneathAQuestion)
{
    StartAttached();
    m_program->Signal(SIGKILL);
    EXPECT_EQ(AwaitExit(), 128 + SIGKILL);

    StartAttached({"call,anna"});
    m_ui.Await("Do you want to call anna?");
    m_program->Signal(SIGINT);
    // An exit status of 0, and not 128 + 2 = 130, shows that the program handled the signal and
    // ended in order although the question was still open.
    EXPECT_EQ(AwaitExit(), 0);
    EXPECT_EQ(m_log->Count("CALL anna"), 0);
    EXPECT_EQ(m_log->Count("SET VIDEO_IN"), 1);
}

TEST_F(MainWindowTest, AFailedCheckSaysWhyAndEndsTheProgram)
{
    const CTempFolder folder;
    // Nothing listens at this path in the new, empty folder, so the session bus cannot be reached.
    // Each later assignment replaces the whole environment, which keeps the faults apart.
    m_environment = {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder.Path("no-bus")};
    Start();
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_MAIN_APPINITFAILED_SKYPE"));
    EXPECT_EQ(AwaitExit(), 0);

    // The empty folder hides the system's plug-ins, and the separate registry file keeps GStreamer
    // from using its usual cache of them.
    m_environment = {"GST_PLUGIN_SYSTEM_PATH_1_0=" + folder.Path(), "GST_REGISTRY=" + folder.Path("plug-ins")};
    Start();
    const std::string message = m_ui.AnswerMessage(IDOK);
    EXPECT_THAT(message, HasSubstr(Text("ID_MSG_DIRECTX_9")));
    EXPECT_THAT(message, HasSubstr("\ngstreamer1.0-plugins-good"));
    EXPECT_EQ(AwaitExit(), 0);

    const CProcess poorScreen({"Xvfb", "-displayfd", "1", "-screen", "0", "640x480x15", "-nolisten", "tcp"});
    // Xvfb writes the number of the display it chose to descriptor 1, its standard output. The
    // line break shows that the number is complete.
    ASSERT_TRUE(WaitUntil([&] { return poorScreen.Output().ends_with('\n'); }));
    m_environment = {Format("DISPLAY=:%d", ParseInt(poorScreen.Output()))};
    Start();
    m_ui.Await(Text("ID_MAIN_COLORDEPTH_MSG"));
    EXPECT_EQ(Quit(), 0);

    // Once before the program has a title, and once more under it.
    m_environment.clear();
    SetMachineValue("Software\\Skype\\Phone", "SkypePath", "/nowhere/skype");
    Start();
    m_ui.Await(Text("ID_SKYPE_NOSKYPE_MSG"));
    m_ui.Click(IDOK);
    // Waits for a window under the program's title, so that the next answer goes to the second
    // message and not to the first one while it closes.
    ASSERT_TRUE(WaitUntil([] {
        return RunCommand({"xdotool", "search", "--onlyvisible", "--name", "Vivimorph for"}).has_value();
    }));
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_NOSKYPE_MSG"));
    EXPECT_EQ(AwaitExit(), 0);
}

} // namespace
