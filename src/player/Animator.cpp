#include "player/Animator.h"

#include "player/IdleMotion.h"

using enum Channel;

namespace {

// How slowly each part follows, in milliseconds.
constexpr float kMouthLag = 25;
constexpr float kEyeLag = 60;
constexpr float kHeadLag = 170;
constexpr float kEmphasisLag = 220;
constexpr float kScriptLag = 15;
constexpr float kReleaseLag = 130;
constexpr float kIdleFadeTime = 300;

// At a low frame rate a mean over the whole frame would blur every shape into one.
constexpr int64_t kLongestExposure = 70;

} // namespace

CPose CAnimator::Advance(int64_t now, const std::optional<CPose>& script)
{
    const int64_t elapsed = std::clamp<int64_t>(now - m_nLastTime, 0, 10000);
    m_nLastTime = now;

    // Looking half an exposure ahead costs nothing when the batch is there, and takes that much off the delay.
    const int64_t exposure = std::clamp<int64_t>(elapsed, 2, kLongestExposure);
    m_mouth.Approach(m_lips.MeanPose(now - exposure / 2, now + exposure / 2), elapsed, kMouthLag);
    m_eyes.current.Approach(script ? CPose() : m_eyes.target, elapsed, kEyeLag);
    m_head.current.Approach(script ? CPose() : m_head.target, elapsed, kHeadLag);
    m_script.Approach(script.value_or(CPose()), elapsed, script ? kScriptLag : kReleaseLag);
    // A speaker lifts brows and chin a little on the loud syllables.
    m_emphasis.Approach(CPose{{Brows, 0.6f}, {Pitch, -0.25f}} * m_mouth[Open], elapsed, kEmphasisLag);

    const float step = elapsed / kIdleFadeTime;
    m_fIdleShare += std::clamp((m_bIdle && !script ? 1 : 0) - m_fIdleShare, -step, step);
    return m_mouth + m_eyes.current + m_head.current + m_script + (IdlePose(now) + m_emphasis) * m_fIdleShare;
}
