#include "components/skype/Skype.h"

#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "support/SkypeClient.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <csignal>
#include <gmock/gmock.h>
#include <thread>

using testing::ElementsAre;

namespace {

using Texts = std::vector<std::string>;

class SkypeTest : public testing::Test, CSkypeEvents {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 0;
        static const QCoreApplication application(argc, nullptr);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_skype.Create({}));
        m_skype.SetCacheEnabled(false);
    }

    void Attach()
    {
        m_skype.RequestAttach(5, false);
        ASSERT_THAT(NextEvents(2), ElementsAre("attach 1", "attach 0"));
    }

    /// Also those that have come meanwhile.
    Texts NextEvents(size_t count)
    {
        EXPECT_TRUE(WaitUntil([&] {
            while (m_events.size() < count && m_skype.DispatchEvent(*this)) {
            }
            return m_events.size() == count;
        }));
        while (m_skype.DispatchEvent(*this)) {
        }
        return std::exchange(m_events, {});
    }

    CSkype m_skype;

private:
    void OnAttachmentStatus(AttachStatus status) override { m_events.push_back(Format("attach %d", int(status))); }
    void OnConnectionStatus(ConnectionStatus status) override
    {
        m_events.push_back(Format("connection %d", int(status)));
    }
    void OnCallStatus(const CSkypeCallDriver& call, CallStatus status) override
    {
        m_events.push_back(Format("call %d: %d", call.GetCallId(), int(status)));
    }
    void OnErrorSkype(const SkypeCommand& command, int number, const std::string& description) override
    {
        m_events.push_back(Format("%s: error %d, %s", command.text.c_str(), number, description.c_str()));
    }

    Texts m_events;
};

TEST_F(SkypeTest, FollowsACallFromStartToEnd)
{
    CScriptedClient client({"GET USER anna FULLNAME=!USER anna FULLNAME Anna Müller"});
    Attach();
    EXPECT_EQ(m_skype.GetUserIdentity(), "tester");
    EXPECT_EQ(m_skype.GetConnectionState(), ConnectionStatus::Online);
    EXPECT_EQ(m_skype.GetContact("anna").GetDisplayName(), "");
    EXPECT_EQ(m_skype.GetContact("anna").GetFullName(), "Anna Müller");
    EXPECT_EQ(m_skype.GetCallsInProgress().GetCount(), 0);

    ASSERT_TRUE(m_skype.StartCallTo("anna"));
    EXPECT_THAT(NextEvents(2), ElementsAre("call 1: 4", "call 1: 5"));
    ASSERT_TRUE(m_skype.StartCallTo("+4912345"));
    EXPECT_THAT(NextEvents(2), ElementsAre("call 2: 4", "call 2: 5"));

    const CSkypeCallsDriver calls = m_skype.GetCallsInProgress();
    ASSERT_EQ(calls.GetCount(), 2);
    const CSkypeCallDriver call = calls.GetItem(2);
    EXPECT_EQ(call.GetCallState(), CallStatus::InProgress);
    EXPECT_TRUE(call.HasVideo());
    call.StopCallVideo();
    EXPECT_FALSE(call.HasVideo());
    call.StartCallVideo();
    EXPECT_EQ(call.GetVideoState2(), VideoSendStatus::Running);

    for (const char* device : {"USB Camera (left)", ""}) {
        m_skype.GetSettingsObject().SetVideoInDevice(device);
        EXPECT_EQ(m_skype.GetSettingsObject().GetVideoInDevice(), device);
    }

    EXPECT_EQ(CSkypeCallDriver(m_skype, 9).GetCallState(), CallStatus::Unknown);
    AskClient("SET CALL 2 STATUS FINISHED");
    EXPECT_THAT(NextEvents(2), ElementsAre("GET CALL 9 STATUS: error 11, Invalid call id", "call 2: 7"));
}

TEST_F(SkypeTest, ReportsARefusalAndSendsNothingMore)
{
    const CCommandLog log;
    CScriptedClient client({"NAME=ERROR 68"});
    m_skype.RequestAttach(5, true);
    EXPECT_THAT(NextEvents(2), ElementsAre("attach 1", "attach 2"));
    EXPECT_EQ(m_skype.GetUserIdentity(), "");
    ASSERT_TRUE(log.WaitFor("NAME VV4Skype"));
    EXPECT_THAT(log.Commands(), ElementsAre("NAME VV4Skype"));
}

TEST_F(SkypeTest, AClientThatFailsTheProtocolIsToldOfOnceAndTriedAgainAtTheProbesPace)
{
    m_skype.SetCommandTimeout(300);
    for (const char* failure : {"PROTOCOL=ERROR 9 Invalid protocol", "PROTOCOL="}) {
        {
            const CCommandLog log;
            CScriptedClient client({failure});
            m_skype.RequestAttach(5, false);
            EXPECT_THAT(NextEvents(2), ElementsAre("attach 1", "attach 3")) << failure;
            const int64_t told = TickCount();
            ASSERT_TRUE(log.WaitFor("PROTOCOL 5", 4));
            EXPECT_GE(TickCount() - told, 2000) << "three probes, a second apart";
            EXPECT_EQ(log.Count("NAME VV4Skype"), log.Count("PROTOCOL 5"));
            EXPECT_THAT(NextEvents(0), ElementsAre());

            client.SetRule("PROTOCOL");
            EXPECT_THAT(NextEvents(1), ElementsAre("attach 4"));
            Attach();
        }
        EXPECT_THAT(NextEvents(2), ElementsAre("connection 4", "attach 3"));
    }
}

