// The settings dialog and the about box.
#include "app/ResourceIds.h"
#include "support/Cameras.h"
#include "support/ProgramTest.h"

using testing::HasSubstr;

namespace {

// Works the settings dialog through its control ids and checks the result in three places: the
// open windows, the running session and pref.ini, often after a restart. A test writes its
// settings or sets up its cameras before the program starts, opens the dialog, picks a tab,
// changes values and closes with OK or Cancel. Close waits until the dialog has gone, so that the
// next step meets the main window.
constexpr int kAbout = 161, kAboutText = 1074;
constexpr int kLanguageList = 1048, kCallAtOnce = 1050, kNeverCall = 1052;
constexpr int kCameras = 1075, kAskToCamera = 1055, kCallInAvatarMode = 1132;
constexpr int kMouseTracking = 1056, kIdleMode = 1097, kFrameRate = 1105;
constexpr int kRefreshTime = 1128, kHighQuality = 1131;
constexpr int kPreviewButton = 1023, kPreviewWindow = 184;
// Columns for Text, not the stored ids: German is column 4 here but LanguageID=8 in pref.ini.
constexpr int kEnglish = 2, kGerman = 4;

class SettingsTest : public CProgramTest {
protected:
    void Open() { m_ui.Click({kMainWindow, IDC_SETTINGS}); }
    void Click(int id) { m_ui.Click({kSettings, id}); }
    UiElement Get(int id) { return m_ui.Await({kSettings, id}); }
    void Close(int button)
    {
        Click(button);
        m_ui.AwaitGone(kSettings);
    }
    void ShowTab(int index) { m_ui.ShowTab(kSettings, index); }
    // The item is looked up by its text in the default column, so the dialog has to be in English
    // still.
    void ChooseGerman() { m_ui.Choose({kSettings, kLanguageList}, Text("ID_LANGUAGE_GERMAN")); }
};

} // namespace

TEST_F(SettingsTest, EverySettingIsStoredAndSurvivesARestart)
{
    // The cameras exist before the program starts and live until the test ends, over the restart
    // too.
    const CTestCamera first("First"), second("Second");
    StartAttached();
    Open();
    Click(kNeverCall);
    ChooseGerman();
    ShowTab(1);
    m_ui.Choose({kSettings, kCameras}, "Second");
    Click(kAskToCamera);
    Click(kCallInAvatarMode);
    ShowTab(2);
    Click(kMouseTracking);
    Click(kIdleMode);
    const CRect slider = Get(kFrameRate).rect;
    // This click near the right end has to arrive at position 3, stored as AvatarFrameRate=50; the
    // slider itself goes on to 5.
    ClickAt({slider.right - 3, slider.Center().y});
    ShowTab(3);
    m_ui.Choose({kSettings, kRefreshTime}, "15");
    Click(kHighQuality);
    Close(kSettingsOk);

    // It opens on the tab that was last confirmed, and the session has the values.
    Open();
    EXPECT_EQ(Get(kRefreshTime).text, "15");
    Close(kSettingsCancel);
    PlaceCall();
    m_ui.ShowTab(kMainWindow, 0);
    EXPECT_TRUE(CCameraReader().WaitToShow(kTestCameraQuarters)) << "it does not ask first";
    // The program has to end well before the file is read, hence an assertion that stops the test.
    ASSERT_EQ(Quit(), 0);

    const std::string stored = ReadFileText(UserFolder() + "pref.ini").value_or("");
    // The line breaks on both sides make the match exact: "LaunchAction=2" would otherwise be
    // found in "LaunchAction=20".
    for (const std::string line :
         {"LaunchAction=2", "LanguageID=8", "VideoDevice=Second", "AskToCamera=0", "CallInAvatarMode=0",
          "MouseTracking=0", "IdleMode=0", "AvatarFrameRate=50", "ReflashTime=15", "HighQuilityImage=1"})
        EXPECT_THAT(stored, HasSubstr("\n" + line + "\n"));

    StartAttached();
    Open();
    EXPECT_EQ(m_ui.Await(kSettings).text, Text("ID_SETTING_DIALOGTITLE", kGerman));
    EXPECT_TRUE(Get(kNeverCall).checked);
    ShowTab(1);
    EXPECT_EQ(Get(kCameras).text, "Second");
    EXPECT_FALSE(Get(kAskToCamera).checked);
    EXPECT_FALSE(Get(kCallInAvatarMode).checked);
    ShowTab(2);
    EXPECT_EQ(Get(kFrameRate).value, 3);
    EXPECT_FALSE(Get(kMouseTracking).checked);
    EXPECT_FALSE(Get(kIdleMode).checked);
    ShowTab(3);
    EXPECT_EQ(Get(kRefreshTime).text, "15");
    EXPECT_TRUE(Get(kHighQuality).checked);
}

