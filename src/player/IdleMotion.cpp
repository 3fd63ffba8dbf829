#include "player/IdleMotion.h"

#include <cmath>
#include <numbers>

using enum Channel;

namespace {

/// A number from 0 to 1 that depends on nothing but its arguments.
float Noise(int64_t step, int stream)
{
    uint64_t bits = (static_cast<uint64_t>(step) * 16 + stream) * 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 31) * 0xBF58476D1CE4E5B9;
    return (bits >> 40) / static_cast<float>(1 << 24);
}

/// Goes to a new value from -1 to 1 in every period, and takes `travel` milliseconds to get there.
float Wander(int64_t time, int period, int travel, int stream)
{
    const int64_t step = time / period;
    return Lerp(Noise(step - 1, stream), Noise(step, stream), Ease(0, travel, time % period)) * 2 - 1;
}

/// One blink somewhere in every period. The eyes stay shut long enough for a frame to catch it.
float Blink(int64_t time)
{
    constexpr int kPeriod = 3800;
    const float since = time % kPeriod - Noise(time / kPeriod, 0) * 2400;
    return Ease(0, 70, since) * Ease(240, 120, since);
}

} // namespace

CPose IdlePose(int64_t time)
{
    constexpr int kBreath = 4200;
    const float blink = Blink(time);
    return {
        {Yaw, 0.16f * Wander(time, 2900, 2200, 1)},
        {Pitch, 0.1f * Wander(time, 3700, 2600, 2)},
        {Roll, 0.18f * Wander(time, 4300, 3200, 3)},
        {Lift, 0.22f * std::sin(2 * std::numbers::pi_v<float> * (time % kBreath) / kBreath)},
        {GazeX, 0.2f * Wander(time, 1900, 110, 4)},
        {GazeY, 0.12f * Wander(time, 1900, 110, 5)},
        {LeftLid, blink},
        {RightLid, blink},
        {Brows, 0.08f + 0.12f * Wander(time, 5300, 700, 6) - 0.12f * blink},
    };
}
