/*
 * Plays a parent that renders at the first nudge later than its period, and checks that the
 * schedule adapts to a changed period within two frames.
 */
#include "player/NudgeSchedule.h"

#include <gtest/gtest.h>

namespace {

/// When a parent with this period renders its next frame, and after how many nudges.
std::pair<int, int> NextFrame(CNudgeSchedule& schedule, int period)
{
    std::optional<int> time = schedule.Restart();
    for (int nudges = 1; time; ++nudges) {
        // Advance runs before the present time is judged. When it has no further time the loop
        // ends, and the result is {0, 0}.
        const int now = *std::exchange(time, schedule.Advance());
        if (now > period)
            return {now, nudges};
    }
    return {};
}

TEST(NudgeSchedule, MeetsANewPeriodByTheSecondFrameAndThenNeedsTwoNudges)
{
    CNudgeSchedule schedule;
    for (int period : {60, 200, 30, 45, 40, 100, 50}) {
        NextFrame(schedule, period);
        EXPECT_EQ(NextFrame(schedule, period).first, period + 1);
        EXPECT_EQ(NextFrame(schedule, period), std::pair(period + 1, period == 30 ? 1 : 2));
    }
    EXPECT_EQ(NextFrame(schedule, 1000), std::pair(0, 0)) << "it gives up";
    EXPECT_EQ(NextFrame(schedule, 30).first, 31);
}

} // namespace
