#include "platform/base/Ticker.h"

#include <future>
#include <gtest/gtest.h>
#include <pthread.h>

TEST(Ticker, ItsThreadBearsItsNameAsFarAsTheSystemKeepsIt)
{
    for (const std::string name : {"recorder", "a-name-of-twenty-six-chars"}) {
        std::promise<std::string> named;
        std::future<std::string> seen = named.get_future();
        const CTicker ticker(name.c_str(), [&, first = true]() mutable {
            char buffer[16] = {};
            if (std::exchange(first, false) && pthread_getname_np(pthread_self(), buffer, sizeof buffer) == 0)
                named.set_value(buffer);
            return std::chrono::hours(1);
        });
        EXPECT_EQ(seen.get(), name.substr(0, 15));
    }
}
