/*
 * Checks how a second CSingleInstance hands a text to the first through a Unix socket in the
 * private temporary folder. The fixture holds the first instance and the Qt application whose
 * events must be pumped while it listens. A test first misbehaves through SendRaw and then calls
 * ReceivedUpTo, whose result shows whether anything but the proper text got through.
 */
#include "platform/instance/SingleInstance.h"

#include "platform/base/Folders.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <filesystem>
#include <future>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace {

class SingleInstanceTest : public testing::Test {
protected:
    static bool PumpUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }

    /// Connects without the manners of CSingleInstance.
    static CFileDescriptor SendRaw(const std::string& path, std::string_view bytes)
    {
        CFileDescriptor peer(socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{AF_UNIX};
        // The address starts out zeroed and its last byte is never written, so the path stays
        // terminated.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        if (connect(peer.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return CFileDescriptor();
        send(peer.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        return peer;
    }

    /// Hands over a text in the proper way, and gives all that the first instance has received by then.
    std::vector<std::string> ReceivedUpTo(const std::string& text)
    {
        std::vector<std::string> texts;
        const auto listener = m_first.Listen([&](HandOver handOver) { texts.push_back(handOver.text); });
        const CSingleInstance second("test");
        EXPECT_FALSE(second.IsFirst());
        // Sends from another thread, because this one has to pump the events that the listener
        // lives on.
        auto sent = std::async(std::launch::async, [&] { return second.Send(text); });
        EXPECT_TRUE(PumpUntil([&] { return !texts.empty() && texts.back() == text; }));
        EXPECT_TRUE(sent.get());
        return texts;
    }

    // QCoreApplication keeps a reference to this count, so it has to be declared first and outlive
    // the application.
    int m_iArguments = 0;
    QCoreApplication m_application{m_iArguments, nullptr};
    const CSingleInstance m_first{"test"};
    const std::string m_strSocket = PrivateTempFolder() + "hand-over";
};

TEST_F(SingleInstanceTest, AWholeTextArrivesPastSendersThatStallOrBreakOff)
{
    ASSERT_TRUE(m_first.IsFirst());
    const CFileDescriptor stalled = SendRaw(m_strSocket, "never ends");
    // This descriptor is a temporary and closes with the statement, in the middle of a text, while
    // the one above stays open to the end.
    ASSERT_TRUE(SendRaw(m_strSocket, "call,ann"));
    const std::string text(300000, 'x');
    EXPECT_TRUE(ReceivedUpTo(text) == std::vector{text});
}

TEST_F(SingleInstanceTest, AnotherUserIsNotHeardEvenPastTheFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can act as another user";
    std::filesystem::permissions(PrivateTempFolder(), std::filesystem::perms::all);
    std::filesystem::permissions(m_strSocket, std::filesystem::perms::all);
    const std::string folder = std::filesystem::path(m_strSocket).parent_path();

    const pid_t stranger = fork();
    // Enters the folder while still root and then connects by relative name, so the folders above
    // it need not admit the other user. The seven bytes are "theirs" with its terminating zero.
    // _exit keeps the child from running the parent's cleanup.
    if (stranger == 0)
        _exit(chdir(folder.c_str()) == 0 && setuid(65534) == 0 && SendRaw("hand-over", {"theirs", 7}) ? 0 : 1);
    int status = -1;
    waitpid(stranger, &status, 0);
    // Comes before the assertion, which would leave the test with the folder still open to all.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ASSERT_EQ(status, 0);
    EXPECT_THAT(ReceivedUpTo("ours"), testing::ElementsAre("ours"));
}

} // namespace
