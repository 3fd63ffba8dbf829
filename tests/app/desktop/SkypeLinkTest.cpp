// The whole program against a client that does not behave.
#include "app/ResourceIds.h"
#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "platform/base/Text.h"
#include "platform/ui/MessageBox.h"
#include "support/Cameras.h"
#include "support/ProgramTest.h"
#include "video/sharing/SharingSubPage.h"

#include <csignal>

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// Runs the program against a scripted client that refuses, stays silent, answers late, signs out
// or dies, and checks the messages shown, the commands sent and the folders created. A test sets
// the client's rules before the start and changes them or sends news while the program runs. Start
// is for runs whose attachment fails or is still open, StartAttached for those that begin
// attached. That something does not happen is checked by a wait with a short limit that has to run
// out.
constexpr int kNeverCall = 1052;

class SkypeLinkTest : public CProgramTest {
protected:
    // The Call button follows the connection, which makes it the visible sign that news has been
    // taken in.
    void AwaitCallButton(bool enabled)
    {
        m_ui.Await(
            UiQuery(kMainWindow, IDC_CALL).Where([=](const UiElement& button) { return button.enabled == enabled; }));
    }

    // Counts the messages open at this moment. To show that none appears, a caller has to repeat
    // it over some time.
    int OpenMessages() const
    {
        return std::ranges::count_if(m_ui.Elements(), [](const UiElement& e) { return e.kind == "QMessageBox"; });
    }

    /// In the settings dialog, which it confirms.
    void ChooseNeverToCall()
    {
        m_ui.Click({kMainWindow, IDC_SETTINGS});
        m_ui.Click({kSettings, kNeverCall});
        m_ui.Click({kSettings, kSettingsOk});
        m_ui.AwaitGone(kSettings);
    }

    /// The commands that change the call's video, in their order.
    std::vector<std::string> VideoCommands() const
    {
        // Filtering keeps the order, which matters because a camera is changed between a stop and
        // a start of the video.
        std::vector<std::string> commands = m_log->Commands();
        std::erase_if(commands, [](const std::string& c) {
            return !c.ends_with("_VIDEO_SEND") && !c.starts_with("SET VIDEO_IN");
        });
        return commands;
    }
};

TEST_F(SkypeLinkTest, ARefusalIsShownAndTheTrayStillQuits)
{
    // A rule reads "command=answer". Several answers are separated by "|" and used one after the
    // other, the last one for good; "~" holds an answer back until Answer is called. A command
    // without "=" removes its rule.
    CScriptedClient client({"NAME=ERROR 68"});
    Start();
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_ATTACHREFUSED_MSG"));
    ClickTrayIcon(Mouse::Right);
    m_ui.Click(ID_TRAY_QUIT);
    m_ui.AnswerMessage(IDYES);
    EXPECT_EQ(AwaitExit(), 0);
    // After the refusal nothing more may be sent, neither further attempts nor questions.
    EXPECT_THAT(m_log->Commands(), ElementsAre("NAME VV4Skype"));
}

TEST_F(SkypeLinkTest, AClientThatRefusesTheProtocolIsToldOfOnceAndTheNextOneIsAttached)
{
    std::optional<CScriptedClient> client(std::in_place, Command{"PROTOCOL=ERROR 9 Invalid protocol"});
    Start();
    m_ui.Await(UiQuery::OfKind("QMessageBox"));
    // Four asks show that the probe goes on behind the open message, which still must not bring up
    // a second one.
    ASSERT_TRUE(m_log->WaitFor("PROTOCOL 5", 4)); // the attachment's, then the probe's
    EXPECT_EQ(OpenMessages(), 1);

    // A client that takes the name meanwhile is attached once the message has been answered, and not before.
    client.reset();
    // Made before the new client, so that it counts what this one is sent and nothing of the
    // earlier asks.
    const CCommandLog newcomer;
    client.emplace();
    ASSERT_TRUE(newcomer.WaitFor("PROTOCOL 5"));
    // The question for the version comes with an attachment, so its absence for 3 s shows that the
    // program waits for the message to be answered.
    EXPECT_FALSE(WaitUntil([&] { return newcomer.Count("GET SKYPEVERSION") > 0; }, std::chrono::seconds(3)));
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_NOTAVAILABLE_MSG"));
    AwaitAttachment();
    EXPECT_EQ(OpenMessages(), 0);
}