TEST_F(SettingsTest, AValueEditedByHandThatTheDialogDoesNotOfferShowsAsTheNearestOffered)
{
    // 45 lies nearest to 50, which is position 3, and 12 is nearer to 10 than to 15. Values beyond
    // an end show as that end.
    const struct {
        std::string frameRate;
        int position;
        std::string refreshTime, shown;
    } cases[] = {
        {"0", 5, "-4", "5"},   // beyond the ends
        {"45", 3, "12", "10"}, // between two that it offers: 50 ms and 10 s
    };
    for (const auto& [frameRate, position, refreshTime, shown] : cases) {
        WriteSettings({"AvatarFrameRate=" + frameRate, "ReflashTime=" + refreshTime});
        StartAttached();
        Open();
        ShowTab(2);
        EXPECT_EQ(Get(kFrameRate).value, position) << frameRate;
        ShowTab(3);
        EXPECT_EQ(Get(kRefreshTime).text, shown) << refreshTime;
        // Cancel leaves the values written by hand unconfirmed before the next round writes its
        // own.
        Close(kSettingsCancel);
        ASSERT_EQ(Quit(), 0);
    }
}

TEST_F(SettingsTest, ALanguageReachesEveryOpenWindowAtOnceAndEscapeOrCancelUndoesIt)
{
    StartAttached();
    m_ui.Click(kPreviewButton);
    const UiElement preview = m_ui.Await(kPreviewWindow);
    // Moves the preview into the corner, away from the windows that are clicked next. The anchors
    // make xdotool match the whole title.
    RunCommand({"xdotool", "search", "--name", "^" + preview.text + "$", "windowmove", "0", "0"});
    Open();
    ChooseGerman();
    // Awaits one text each of the main window, the avatar page and the preview, so a window left
    // in the old language fails the test.
    const auto shows = [&](int column) {
        for (const char* key : {"ID_MAIN_VOLUMETEXT", "ID_AVATAR_EMOTIONSTEXT", "ID_PREVIEW_CLOSE"})
            m_ui.Await(Text(key, column));
    };
    shows(kGerman);
    m_ui.Await(Text("ID_SETTING_GENERAL_ACT2", kGerman));
    m_ui.Await(Text("ID_SETTING_GENERAL_TITLE", kGerman));

    m_ui.Press(kSettings, "Escape");
    m_ui.AwaitGone(kSettings);
    shows(kEnglish);

    Open();
    ChooseGerman();
    shows(kGerman);
    Close(kSettingsCancel);
    shows(kEnglish);
    // Undoing must also leave no trace in the file.
    EXPECT_THAT(ReadFileText(UserFolder() + "pref.ini").value_or(""), testing::Not(HasSubstr("LanguageID")));
}

TEST_F(SettingsTest, TheChosenCameraOpensAtOnce)
{
    const CTestCamera first("First"), second("Second");
    WriteSettings({"VideoDevice=First"});
    StartAttached();
    m_ui.ShowTab(kMainWindow, 0);
    ASSERT_TRUE(WaitUntil([] { return CameraHasReaders("First"); }));

    Open();
    ShowTab(1);
    m_ui.Choose({kSettings, kCameras}, "Second");
    Close(kSettingsOk);
    // Both conditions have to hold at once: the new camera is open and the old one released.
    EXPECT_TRUE(WaitUntil([] { return CameraHasReaders("Second") && !CameraHasReaders("First"); }));
}

TEST_F(SettingsTest, TheNextCallRequestMeetsTheNewLaunchAction)
{
    const CScriptedClient client;
    StartAttached();
    Open();
    Click(kCallAtOnce);
    Close(kSettingsOk);
    // A second start of the program with this argument has to end with 0, while the command
    // appears in the log of the client.
    EXPECT_EQ(CProcess({ProgramFolderPath("VV4Skype"), "call,anna"}).Wait(), 0);
    EXPECT_TRUE(m_log->WaitFor("CALL anna")) << "without asking first";
}

TEST_F(SettingsTest, TheAboutBoxClosesOnAClickAndGivesTheWindowBack)
{
    StartAttached();
    // The second round proves that the main window takes clicks again after the first box has
    // closed.
    for (int round = 0; round < 2; ++round) {
        m_ui.Click({kMainWindow, IDC_HELP});
        m_ui.Click(ID_HELP_ABOUT);
        EXPECT_EQ(m_ui.Await(kAboutText).text,
                  Text("ID_ABOUT_PRODUCTTITLE") + "\nVersion : 2.0.1\n" + Text("ID_ABOUT_DESCRIPTION"));
        if (round == 0) { // the second one is still open when the program ends
            m_ui.Click(kAboutText);
            m_ui.AwaitGone(kAbout);
        }
    }
}
