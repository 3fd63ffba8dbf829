/*
 * Adds, scales, clamps and eases poses channel by channel. Sums and products may leave the range
 * until Clamped brings them back.
 */
#include "player/face/Pose.h"

#include <cmath>

CPose::CPose(std::initializer_list<std::pair<Channel, float>> values)
{
    for (const auto& [channel, value] : values)
        (*this)[channel] = value;
}

CPose CPose::operator+(const CPose& other) const
{
    CPose sum = *this;
    for (int i = 0; i < kChannelCount; ++i)
        sum.m_values[i] += other.m_values[i];
    return sum;
}

CPose CPose::operator*(float factor) const
{
    CPose product = *this;
    for (float& value : product.m_values)
        value *= factor;
    return product;
}

CPose CPose::Clamped() const
{
    using enum Channel;
    CPose pose = *this;
    for (float& value : pose.m_values)
        value = std::clamp(value, -1.0f, 1.0f);
    // These have no negative end, so the clamp to -1 is not enough.
    for (Channel channel : {LeftLid, RightLid, Squint, Open, Round, Teeth, Tongue})
        pose[channel] = std::max(pose[channel], 0.0f);
    return pose;
}

void CPose::Approach(const CPose& target, float elapsed, float lag)
{
    constexpr float kInvisible = 0.004f;
    // The share of the distance still left: about 0.37 when elapsed equals lag.
    const float remaining = std::exp(-elapsed / lag);
    for (int i = 0; i < kChannelCount; ++i) {
        const float distance = (m_values[i] - target.m_values[i]) * remaining;
        // The distance alone would shrink without ending, so below 0.004 the channel takes the
        // target's exact value.
        m_values[i] = target.m_values[i] + (std::abs(distance) < kInvisible ? 0 : distance);
    }
}