TEST_F(SkypeLinkTest, AClientThatGetsThroughTheProbeButNotTheHandshakeIsToldOfOnce)
{
    const std::string failure = "ERROR 9 Invalid protocol";
    // The answers alternate: the attachment fails, the probe succeeds and so brings on the next
    // attachment, which fails again. The last failure repeats, so the probe then fails too and the
    // sequence ends.
    std::optional<CScriptedClient> client(
        std::in_place,
        Command{Format("PROTOCOL=%s|PROTOCOL 5|%s|PROTOCOL 5|%s", failure.c_str(), failure.c_str(), failure.c_str())});
    Start();
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_NOTAVAILABLE_MSG"));
    // The attachment's, the probe's, the attachment's, the probe's, the attachment's and the probe's.
    ASSERT_TRUE(m_log->WaitFor("PROTOCOL 5", 6));
    EXPECT_EQ(OpenMessages(), 0);

    // Another client is told of afresh.
    client.reset();
    // The probe succeeds and the attachment fails once more, but on a new client, so the message
    // is due again.
    client.emplace(Command{"PROTOCOL=PROTOCOL 5|" + failure});
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_NOTAVAILABLE_MSG"));
}

TEST_F(SkypeLinkTest, NobodySignedInHasNoFoldersUntilAHandleComesAndWhatIsChosenMeanwhileIsKept)
{
    // An answer without a name stands for nobody being signed in.
    CScriptedClient client({"GET CURRENTUSERHANDLE=CURRENTUSERHANDLE"});
    StartAttached();
    const std::string programData = UserDataFolder() + "Corvantile/VV4Skype";
    EXPECT_THAT(ListFolders(programData), ElementsAre(EndsWith("/ZTmp")));
    EXPECT_THAT(OpenedAddresses(), IsEmpty());
    // Chosen while there is no user folder to store it in; it has to turn up in the file once the
    // handle is known.
    ChooseNeverToCall();

    // Without the rule the client gives its usual handle, "tester", and the news makes the program
    // ask for it.
    client.SetRule("GET CURRENTUSERHANDLE");
    client.Notify("CONNSTATUS ONLINE");
    EXPECT_TRUE(WaitUntil([] { return OpenedAddresses().size() == 1; })) << "the getting-started page";
    EXPECT_TRUE(WaitUntil([] {
        const std::string stored = ReadFileText(UserFolder("tester") + "pref.ini").value_or("");
        return stored.find("\nGettingStart=1\n") != stored.npos && stored.find("\nLaunchAction=2\n") != stored.npos;
    }));
    // The temporary folder from before and now the user's.
    EXPECT_EQ(ListFolders(programData).size(), 2u);
}

TEST_F(SkypeLinkTest, AHandleThatFailsOnceIsAskedForAgainOnTheNextTick)
{
    CScriptedClient client({"GET CURRENTUSERHANDLE=ERROR 7 GET: invalid WHAT|CURRENTUSERHANDLE alice"});
    StartAttached();
    const std::string favorites = UserFolder("alice") + "FavorVVM/";
    // The short limit is part of the test: the repeated ask has to come with the next tick.
    EXPECT_TRUE(WaitUntil([&] { return FileExists(favorites + "set.txt"); }, std::chrono::seconds(2)));
    EXPECT_THAT(ListFiles(favorites, "*.vvm"), Not(IsEmpty()));
    ChooseNeverToCall();
    ASSERT_EQ(Quit(), 0);
    EXPECT_THAT(ReadFileText(UserFolder("alice") + "pref.ini").value_or(""), HasSubstr("\nLaunchAction=2\n"));

    // The client goes on with its last answer, so this run gets the handle at once and has to load
    // what the first one stored.
    StartAttached();
    m_ui.Click({kMainWindow, IDC_SETTINGS});
    EXPECT_TRUE(m_ui.Await({kSettings, kNeverCall}).checked);
}

