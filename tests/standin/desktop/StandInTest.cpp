// The stand-in as a program: it ends with the program that started it, however early that one ends.
#include "components/skype/SkypeDrivers.h"
#include "platform/base/Text.h"
#include "support/Process.h"
#include "support/Sandbox.h"
#include "support/SkypeClient.h"
#include "support/Wait.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace {

struct Parent {
    const char* name;
    const char* script; ///< starts the stand-in, "$0", and writes its id
    bool killedOnceUp;  ///< or else it ends at once by itself
};

TEST(StandIn, EndsWithTheProgramThatStartedIt)
{
    // An orphan becomes this process's child, which sees it end.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const Parent parents[] = {
        {"that has ended before the stand-in looks", R"((while kill -0 $$; do sleep 0.01; done; exec "$0") & echo $!)",
         false},
        {"that is killed once the stand-in is up", R"("$0" & echo $!; wait)", true},
    };
    for (const Parent& parent : parents) {
        SCOPED_TRACE(parent.name);
        CProcess program({"sh", "-c", Format("export %s=$$; %s", kClientParentVariable, parent.script),
                          ProgramFolderPath("vv4skype-standin")});
        ASSERT_TRUE(WaitUntil([&] { return program.Output().ends_with('\n'); }));
        const pid_t standIn = ParseInt(program.Output());
        if (parent.killedOnceUp) {
            ASSERT_TRUE(WaitUntil([] { return AskClient("PING") == "PONG"; }));
            program.Signal(SIGKILL);
        }
        EXPECT_TRUE(program.Wait());
        const bool ended = WaitUntil([&] { return waitpid(standIn, nullptr, WNOHANG) == standIn; });
        EXPECT_TRUE(ended);
        if (!ended) {
            kill(standIn, SIGKILL);
            waitpid(standIn, nullptr, 0);
        }
    }
}

} // namespace
