// Row-major matrices for row vectors: a point multiplies from the left, the translation is the bottom row, and
// `a * b` applies `a` first.
#pragma once

#include "scene/math/Vector.h"

struct CMatrix3 {
    float m[3][3] = {};

    static const CMatrix3 ZERO, IDENTITY;
};

inline constexpr CMatrix3 CMatrix3::ZERO{};
inline constexpr CMatrix3 CMatrix3::IDENTITY{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

struct CMatrix4 {
    float m[4][4] = {};

    static const CMatrix4 ZERO, IDENTITY;

    /// Scales, then rotates.
    static CMatrix4 FromRotationAndScale(const CMatrix3& rotation, const CVector3& scale);

    /// `out` may be either operand, here and in Inverse.
    static CMatrix4& Multiply(CMatrix4& out, const CMatrix4& a, const CMatrix4& b) { return out = a * b; }
    /// Null, and `out` unchanged, when there is no inverse.
    static CMatrix4* Inverse(CMatrix4& out, const CMatrix4& matrix);

    bool operator==(const CMatrix4&) const = default;
    CMatrix4 operator*(const CMatrix4& other) const;
    CMatrix4 MultiplyScalar(float scalar) const;
    /// Adds `other` times `scalar`, element by element: the same sums as adding other.MultiplyScalar(scalar), without
    /// the copy.
    CMatrix4& AddScaled(const CMatrix4& other, float scalar)
    {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                m[row][column] += other.m[row][column] * scalar;
        return *this;
    }

    /// With the projective divide.
    CVector3 TransformPoint(const CVector3& point) const;
    /// By the rotation and scale only.
    CVector3 TransformDirection(const CVector3& v) const { return GetRow(0) * v.x + GetRow(1) * v.y + GetRow(2) * v.z; }

    /// The first three elements of a row: an axis, or the translation.
    CVector3 GetRow(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
    void SetRow(int row, const CVector3& value);
    CVector3 GetTranslation() const { return GetRow(3); }
    void SetTranslation(const CVector3& translation) { SetRow(3, translation); }
};

inline constexpr CMatrix4 CMatrix4::ZERO{};
inline constexpr CMatrix4 CMatrix4::IDENTITY{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