TEST_F(SkypeLinkTest, AHandleThatComesLateHoldsUpNeitherTheTickNorTheWindow)
{
    CScriptedClient client({"GET CURRENTUSERHANDLE=ERROR 7 GET: invalid WHAT|~CURRENTUSERHANDLE alice"});
    StartAttached();
    // A ping while the handle is still unanswered shows that the tick goes on.
    EXPECT_TRUE(m_log->WaitFor("PING"));
    PressKeys("super+c");
    // The capture's format on offer proves that the window still handles its hot key.
    EXPECT_TRUE(WaitUntil([] { return OfferedFormat() == "1024x768 at 3"; })) << "the hot key was not heard";
    EXPECT_EQ(m_log->Count("GET CURRENTUSERHANDLE"), 2) << "one ask at a time, after the attachment's own";

    client.Answer();
    EXPECT_TRUE(WaitUntil([&] { return FileExists(UserFolder("alice") + "FavorVVM/set.txt"); }));
}

/// The attachment's ask for the handle fails and the tick's is never answered in time; every later one is at once.
struct UnansweredHandle {
    const char* name;
    bool news;                       ///< the client says that it is online
    std::chrono::milliseconds limit; ///< within which the folders come, from the news or from the unanswered ask
};

class AnUnansweredHandle : public SkypeLinkTest, public testing::WithParamInterface<UnansweredHandle> {};

// The first ask fails, the second is held back and the third names alice. Depending on the case
// the third comes from the news or from the deadline, and bob's late answer must then be ignored.
TEST_P(AnUnansweredHandle, IsAskedForAgainAndTheFoldersAreSetUpOnce)
{
    CScriptedClient client(
        {"GET CURRENTUSERHANDLE=ERROR 7 GET: invalid WHAT|~CURRENTUSERHANDLE bob|CURRENTUSERHANDLE alice"});
    StartAttached();
    ASSERT_TRUE(m_log->WaitFor("GET CURRENTUSERHANDLE", 2));
    if (GetParam().news)
        client.Notify("CONNSTATUS ONLINE");
    EXPECT_TRUE(WaitUntil([] { return FileExists(UserFolder("alice") + "FavorVVM/set.txt"); }, GetParam().limit));
    EXPECT_EQ(m_log->Count("GET CURRENTUSERHANDLE"), 3) << "one ask at a time, apart from the news's";
    AwaitCallButton(true);

    // The old ask's answer comes at last; the news after it shows when it has been heard.
    client.Answer();
    client.Notify("CONNSTATUS OFFLINE");
    AwaitCallButton(false);
    // The folders already belong to alice, so the late name may not set up a second user.
    EXPECT_FALSE(FolderExists(UserFolder("bob")));
}

const UnansweredHandle kUnansweredHandles[] = {
    {"OnNewsOfTheConnection", true, std::chrono::seconds(5)},
    {"OnceItsDeadlineHasPassed", false, kPatience},
};
INSTANTIATE_TEST_SUITE_P(Handles, AnUnansweredHandle, testing::ValuesIn(kUnansweredHandles),
                         [](const auto& handle) { return handle.param.name; });

