// Everything that moves in a face, as numbers. All zeros is the picture as it was drawn.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

/// Scripts store these numbers. Left and right are the viewer's. A channel runs from -1 to 1 where both ends are named
/// here, and from 0 to 1 otherwise.
enum class Channel {
    Yaw,      ///< left, right
    Pitch,    ///< up, down
    Roll,     ///< anticlockwise, clockwise
    Lean,     ///< away, closer
    Lift,     ///< slumped, stretched
    GazeX,    ///< left, right
    GazeY,    ///< up, down
    Cross,    ///< eyes apart, crossed
    LeftLid,  ///< closed
    RightLid, ///< closed
    Squint,   ///< eyes closed from below, as in laughter
    Brows,    ///< lowered, raised
    Worry,    ///< angry, sad
    Open,     ///< the mouth and the jaw
    Wide,     ///< pursed, spread
    Smile,    ///< corners down, up
    Round,    ///< the opening is a circle
    Teeth,    ///< bared
    Tongue,   ///< raised
};
constexpr int kChannelCount = static_cast<int>(Channel::Tongue) + 1;

class CPose {
public:
    CPose() = default;
    CPose(std::initializer_list<std::pair<Channel, float>> values);

    float& operator[](Channel channel) { return m_values[static_cast<int>(channel)]; }
    float operator[](Channel channel) const { return m_values[static_cast<int>(channel)]; }

    CPose operator+(const CPose& other) const;
    CPose operator*(float factor) const;
    bool operator==(const CPose&) const = default;

    /// With every channel inside its range.
    CPose Clamped() const;
    /// Eases towards the target for `elapsed` milliseconds, two thirds of the way in `lag`, and does arrive.
    void Approach(const CPose& target, float elapsed, float lag);

private:
    std::array<float, kChannelCount> m_values{};
};

/// Rises from 0 at `from` to 1 at `to`, level at both ends.
inline float Ease(float from, float to, float value)
{
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

inline float Lerp(float from, float to, float share)
{
    return from + (to - from) * share;
}