TEST_F(SkypeTest, WaitsForAClientAndForItsUser)
{
    m_skype.RequestAttach(5, false);
    EXPECT_THAT(NextEvents(1), ElementsAre("attach 3"));
    EXPECT_FALSE(m_skype.GetClientObject().IsClientRunning());

    const CCommandLog log;
    CScriptedClient client({"NAME=CONNSTATUS OFFLINE"});
    ASSERT_TRUE(log.WaitFor("NAME VV4Skype", 2));
    EXPECT_TRUE(m_skype.GetClientObject().IsClientRunning());
    EXPECT_EQ(m_skype.GetAttachState(), AttachStatus::NotAvailable);

    for (const char* signOut : {"CONNSTATUS LOGGEDOUT", "USERSTATUS LOGGEDOUT"}) {
        client.SetRule("NAME");
        EXPECT_THAT(NextEvents(1), ElementsAre("attach 4"));
        Attach();
        client.SetRule("NAME=CONNSTATUS OFFLINE");
        client.Notify(signOut);
        EXPECT_THAT(NextEvents(2), ElementsAre("connection 4", "attach 3"));
    }
}

TEST_F(SkypeTest, AKilledClientEndsTheWaitAndMayComeBack)
{
    {
        const CCommandLog log;
        CScriptedClient client({"PING="});
        Attach();
        const std::jthread killer([&] {
            EXPECT_TRUE(log.WaitFor("PING"));
            client.Signal(SIGKILL);
        });
        EXPECT_EQ(m_skype.PostCommand(CSkype::MakeCommand(20, "PING", "PONG", true, 3600000)), "");
    }
    EXPECT_THAT(NextEvents(2), ElementsAre("connection 4", "attach 3"));

    CScriptedClient client;
    EXPECT_THAT(NextEvents(1), ElementsAre("attach 4"));
    Attach();
}

TEST_F(SkypeTest, SilenceCostsACommandItsTimeoutOnly)
{
    CScriptedClient client({"PING="});
    Attach();
    const int64_t start = TickCount();
    EXPECT_EQ(m_skype.PostCommand(CSkype::MakeCommand(20, "PING", "PONG", true, 500)), "");
    EXPECT_GE(TickCount() - start, 499);
    EXPECT_LT(TickCount() - start, 15000); // far below the bus's own time-out
    EXPECT_EQ(m_skype.GetUserIdentity(), "tester");
}

TEST_F(SkypeTest, GarbageAndStrangersChangeNothing)
{
    CScriptedClient client({"SEARCH=CALLS x, -1, 99999999999, 7,,", "GET VIDEO_IN=VIDEO_INPUT x"});
    Attach();
    EXPECT_EQ(m_skype.GetCallsInProgress().GetCount(), 1);
    EXPECT_EQ(m_skype.GetSettingsObject().GetVideoInDevice(), "");

    for (const char* garbage : {"", " ", "#", "#x", "CALL", "CALL x STATUS INPROGRESS", "CALL 1 DURATION 5", "%s%n",
                                "#77 CALL 1 STATUS INPROGRESS", "#78 CONNSTATUS LOGGEDOUT"})
        client.Notify(garbage);

    const auto names = RunCommand({"dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
                                   "/", "org.freedesktop.DBus.ListNames"});
    int reached = 0;
    for (const std::string& name : Split(names.value(), ' ')) {
        reached += name.starts_with(':') &&
                   RunCommand({"dbus-send", "--session", "--print-reply", "--reply-timeout=2000", "--dest=" + name,
                               "/com/Skype/Client", "com.Skype.API.Client.Notify", "string:CONNSTATUS LOGGEDOUT"});
    }
    EXPECT_EQ(reached, 1);

    client.Notify("CONNSTATUS PAUSING");
    EXPECT_THAT(NextEvents(1), ElementsAre("connection 2"));
    EXPECT_TRUE(m_skype.IsAttached());
}

TEST_F(SkypeTest, NoNameAddsWordsOrLinesToACommand)
{
    CScriptedClient client;
    Attach();
    const CCommandLog log;
    for (const char* handle : {"", "anna, bert", "anna bert", "anna\nPING", "anna\"", "ännä"}) {
        EXPECT_FALSE(m_skype.StartCallTo(handle));
        EXPECT_EQ(m_skype.GetContact(handle).GetFullName(), "");
    }
    EXPECT_FALSE(m_skype.StartCallTo("anna", "b c"));
    m_skype.GetSettingsObject().SetVideoInDevice("Camera\nCALL anna");

    m_skype.GetClientObject().ShowCallWindow();
    ASSERT_TRUE(log.WaitFor("FOCUS"));
    EXPECT_THAT(log.Commands(), ElementsAre("FOCUS"));
}

} // namespace
