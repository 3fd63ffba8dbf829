/*
 * Checks that a ticker runs its callback on a thread of the given name and can be woken early. The
 * callbacks ask for an hour's sleep, so a second tick within the test's patience has to come from
 * Wake.
 */
#include "platform/base/Ticker.h"
#include "support/Wait.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <pthread.h>

TEST(Ticker, ItsThreadBearsItsNameAsFarAsTheSystemKeepsIt)
{
    for (const std::string name : {"recorder", "a-name-of-twenty-six-chars"}) {
        std::promise<std::string> named;
        std::future<std::string> seen = named.get_future();
        const CTicker ticker(name.c_str(), [&, first = true]() mutable {
            // Linux keeps 15 characters and a terminating zero: the 26 characters come back as
            // "a-name-of-twent".
            char buffer[16] = {};
            if (std::exchange(first, false) && pthread_getname_np(pthread_self(), buffer, sizeof buffer) == 0)
                named.set_value(buffer);
            return std::chrono::hours(1);
        });
        EXPECT_EQ(seen.get(), name.substr(0, 15));
    }
}

TEST(Ticker, AWakeTicksOnceMoreAtOnceAlsoWhenItComesDuringATick)
{
    std::atomic<int> ticks = 0;
    std::promise<void> woken;
    CTicker ticker("test", [&, wait = woken.get_future().share()]() mutable {
        // Holds the second tick until the test has called Wake, so that this wake surely falls
        // within a tick.
        if (++ticks == 2)
            wait.wait();
        return std::chrono::hours(1);
    });
    ASSERT_TRUE(WaitUntil([&] { return ticks == 1; }));
    ticker.Wake(); // while it sleeps
    ASSERT_TRUE(WaitUntil([&] { return ticks == 2; }));
    ticker.Wake(); // while the second tick is under way
    woken.set_value();
    EXPECT_TRUE(WaitUntil([&] { return ticks == 3; }));
}
