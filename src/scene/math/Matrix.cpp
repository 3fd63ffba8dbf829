/*
 * Builds, multiplies, inverts and applies 4 x 4 matrices for row vectors. Inverse collects
 * cofactors from 2 x 2 determinants and finishes with MultiplyScalar. Products and cofactors are
 * gathered in a local matrix first, so an input is still whole while it is being read, even if it
 * is also the output.
 */
#include "scene/math/Matrix.h"

CMatrix4 CMatrix4::FromRotationAndScale(const CMatrix3& rotation, const CVector3& scale)
{
    // Each factor scales a whole row, which for row vectors puts the scale before the rotation.
    // The last row and column stay those of the identity.
    const float factors[] = {scale.x, scale.y, scale.z};
    CMatrix4 result = IDENTITY;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result.m[row][column] = rotation.m[row][column] * factors[row];
    return result;
}

CMatrix4* CMatrix4::Inverse(CMatrix4& out, const CMatrix4& matrix)
{
    const auto& e = matrix.m;
    // The 2 x 2 determinants of the left and of the right two columns, over rows i and j.
    const auto left = [&e](int i, int j) { return e[i][0] * e[j][1] - e[j][0] * e[i][1]; };
    const auto right = [&e](int i, int j) { return e[i][2] * e[j][3] - e[j][2] * e[i][3]; };

    const float determinant = left(0, 1) * right(2, 3) - left(0, 2) * right(1, 3) + left(0, 3) * right(1, 2) +
                              left(1, 2) * right(0, 3) - left(1, 3) * right(0, 2) + left(2, 3) * right(0, 1);
    const float reciprocal = 1 / determinant;
    // Catches a determinant of 0 or NaN, and also one as small as 1e-40, whose reciprocal
    // overflows a float.
    if (!std::isfinite(reciprocal))
        return nullptr;

    constexpr int kOtherRows[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    CMatrix4 adjugate;
    for (int row = 0; row < 4; ++row) {
        const int i = kOtherRows[row][0], j = kOtherRows[row][1], k = kOtherRows[row][2];
        const auto minor = [&](int column, const auto& pair) {
            return e[i][column] * pair(j, k) - e[j][column] * pair(i, k) + e[k][column] * pair(i, j);
        };
        const float sign = row % 2 ? -1 : 1;
        // Cofactors are stored transposed: those of matrix row `row` fill column `row` here. Each
        // minor leaves out one column, so the result's row 0 uses columns 1, 2 and 3.
        adjugate.m[0][row] = sign * minor(1, right);
        adjugate.m[1][row] = -sign * minor(0, right);
        adjugate.m[2][row] = sign * minor(3, left);
        adjugate.m[3][row] = -sign * minor(2, left);
    }
    out = adjugate.MultiplyScalar(reciprocal);
    return &out;
}

CMatrix4 CMatrix4::operator*(const CMatrix4& other) const
{
    const auto& b = other.m;
    CMatrix4 product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            product.m[r][c] = m[r][0] * b[0][c] + m[r][1] * b[1][c] + m[r][2] * b[2][c] + m[r][3] * b[3][c];
    return product;
}

CMatrix4 CMatrix4::MultiplyScalar(float scalar) const
{
    CMatrix4 product = *this;
    for (auto& row : product.m)
        for (float& element : row)
            element *= scalar;
    return product;
}

CVector3 CMatrix4::TransformPoint(const CVector3& point) const
{
    const auto column = [&](int c) { return point.x * m[0][c] + point.y * m[1][c] + point.z * m[2][c] + m[3][c]; };
    const CVector3 result{column(0), column(1), column(2)};
    const float w = column(3);
    // An affine matrix gives w = 1 and skips the division; a w of 2 halves the result.
    return FloatEqual(w, 1) ? result : result * (1 / w);
}

void CMatrix4::SetRow(int row, const CVector3& value)
{
    // The fourth element is left alone, so SetTranslation keeps the 1 in the corner of an affine
    // matrix.
    m[row][0] = value.x;
    m[row][1] = value.y;
    m[row][2] = value.z;
}
