// The controls below the pages, and the web pages and the update check that go with them.
#include "app/ResourceIds.h"
#include "common/LanguageTable.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "support/Cameras.h"
#include "support/HttpServer.h"
#include "support/ProgramTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// Clicks the controls of the main window and checks what they cause: pages opened, requests at a
// local web server, commands to the client, camera frames and slider positions. Product values,
// and the scripted client where one is used, are set up before StartAttached, so that the program
// meets them while starting. It opens a page at its start, and the numbers given to AwaitOpened
// count from that one. Results are awaited by condition, since the program answers a click in its
// own time.
class ControlsTest : public CProgramTest {
protected:
    void Click(int id) { m_ui.Click({kMainWindow, id}); }

    // Counts from 1 in the order of opening, so 2 gives the second address even if a third has
    // followed. If it does not come in time, at() throws after the failed expectation.
    static std::string AwaitOpened(size_t count)
    {
        EXPECT_TRUE(WaitUntil([=] { return OpenedAddresses().size() >= count; }));
        return OpenedAddresses().at(count - 1);
    }
};

TEST_F(ControlsTest, WithoutAWebServerEveryPageIsTheGuide)
{
    StartAttached();
    EXPECT_EQ(AwaitOpened(1), ProgramFolderPath("guide.html"));
    EXPECT_TRUE(FileExists(AwaitOpened(1)));
    Click(IDC_HELP);
    m_ui.Click(ID_HELP_SUPPORT);
    EXPECT_EQ(AwaitOpened(2), ProgramFolderPath("guide.html"));
}

TEST_F(ControlsTest, AnnouncesANewVersionAndOpensTheServersPages)
{
    const CHttpServer server([](auto&) { return CHttpServer::Page("1\r\n2.1\r\nhttps://example.com/new?a=b\r\n"); });
    SetProductValue("Web Server", server.Address());
    SetProductValue("Language ID", "8");
    // The ampersand and the space show that the value is escaped in the query: the server has to
    // see a%26b%20c.
    SetProductValue("OEM", "a&b c");
    StartAttached();
    EXPECT_EQ(AwaitOpened(1), server.Address() + "/gettingstarted?lang=8");

    // Yes opens the address that stands in the third line of the server's reply.
    EXPECT_EQ(m_ui.AnswerMessage(IDYES), Text("ID_MAIN_NEWVERSION_MSG", LanguageColumnFor(8)));
    EXPECT_EQ(AwaitOpened(2), "https://example.com/new?a=b");
    // ElementsAre allows exactly one request here, so the update check must have asked once and
    // not again.
    ASSERT_THAT(
        server.Requests(),
        ElementsAre(StartsWith("GET /function/installerupdate.asp?poid=a%26b%20c&ppid=460&plid=8&pvid=2.0.1 HTTP/")));
    EXPECT_THAT(server.Requests()[0], HasSubstr("User-Agent: " + m_ui.Await(kMainWindow).text + "\r\n"));

    const std::string link = server.Address() + "/templates/linkcount/linkcount.asp?lid=";
    const std::pair<int, std::string> pages[] = {
        {ID_HELP_CONTENTS, link + "QVBenu8&param=lang=8"},
        {ID_HELP_SUPPORT, link + "QVBenu9&param=lang=8"},
        {ID_HELP_ADDFROMWEB, server.Address() + "/ContentStore/addfromweb.aspx?lang=8"},
        {ID_HELP_MAKERWEB, link + "QVBenu5&param=lang=8"},
        {ID_HELP_PRODUCTWEB, link + "QVBenu1&param=lang=8"},
    };
    // The starting page and that of the new version are already counted, so the first menu command
    // opens number 3.
    size_t opened = 2;
    for (const auto& [command, address] : pages) {
        Click(IDC_HELP);
        m_ui.Click(command);
        EXPECT_EQ(AwaitOpened(++opened), address);
    }
}

TEST_F(ControlsTest, ASlowWebServerDoesNotDelayTheEnd)
{
    const CHttpServer server([](auto&) { return ""; });
    SetProductValue("Web Server", server.Address());
    StartAttached();
    // Quitting begins only when the request has arrived; otherwise none might be pending and the
    // time measured would prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }));
    const int64_t start = TickCount();
    EXPECT_EQ(Quit(), 0);
    EXPECT_LT(TickCount() - start, 20000); // the request itself would wait for 30 seconds
}

