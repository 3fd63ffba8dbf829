// Comparing and printing the library's values.
#pragma once

#include "scene/ValueText.h"

#include <gmock/gmock.h>

inline void PrintTo(const CVector3& vector, std::ostream* out)
{
    *out << WriteVectorText(vector);
}

inline void PrintTo(const CMatrix4& matrix, std::ostream* out)
{
    *out << WriteMatrixText(matrix);
}

// A NaN in either vector makes the length NaN and the test false, so such values never count as
// near.
inline bool IsNear(const CVector3& a, const CVector3& b)
{
    return (a - b).Length() < 1e-4f;
}

inline bool IsNear(const CMatrix4& a, const CMatrix4& b)
{
    // GetRow yields just the first three columns, so the fourth is compared by itself. Writing !(x
    // < limit) makes a NaN there a difference, which x >= limit would let pass.
    for (int row = 0; row < 4; ++row)
        if (!IsNear(a.GetRow(row), b.GetRow(row)) || !(std::abs(a.m[row][3] - b.m[row][3]) < 1e-4f))
            return false;
    return true;
}

inline bool IsNear(const std::vector<CVector3>& a, const std::vector<CVector3>& b)
{
    // Lists of different lengths are unequal.
    return std::ranges::equal(a, b, [](const CVector3& x, const CVector3& y) { return IsNear(x, y); });
}

MATCHER_P(Near, expected, "")
{
    return IsNear(arg, expected);
}

inline auto Near(float x, float y, float z)
{
    return Near(CVector3{x, y, z});
}
