/*
 * Feeds a CAnimator with a made-up clock and checks the poses that speech, pointer, script and
 * idle motion lead to. Run passes the time in frames and returns the last pose, so no test waits
 * in real time. Idle motion is off at first, because it would disturb the exact comparisons.
 */
#include "player/Animator.h"

#include <gmock/gmock.h>

using enum Channel;

namespace {

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest()
    {
        m_animator.SetIdle(false);
        m_animator.Advance(m_nNow, std::nullopt);
    }

    /// The last of the frames, 60 ms apart, that fit into the time.
    CPose Run(int milliseconds, const std::optional<CPose>& script = std::nullopt)
    {
        CPose pose;
        // Whole frames only: 1500 gives 25 of them, less than 60 none and so an empty pose.
        for (; milliseconds >= 60; milliseconds -= 60)
            pose = m_animator.Advance(m_nNow += 60, script);
        return pose;
    }

    void Say(int viseme, float strength)
    {
        m_animator.Lips().OpenBatch(m_nNow);
        m_animator.Lips().Add(0, 100, viseme, strength);
    }

    CAnimator m_animator;
    int64_t m_nNow = 1'000'000;
};

TEST_F(AnimatorTest, TheMouthFollowsSpeechAtOnceAndRestsAfterIt)
{
    Say(kVisemeOpen, 1);
    const float loud = Run(60)[Open];
    EXPECT_GT(loud, 0.8f);
    EXPECT_EQ(Run(360), CPose());

    Say(kVisemeOpen, 0.2f);
    EXPECT_THAT(Run(60)[Open], testing::AllOf(testing::Gt(0.25f), testing::Lt(loud * 0.6f)));
}

TEST_F(AnimatorTest, ANewBatchReplacesWhatHasNotBeenShown)
{
    m_animator.Lips().OpenBatch(m_nNow);
    m_animator.Lips().Add(0, 5000, kVisemeOpen, 1);
    m_animator.Lips().Add(5000, 5000, kVisemeOpen, 1);
    Run(120);
    Say(kVisemeClosed, 1);
    EXPECT_LT(Run(60)[Open], 0.1f);
    // By now 120 + 60 + 6000 = 6180 ms have passed, so the second half of the old batch would
    // still hold the mouth open.
    EXPECT_EQ(Run(6000), CPose());
}

TEST_F(AnimatorTest, AScriptTakesOverFromThePointerAndHandsBackSmoothly)
{
    m_animator.AimHead({{Yaw, 1}});
    EXPECT_LT(Run(60)[Yaw], 0.5f);
    EXPECT_EQ(Run(1500)[Yaw], 1);

    const CPose smile{{Smile, 1}};
    EXPECT_EQ(Run(1500, smile), smile);
    EXPECT_GT(Run(60)[Smile], 0.5f);
    EXPECT_EQ(Run(1500), (CPose{{Yaw, 1}}));
}

TEST_F(AnimatorTest, IdleMotionBlinksAndNeverJerksTheHead)
{
    m_animator.SetIdle(true);
    int blinks = 0;
    CPose before;
    for (int frame = 0; frame < 1000; ++frame) {
        const CPose pose = Run(60);
        // Counts just the frame in which the lid passes 0.9, so a blink that lasts several frames
        // counts once.
        blinks += pose[LeftLid] > 0.9f && before[LeftLid] <= 0.9f;
        EXPECT_NEAR(pose[Roll], before[Roll], 0.05f);
        before = pose;
    }
    EXPECT_THAT(blinks, testing::AllOf(testing::Ge(14), testing::Le(17))) << "in a minute";
}

} // namespace
