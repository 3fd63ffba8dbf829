// Constants and helpers for single numbers. The scene library computes in single precision.
#pragma once

#include <cmath>
#include <numbers>

template <class Real>
struct CMathConstants {
    static constexpr Real PI = std::numbers::pi_v<Real>;
    static constexpr Real TWO_PI = PI + PI;
    static constexpr Real HALF_PI = PI / 2;
    static constexpr Real INV_PI = 1 / PI;
    static constexpr Real INV_TWO_PI = 1 / TWO_PI;
    static constexpr Real DEG_TO_RAD = PI * (Real(1) / 180);
    static constexpr Real RAD_TO_DEG = 180 / PI;
};

using CMath = CMathConstants<float>;
using CMathD = CMathConstants<double>;

inline bool FloatEqual(float a, float b)
{
    return std::abs(a - b) <= 1e-5f;
}

/// The value `fraction` of the way from `a` to `b`; for numbers and vectors.
template <class T>
T Lerp(const T& a, const T& b, float fraction)
{
    return a + (b - a) * fraction;
}
