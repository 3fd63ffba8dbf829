// Vectors and colours. Their fields are also their stream form.
#pragma once

#include "scene/math/Scalar.h"

#include <cfloat>

// An aggregate, so it can be written as {1, 0, 0}. The operators return new vectors; += alone
// changes its own.
struct CVector3 {
    float x = 0, y = 0, z = 0;

    // Only declared here, because the type is incomplete inside its own body; the constexpr
    // definitions follow it.
    static const CVector3 ZERO, UNIT_X, UNIT_Y, UNIT_Z, ONE;

    // Exact, without the tolerance of FloatEqual; a vector with a NaN does not equal even itself.
    bool operator==(const CVector3&) const = default;
    CVector3 operator-() const { return {-x, -y, -z}; }
    CVector3 operator+(const CVector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    CVector3 operator-(const CVector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    CVector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    /// Dividing by 0 gives the largest finite number in every component.
    CVector3 operator/(float s) const { return s == 0 ? ONE * FLT_MAX : *this * (1 / s); }
    CVector3& operator+=(const CVector3& v) { return *this = *this + v; }

    float Dot(const CVector3& v) const { return x * v.x + y * v.y + z * v.z; }
    // The order matters: UNIT_X.Cross(UNIT_Y) is UNIT_Z, and swapping the two negates it.
    CVector3 Cross(const CVector3& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    // Enough for comparing lengths, without the root.
    float SquaredLength() const { return Dot(*this); }
    float Length() const { return std::sqrt(SquaredLength()); }

    /// A vector without length stays as it is.
    CVector3 Normalized() const
    {
        // Components as small as 1e-30 have squares that underflow to 0, so such a vector also
        // counts as having no length and is returned unchanged.
        const float length = Length();
        return length == 0 ? *this : *this / length;
    }
};

inline constexpr CVector3 CVector3::ZERO{0, 0, 0};
inline constexpr CVector3 CVector3::UNIT_X{1, 0, 0};
inline constexpr CVector3 CVector3::UNIT_Y{0, 1, 0};
inline constexpr CVector3 CVector3::UNIT_Z{0, 0, 1};
inline constexpr CVector3 CVector3::ONE{1, 1, 1};

inline CVector3 ComponentMin(const CVector3& a, const CVector3& b)
{
    // When the comparison is false `a` stays, so a NaN in `b` is passed over while one in `a` is
    // kept.
    return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
}

inline CVector3 ComponentMax(const CVector3& a, const CVector3& b)
{
    // Negation swaps the order: for 2 and 5 the smaller of -2 and -5 is -5, which gives 5.
    return -ComponentMin(-a, -b);
}

/// Also a colour with alpha, as red, green, blue and alpha.
struct CVector4 {
    float x = 0, y = 0, z = 0, w = 0;

    static const CVector4 ZERO, UNIT_X, UNIT_Y, UNIT_Z, UNIT_W;

    bool operator==(const CVector4&) const = default;
    CVector4 operator-(const CVector4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    CVector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // Division by 0 gives FLT_MAX in all four components, whatever their signs, as for CVector3.
    CVector4 operator/(float s) const { return s == 0 ? CVector4{1, 1, 1, 1} * FLT_MAX : *this * (1 / s); }
    CVector4& operator+=(const CVector4& v) { return *this = {x + v.x, y + v.y, z + v.z, w + v.w}; }
};

inline constexpr CVector4 CVector4::ZERO{0, 0, 0, 0};
inline constexpr CVector4 CVector4::UNIT_X{1, 0, 0, 0};
inline constexpr CVector4 CVector4::UNIT_Y{0, 1, 0, 0};
inline constexpr CVector4 CVector4::UNIT_Z{0, 0, 1, 0};
inline constexpr CVector4 CVector4::UNIT_W{0, 0, 0, 1};

// Black by default, with exact comparison and no arithmetic of its own.
struct CColorRGB {
    float r = 0, g = 0, b = 0;

    bool operator==(const CColorRGB&) const = default;
};