TEST_F(SkypeLinkTest, AClientThatIsTooOldEndsTheProgram)
{
    CScriptedClient client({"GET SKYPEVERSION=SKYPEVERSION 2.5.0.154"});
    // Sets the camera past the program, as the user would have it, to show at the end that a
    // client refused for its age keeps it.
    AskClient("SET VIDEO_IN My Camera");
    Start();
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_VERSIONCHK_MSG"));
    EXPECT_EQ(AwaitExit(), 0);
    EXPECT_EQ(AskClient("GET VIDEO_IN"), "VIDEO_IN My Camera");
}

TEST_F(SkypeLinkTest, FollowsSigningOutAndInAndAClientThatIsKilled)
{
    std::optional<CScriptedClient> client(std::in_place);
    StartAttached();
    AwaitCallButton(true);
    client->Notify("CONNSTATUS OFFLINE");
    AwaitCallButton(false);
    client->Notify("CONNSTATUS CONNECTING");
    AwaitCallButton(true);

    // Set before the news, since the program tries to attach again after a sign-out and must then
    // be turned away.
    client->SetRule("NAME=CONNSTATUS OFFLINE");
    client->Notify("CONNSTATUS LOGGEDOUT");
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_NOTAVAILABLE_MSG"));
    AwaitCallButton(false);
    client->SetRule("NAME");
    // The number counts attachments since the start: the first, this one after signing in again,
    // and the third with a new client.
    AwaitAttachment(2);

    client.reset();
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_NOTAVAILABLE_MSG"));
    AwaitCallButton(false);
    client.emplace();
    AwaitAttachment(3);
    AwaitCallButton(true);
}

TEST_F(SkypeLinkTest, AClientThatWeStartedMayTakeItsTime)
{
    // /bin/true ends at once without doing anything, so the program has started its "client" and
    // yet finds none.
    SetMachineValue("Software\\Skype\\Phone", "SkypePath", "/bin/true");
    Start();
    // The tray's menu works from the first outcome on, which is "not available" here.
    ASSERT_TRUE(WaitUntil([&] {
        ClickTrayIcon(Mouse::Right);
        return WaitUntil([&] { return m_ui.Find(ID_TRAY_OPEN).has_value(); }, std::chrono::milliseconds(500));
    }));
    m_ui.Click(ID_TRAY_OPEN);
    EXPECT_FALSE(m_ui.Find(Text("ID_SKYPE_NOTAVAILABLE_MSG")));

    CScriptedClient client;
    AwaitAttachment();
}

TEST_F(SkypeLinkTest, ASilentClientHoldsUpNeitherTheWindowNorTheEnd)
{
    CScriptedClient client({"PING="});
    StartAttached();
    ASSERT_TRUE(m_log->WaitFor("PING"));
    m_ui.Click({kMainWindow, IDC_HELP});
    m_ui.Await(ID_HELP_ABOUT);

    // A stopped process answers nothing at all, not just no ping, and the program still has to end
    // normally.
    client.Signal(SIGSTOP);
    EXPECT_EQ(Quit(), 0);
}

TEST_F(SkypeLinkTest, TheEndGivesACallItsCameraBack)
{
    CScriptedClient client;
    AskClient("SET VIDEO_IN My Camera");
    StartAttached();
    PlaceCall();
    AwaitCallButton(true);
    EXPECT_EQ(Quit(), 0);

    std::vector<std::string> commands = VideoCommands();
    // Stops the test if there are fewer than three commands; stepping back three from the end
    // would otherwise leave the vector.
    ASSERT_GE(commands.size(), 3u);
    // The commands from the start of the call come earlier and are dropped.
    commands.erase(commands.begin(), commands.end() - 3);
    EXPECT_THAT(commands,
                ElementsAre("ALTER CALL 1 STOP_VIDEO_SEND", "SET VIDEO_IN My Camera", "ALTER CALL 1 START_VIDEO_SEND"));
}

