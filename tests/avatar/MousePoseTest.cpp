/*
 * Collects the poses reported for one mouse move and compares them with worked values.
 */
#include "avatar/MousePose.h"

#include <gmock/gmock.h>

namespace {

std::vector<MousePose> Poses(CPoint last, CPoint cursor, CSize screen = {1920, 1080})
{
    std::vector<MousePose> poses;
    PoseAlongMouseMove(last, cursor, screen, [&](const MousePose& pose) { poses.push_back(pose); });
    return poses;
}

} // namespace

TEST(MousePose, RunsFromTheCursorBackToWhereItWas)
{
    const std::vector<MousePose> right = Poses({1190, 900}, {1200, 300});
    // Moving right from 1190 to 1200 gives both ends, 11 poses, all at the cursor's height. At x
    // 1200 the first value is 240 / 960 * 64 = 16.
    ASSERT_EQ(right.size(), 11u);
    EXPECT_EQ(right.front(), (MousePose{16, 30, 128, -150, -28}));
    EXPECT_EQ(right.back(), (MousePose{15, 30, 122, -150, -29}));

    EXPECT_EQ(Poses({1, 0}, {0, 0}), (std::vector{MousePose{-64, 67, -512, -337, -263}}));
    EXPECT_EQ(Poses({961, 0}, {960, 540}), std::vector{MousePose{}});
    EXPECT_EQ(Poses({52, 0}, {51, 50}, {100, 100}), (std::vector{MousePose{1, 0, 8, 0, 2}}));
}

TEST(MousePose, NeedsASidewaysMoveFromAKnownPlace)
{
    EXPECT_THAT(Poses({500, 100}, {500, 900}), testing::IsEmpty());
    // A last x of 0 counts as unknown.
    EXPECT_THAT(Poses({0, 100}, {500, 100}), testing::IsEmpty());
}