TEST_F(ControlsTest, TheCallButtonShowsTheClientAndDocksBesideIt)
{
    StartAttached();
    const CRect before = m_ui.Await(kMainWindow).rect;
    // Puts the client in a place where docking beside it forces the main window to move, which the
    // wait for a changed rectangle below depends on.
    RunCommand(
        {"xdotool", "search", "--class", "tSkMainForm", "windowmove", "%@", std::to_string(before.left - 200), "40"});
    const CRect client =
        m_standIn.Await(UiQuery::OfKind("QWidget").Where([](const UiElement& e) { return e.rect.left > 200; })).rect;

    Click(IDC_CALL);
    EXPECT_TRUE(m_log->WaitFor("FOCUS"));
    // Waits for a rectangle other than the old one, as the first reading after the click could
    // still be the position before docking.
    const CRect after =
        m_ui.Await(UiQuery(kMainWindow).Where([&](const UiElement& e) { return e.rect != before; })).rect;
    EXPECT_NEAR(after.left, client.right, 4); // two window borders lie between them
    EXPECT_EQ(after.top, before.top);
}

TEST_F(ControlsTest, VideoOffSendsTheLogo)
{
    const CTempFolder folder;
    ASSERT_TRUE(RunCommand({"convert", ProgramFolderPath("vv4slogo.bmp"), "-depth", "8", folder.Path("logo.ppm")}));
    const Quarters logo = CameraFrame::Read(folder.Path("logo.ppm")).value().GetQuarters();

    StartAttached();
    const CCameraReader reader;
    // Neither black nor the logo, which leaves the avatar's picture. Seeing it first proves that
    // the click, and not the start, brought the logo.
    const auto showsOther = [&](const CameraFrame& frame) { return !frame.IsBlack() && !frame.Shows(logo); };
    ASSERT_TRUE(reader.WaitForFrame(showsOther));
    Click(IDC_VIDEO_ONOFF);
    ASSERT_TRUE(reader.WaitToShow(logo));
    // More than ten further frames have to arrive and the newest must still be the logo, so the
    // video goes on while it is off for the user.
    const int frames = reader.FrameCount();
    ASSERT_TRUE(WaitUntil([&] { return reader.FrameCount() > frames + 10; }));
    EXPECT_TRUE(reader.Newest()->Shows(logo));

    // The label switches the video back on, just as the button switched it off.
    Click(IDC_VIDEO_LABEL);
    EXPECT_TRUE(reader.WaitForFrame(showsOther));
}

TEST_F(ControlsTest, StepButtonsMoveTheSliders)
{
    StartAttached();
    // The rows build on each other and cannot be reordered. The mixer goes from 100 to 50 to 0;
    // the volume goes down by halves to 0 and up again, with 65535 / 2 giving 32767 in whole
    // numbers.
    const struct {
        int button;
        int slider;
        int position;
    } steps[] = {
        {IDC_MIXER_UP, IDC_MIXER, 100},       {IDC_MIXER_DOWN, IDC_MIXER, 50},  {IDC_MIXER_DOWN, IDC_MIXER, 0},
        {IDC_VOLUME_DOWN, IDC_VOLUME, 32767}, {IDC_VOLUME_DOWN, IDC_VOLUME, 0}, {IDC_VOLUME_UP, IDC_VOLUME, 32767},
        {IDC_VOLUME_UP, IDC_VOLUME, 65535},
    };
    for (const auto& step : steps) {
        Click(step.button);
        m_ui.Await(
            UiQuery(kMainWindow, step.slider).Where([&](const UiElement& e) { return e.value == step.position; }));
    }
}

TEST_F(ControlsTest, EveryLanguageFitsTheMainWindow)
{
    CScriptedClient client;
    StartAttached();
    // StartAttached accounts for the first attachment, so the first language waits for the second.
    int attachments = 1;
    for (const CLanguage& language : kLanguages) {
        // The user's language is read after each attachment.
        client.SetRule("NAME=CONNSTATUS OFFLINE");
        // The client reports the logout before the settings change, and its rule is lifted only
        // after they are written. In another order the new attachment could read the previous
        // language.
        client.Notify("CONNSTATUS LOGGEDOUT");
        m_ui.AnswerMessage(IDOK);
        WriteSettings({Format("LanguageID=%d", language.code)}, "tester");
        client.SetRule("NAME");
        AwaitAttachment(++attachments);

        const int column = LanguageColumnFor(language.code);
        EXPECT_EQ(m_ui.Await({kMainWindow, IDC_VIDEO_LABEL}).text, Text("ID_MAIN_VCONOFFTEXT", column));
        EXPECT_EQ(m_ui.Await({kMainWindow, IDC_CALL}).tip, Text("ID_MAIN_CONTACT_TIPS", column));
        // Awaiting the title in the new language keeps the clipping check from measuring texts of
        // the previous one.
        m_ui.Await(Text("ID_MAIN_AVATAR_TITLE", column));
        EXPECT_THAT(m_ui.ClippedTexts(), IsEmpty()) << language.key;

        ClickTrayIcon(Mouse::Right);
        m_ui.Click(ID_TRAY_QUIT);
        // The button reads "&Yes" for the locale en and must read otherwise for the rest. The No
        // below keeps the program running for the next language.
        EXPECT_EQ(m_ui.Await(IDYES).text == "&Yes", language.locale == std::string("en")) << language.key;
        m_ui.AnswerMessage(IDNO);
    }
}

} // namespace
