// A user's settings file around a sign-in: what the program writes into it is what that user chose there.
#include "app/ResourceIds.h"
#include "avatar/ResourceIds.h"
#include "platform/base/Files.h"
#include "platform/ui/MessageBox.h"
#include "support/Cameras.h"
#include "support/ProgramTest.h"

#include <sys/stat.h>

namespace {

using testing::HasSubstr;

constexpr int kLanguageList = 1048, kNeverCall = 1052;
constexpr int kCameras = 1075;
constexpr int kPreviewWindow = 184;
const UiQuery kPreviewPicture(kPreviewWindow, 1094);

class UserSettingsTest : public CProgramTest {
protected:
    /// With a client that answers that nobody is signed in.
    void StartForNobody()
    {
        m_client.emplace(std::vector<std::string>{"GET CURRENTUSERHANDLE=CURRENTUSERHANDLE"});
        // The client has to be there, with its answer set, before the program starts and asks.
        StartAttached();
    }

    // Changes the client's answer from now on. The program takes it up in its own time, so the
    // tests follow this with `AwaitFolders`.
    void SignIn(const std::string& handle) { m_client->SetRule("GET CURRENTUSERHANDLE=CURRENTUSERHANDLE " + handle); }

    /// The user signs out in the client, which then turns the program away until `SignInAgain`.
    void SignOut()
    {
        // The refusal is in place before the sign-out is announced; otherwise the program could
        // connect again at once.
        m_client->SetRule("NAME=CONNSTATUS OFFLINE");
        m_client->Notify("CONNSTATUS LOGGEDOUT");
        EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_NOTAVAILABLE_MSG"));
    }

    void SignInAgain(const std::string& handle)
    {
        // The new handle is set before the program is let in again, or it could still find the
        // user who left.
        SignIn(handle);
        m_client->SetRule("NAME");
    }

    /// Until the program is setting up the user's folders, which it finishes, settings and all, before it takes the
    /// next input.
    void AwaitFolders(const std::string& handle)
    {
        ASSERT_TRUE(WaitUntil([&] { return FileExists(UserFolder(handle) + "FavorVVM/set.txt"); }));
    }

    static std::string Stored(const std::string& handle)
    {
        // A missing file reads as empty, so the checks for a line in it fail rather than pass.
        return ReadFileText(UserFolder(handle) + "pref.ini").value_or("");
    }

    /// A preview whose picture has its top left corner near `corner`, as the window manager's frame leaves it.
    static UiQuery PreviewNear(CPoint corner)
    {
        return kPreviewPicture.Where([=](const UiElement& area) {
            // The picture may lie up to about 60 pixels to the right of the corner and below it:
            // for {333, 222}, a top left of {340, 250} matches and {330, 222} does not.
            return CRect::At(corner, {60, 60}).Contains(area.rect.TopLeft());
        });
    }

