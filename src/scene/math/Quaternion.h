// Rotations as quaternions, w first in memory and in streams.
#pragma once

#include "scene/math/Matrix.h"

struct CQuaternion {
    float w = 1, x = 0, y = 0, z = 0;

    static const CQuaternion IDENTITY, ZERO;

    static CQuaternion FromRotationMatrix(const CMatrix3& rotation);
    static float Dot(const CQuaternion& a, const CQuaternion& b);
    /// Along the shorter arc; the result is not normalised.
    static CQuaternion Slerp(float t, const CQuaternion& from, const CQuaternion& to);

    CMatrix3 ToRotationMatrix() const;

    float& W() { return w; }
    float& X() { return x; }
    float& Y() { return y; }
    float& Z() { return z; }
};

inline constexpr CQuaternion CQuaternion::IDENTITY{1, 0, 0, 0};
inline constexpr CQuaternion CQuaternion::ZERO{0, 0, 0, 0};
