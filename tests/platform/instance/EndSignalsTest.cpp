/*
 * Raises real signals in the test process and pumps a Qt event loop until the handler given to
 * CEndSignals has run. The cases in which a signal may kill the process run as death tests, in a
 * child.
 */
#include "platform/instance/EndSignals.h"

#include "support/Wait.h"

#include <QCoreApplication>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

namespace {

void (*HangUpHandler())(int)
{
    // With no new action given, sigaction only reads, so asking changes nothing.
    struct sigaction action {};
    sigaction(SIGHUP, nullptr, &action);
    return action.sa_handler;
}

TEST(EndSignals, EachCallsTheHandlerOnTheEventLoopAndAHangUpIgnoredFromTheStartStaysIgnored)
{
    int arguments = 0;
    const QCoreApplication application(arguments, nullptr);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int ends = 0;
        const CEndSignals signals([&] { ++ends; });
        raise(signal);
        EXPECT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return ends == 1;
        })) << strsignal(signal);
    }

    // As nohup starts a program.
    std::signal(SIGHUP, SIG_IGN);
    {
        const CEndSignals signals([] {});
        EXPECT_EQ(HangUpHandler(), SIG_IGN);
    }
    // Asked again after the destructor, which must not put the default in place of the ignoring it
    // found.
    EXPECT_EQ(HangUpHandler(), SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

TEST(EndSignalsDeathTest, ASecondHangUpAsksForTheEndAgainWhereASecondEndEndsAtOnce)
{
    // Back to back, before the event loop has seen the first, as a terminal that closes sends its two.
    const auto twice = [](int signal) {
        int arguments = 0;
        const QCoreApplication application(arguments, nullptr);
        int ends = 0;
        const CEndSignals signals([&] { ++ends; });
        raise(signal);
        raise(signal);
        const bool asked = WaitUntil([&] {
            QCoreApplication::processEvents();
            return ends > 0;
        });
        // Leaves without destructors or exit handlers. For SIGTERM and SIGINT the second raise is
        // expected to kill the child before it gets here.
        std::_Exit(asked ? 0 : 1);
    };
    EXPECT_EXIT(twice(SIGHUP), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(twice(SIGTERM), testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT(twice(SIGINT), testing::KilledBySignal(SIGINT), "");
}

} // namespace