    // Made anew by each `StartForNobody`, so a test that loops over cases starts each with nobody
    // signed in.
    std::optional<CScriptedClient> m_client;
};

TEST_F(UserSettingsTest, TheDialogConfirmedAroundASignInStoresWhatTheUserChangedThereAndNothingElse)
{
    const std::vector<std::string> stored = {"GettingStart=1",     "AvatarFrameRate=30", "ReflashTime=20",
                                             "MouseTracking=0",    "LanguageID=8",       "VideoDevice=Second",
                                             "LaunchAction=0",     "IdleMode=0",         "HighQuilityImage=1",
                                             "CallInAvatarMode=0", "AskToCamera=0"};
    const struct {
        const char* name;
        bool neverCall; ///< chosen in the dialog, which leaves all else as it shows it
        bool whileOpen; ///< the user signs in while the dialog is open
        bool again;     ///< and before that, the dialog is confirmed once more, unchanged
    } cases[] = {
        {"unchanged, then a sign-in", false, false, false},
        {"unchanged, around a sign-in", false, true, false},
        {"never call, then a sign-in", true, false, false},
        {"never call, around a sign-in", true, true, false},
        {"never call, then unchanged, then a sign-in", true, false, true},
    };
    // Each case starts the program with nobody signed in, confirms the dialog before or after
    // alice appears, quits, and then compares her file line by line with what it held at first.
    for (const auto& [name, neverCall, whileOpen, again] : cases) {
        // `AwaitFolders` waits for a file to exist, so one left by the case before would end the
        // wait too early.
        RemoveTree(UserFolder("alice"));
        WriteSettings(stored, "alice");
        StartForNobody();
        m_ui.Click({kMainWindow, IDC_SETTINGS});
        if (neverCall)
            m_ui.Click({kSettings, kNeverCall});
        // The dialog was filled before alice's settings were read, so confirming it now must not
        // write the values it still shows over hers.
        if (whileOpen) {
            SignIn("alice");
            AwaitFolders("alice");
        }
        m_ui.Click({kSettings, kSettingsOk});
        m_ui.AwaitGone(kSettings);
        if (again) {
            m_ui.Click({kMainWindow, IDC_SETTINGS});
            m_ui.Click({kSettings, kSettingsOk});
            m_ui.AwaitGone(kSettings);
        }
        // Where she is signed in already, this changes nothing and the wait ends at once.
        SignIn("alice");
        AwaitFolders("alice");
        // The file is read only after the program has ended, when nothing can be written to it any
        // more.
        ASSERT_EQ(Quit(), 0);

        const std::string file = Stored("alice");
        for (const std::string& line : stored) {
            const bool chosen = neverCall && line.starts_with("LaunchAction=");
            // The line breaks make the match cover a whole line. With "never call" the line
            // LaunchAction=0 is expected as LaunchAction=2, and the other ten stay as they were.
            EXPECT_THAT(file, HasSubstr("\n" + (chosen ? "LaunchAction=2" : line) + "\n")) << name;
        }
    }
}

TEST_F(UserSettingsTest, ALanguageChosenBeforeASignInThatComesWhileTheDialogIsOpenIsTheOneInUse)
{
    // The file stores twice these numbers: French, 3, is LanguageID=6 and German, 4, is
    // LanguageID=8.
    constexpr int kFrench = 3, kGerman = 4;
    WriteSettings({"GettingStart=1", "LanguageID=6"}, "alice");
    StartForNobody();
    m_ui.Click({kMainWindow, IDC_SETTINGS});
    // German is chosen but not yet confirmed when the sign-in brings alice's French. Confirming
    // must still apply German and store it for her.
    m_ui.Choose({kSettings, kLanguageList}, Text("ID_LANGUAGE_GERMAN"));
    SignIn("alice");
    AwaitFolders("alice");
    m_ui.Await(Text("ID_MAIN_VOLUMETEXT", kFrench)); // the user's stored language
    m_ui.Click({kSettings, kSettingsOk});
    m_ui.Await(Text("ID_MAIN_VOLUMETEXT", kGerman));
    ASSERT_EQ(Quit(), 0);
    EXPECT_THAT(Stored("alice"), HasSubstr("\nLanguageID=8\n"));
}

TEST_F(UserSettingsTest, ACameraChosenBeforeTheSignInIsTheOneThatOpensAndTheOneStored)
{
    const CTestCamera first("First"), second("Second");
    // Confirming the unchanged dialog once more must not make the program forget that the camera
    // was the user's choice.
    for (const bool again : {false, true}) { // the second time confirmed once more, unchanged
        RemoveTree(UserFolder("alice"));
        StartForNobody();
        m_ui.ShowTab(kMainWindow, 0);
        ASSERT_TRUE(WaitUntil([] { return CameraHasReaders("First") || CameraHasReaders("Second"); }));
        // The user chooses the camera that did not open, and the user's file names the other.
        const std::string opened = CameraHasReaders("First") ? "First" : "Second";
        const std::string chosen = opened == "First" ? "Second" : "First";
        WriteSettings({"GettingStart=1", "VideoDevice=" + opened}, "alice");

        m_ui.Click({kMainWindow, IDC_SETTINGS});
        m_ui.ShowTab(kSettings, 1);
        m_ui.Choose({kSettings, kCameras}, chosen);
        m_ui.Click({kSettings, kSettingsOk});
        m_ui.AwaitGone(kSettings);
        // Both halves matter: the chosen camera has to open and the other has to be let go.
        EXPECT_TRUE(WaitUntil([&] { return CameraHasReaders(chosen) && !CameraHasReaders(opened); })) << again;
        if (again) {
            m_ui.Click({kMainWindow, IDC_SETTINGS});
            EXPECT_EQ(m_ui.Await({kSettings, kCameras}).text, chosen);
            m_ui.Click({kSettings, kSettingsOk});
            m_ui.AwaitGone(kSettings);
        }
        SignIn("alice");
        AwaitFolders("alice");
        ASSERT_EQ(Quit(), 0);
        EXPECT_THAT(Stored("alice"), HasSubstr("\nVideoDevice=" + chosen + "\n")) << again;
    }
}

TEST_F(UserSettingsTest, AFileThatTheUserMadeReadOnlyIsLeftAsItIs)
{
    WriteSettings({"GettingStart=1", "LaunchAction=0", "MouseTracking=0"}, "alice");
    const std::string path = UserFolder("alice") + "pref.ini";
    // The whole text is compared at the end, so a line that was merely added or moved would also
    // show.
    const std::string before = Stored("alice");
    chmod(path.c_str(), 0444);
    StartForNobody();
    SignIn("alice");
    // The dialog is opened after her settings are in use, so the change made there is hers.
    AwaitFolders("alice");
    m_ui.Click({kMainWindow, IDC_SETTINGS});
    m_ui.Click({kSettings, kNeverCall});
    m_ui.Click({kSettings, kSettingsOk});
    m_ui.AwaitGone(kSettings);
    ASSERT_EQ(Quit(), 0);
    EXPECT_EQ(Stored("alice"), before);
}

TEST_F(UserSettingsTest, APreviewTakesEachUsersPlaceAtTheSignInAndKeepsItToTheEnd)
{
    WriteSettings({"PreviewWndX=333", "PreviewWndY=222"}, "alice");
    WriteSettings({"PreviewWndX=444", "PreviewWndY=111"}, "bob");
    StartForNobody();
    // The preview stays open through both sign-ins, so it has to move each time while it is
    // visible.
    m_ui.Click({IDD_AVATAR_PAGE, IDC_AVATAR_PREVIEW});
    m_ui.Await(kPreviewPicture); // centred, since nobody's place is known

    SignIn("alice");
    AwaitFolders("alice");
    m_ui.Await(PreviewNear({333, 222}));

    SignOut();
    SignInAgain("bob");
    AwaitFolders("bob");
    m_ui.Await(PreviewNear({444, 111}));
    ASSERT_EQ(Quit(), 0);

    // On screen the place is checked with some room for the frame, but the stored numbers must
    // come back exactly. An offset from the frame, or bob's place in alice's file, would fail
    // here.
    EXPECT_THAT(Stored("alice"), HasSubstr("\nPreviewWndX=333\nPreviewWndY=222\n"));
    EXPECT_THAT(Stored("bob"), HasSubstr("\nPreviewWndX=444\nPreviewWndY=111\n"));
}

TEST_F(UserSettingsTest, ASignOutStoresWhereTheUserMovedThePreviewInHerFileAndInNobodyElses)
{
    const struct {
        const char* name;
        bool bobNext; ///< the preview is hidden first, so that bob's sign-in leaves it placed for alice
    } cases[] = {{"alice signs out", false}, {"hidden, alice signs out and bob signs in", true}};
    for (const auto& [name, bobNext] : cases) {
        // Folders from the first case would satisfy `AwaitFolders` in the second before the
        // program has set anything up.
        for (const char* handle : {"alice", "bob"})
            RemoveTree(UserFolder(handle));
        WriteSettings({"PreviewWndX=333", "PreviewWndY=222"}, "alice");
        WriteSettings({"PreviewWndX=444", "PreviewWndY=111"}, "bob");
        StartForNobody();
        SignIn("alice");
        AwaitFolders("alice");
        m_ui.Click({IDD_AVATAR_PAGE, IDC_AVATAR_PREVIEW});
        m_ui.Await(PreviewNear({333, 222}));
        // Moves the window from outside the program, as a user's drag would. The anchors in the
        // pattern keep it to a window whose whole title matches.
        RunCommand({"xdotool", "search", "--onlyvisible", "--name", "^" + Text("ID_PREVIEW_TITLE") + "$", "windowmove",
                    "120", "400"});
        m_ui.Await(PreviewNear({120, 400}));
        if (bobNext) {
            m_ui.Click({kPreviewWindow, 1095});
            m_ui.AwaitGone(kPreviewPicture);
        }

        // Her new place has to be stored under her name now, because in the second case the next
        // user is bob.
        SignOut();
        if (bobNext) {
            SignInAgain("bob");
            AwaitFolders("bob");
        }
        ASSERT_EQ(Quit(), 0) << name;

        EXPECT_THAT(Stored("alice"), HasSubstr("\nPreviewWndX=120\nPreviewWndY=400\n")) << name;
        // Bob's file keeps its own place, whether he signed in or not.
        EXPECT_THAT(Stored("bob"), HasSubstr("\nPreviewWndX=444\nPreviewWndY=111\n")) << name;
    }
}

} // namespace