TEST_F(SkypeLinkTest, AnEndDuringTheStartLeavesTheUsersCameraAlone)
{
    CScriptedClient client;
    AskClient("SET VIDEO_IN My Camera");
    Start();
    m_ui.Await(kMainWindow);
    // Quits without waiting for the attachment, so the end may fall into the middle of it.
    EXPECT_EQ(Quit(), 0);
    EXPECT_EQ(AskClient("GET VIDEO_IN"), "VIDEO_IN My Camera");
}

TEST_F(SkypeLinkTest, OurOwnCameraIsNeverTakenForTheUsers)
{
    CScriptedClient client;
    AskClient("SET VIDEO_IN ZQVirCam");
    StartAttached();
    EXPECT_EQ(Quit(), 0);
    // Handing back "the user's camera" must not mean our own, so the setting is expected to be
    // empty.
    EXPECT_EQ(AskClient("GET VIDEO_IN"), "VIDEO_IN");
}

/// A page tells of the missing attachment, and the link has news while its message is open.
struct PageMessage {
    const char* name;
    const char* keys; ///< that start a capture of the desktop, whose page tells; none for the media page
    const char* rule; ///< the client's, once the page's message is open
    std::vector<std::string> messages; ///< the page's, then those told after it
    bool attached;                     ///< once they are answered
};

class AMessageOfAPage : public SkypeLinkTest, public testing::WithParamInterface<PageMessage> {};

// The link's own message is answered first, then a page brings up its own and the client's rule
// changes behind it. Neither a second message nor an attachment may come before the answer.
TEST_P(AMessageOfAPage, IsTheOnlyOneOpenAndWhatComesMeanwhileIsToldAfterIt)
{
    CScriptedClient client({"NAME=CONNSTATUS OFFLINE"});
    Start();
    EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text("ID_SKYPE_NOTAVAILABLE_MSG"));
    if (GetParam().keys) {
        PressKeys(GetParam().keys);
    } else {
        m_ui.ShowTab(kMainWindow, 2);
        m_ui.Click({kMediaPage, IDC_RESOLUTION});
        m_ui.Click(Text("ID_DESKTOPSHARING_RESOLUTION") + ": 640x480");
    }
    m_ui.Await(UiQuery::OfKind("QMessageBox"));

    // The probe asks every second, and hears the news at the latest in the second round.
    const int probes = m_log->Count("NAME VV4Skype");
    client.SetRule(GetParam().rule);
    ASSERT_TRUE(m_log->WaitFor("NAME VV4Skype", probes + 1));
    EXPECT_FALSE(
        WaitUntil([&] { return OpenMessages() > 1 || m_log->Count("GET SKYPEVERSION") > 0; }, std::chrono::seconds(3)));
    // Answered in the order of the table: the page's message first, then what the link had to hold
    // back.
    for (const std::string& message : GetParam().messages)
        EXPECT_EQ(m_ui.AnswerMessage(IDOK), Text(message));
    if (GetParam().attached)
        AwaitAttachment();
    EXPECT_FALSE(WaitUntil([&] { return OpenMessages() > 0; }, std::chrono::seconds(3)));
}

// "NAME" alone removes the rule and makes the client available, so the first case ends attached;
// "ERROR 68" is a refusal, which is told once the page's message is gone.
const PageMessage kPageMessages[] = {
    {"AnAvailableClient", nullptr, "NAME", {"ID_SKYPE_NOTAVAILABLE_MSG"}, true},
    {"ARefusal", nullptr, "NAME=ERROR 68", {"ID_SKYPE_NOTAVAILABLE_MSG", "ID_SKYPE_ATTACHREFUSED_MSG"}, false},
    {"ARefusalDuringACapture",
     "super+c",
     "NAME=ERROR 68",
     {"ID_SKYPE_NOTAVAILABLE_MSG", "ID_SKYPE_ATTACHREFUSED_MSG"},
     false},
};
INSTANTIATE_TEST_SUITE_P(News, AMessageOfAPage, testing::ValuesIn(kPageMessages),
                         [](const auto& message) { return message.param.name; });

} // namespace
