/*
 * Polls a condition, or times repeated calls, on the caller's thread, by the steady clock so that
 * setting the system time changes nothing.
 */
#include "support/Wait.h"

#include <algorithm>
#include <thread>

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition comes before the look at the clock, so it runs at least once even with a limit
    // of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::chrono::milliseconds LongestRound(std::chrono::milliseconds span, const std::function<void()>& round)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration longest{};
    for (const Clock::time_point end = Clock::now() + span; Clock::now() < end;) {
        const Clock::time_point start = Clock::now();
        round();
        longest = std::max(longest, Clock::now() - start);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
}
