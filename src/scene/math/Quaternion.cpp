/*
 * Converts between quaternions and row-vector rotation matrices, and interpolates between two
 * rotations. Both conversions use the same sign convention, m[1][2] - m[2][1] being 4wx, so a
 * change to one needs the same change in the other. They expect unit quaternions and pure
 * rotations.
 */
#include "scene/math/Quaternion.h"

CQuaternion CQuaternion::FromRotationMatrix(const CMatrix3& rotation)
{
    const auto& m = rotation.m;
    // For a rotation, trace + 1 is 4ww, so the root is 2w: the identity has trace 3, root 2 and w
    // = 1.
    if (const float trace = m[0][0] + m[2][2] + m[1][1]; trace > 0) {
        const float root = std::sqrt(trace + 1);
        const float scale = 0.5f / root;
        return {0.5f * root, (m[1][2] - m[2][1]) * scale, (m[2][0] - m[0][2]) * scale, (m[0][1] - m[1][0]) * scale};
    }

    // Start from the largest diagonal element, which keeps the root away from 0.
    int i = m[1][1] > m[0][0] ? 1 : 0;
    if (m[2][2] > m[i][i])
        i = 2;
    // Taking j and k in cyclic order after i keeps the signs right for all three cases.
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const float root = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1);
    const float scale = 0.5f / root;
    float axis[3];
    axis[i] = 0.5f * root;
    axis[j] = (m[i][j] + m[j][i]) * scale;
    axis[k] = (m[i][k] + m[k][i]) * scale;
    return {(m[j][k] - m[k][j]) * scale, axis[0], axis[1], axis[2]};
}

float CQuaternion::Dot(const CQuaternion& a, const CQuaternion& b)
{
    return a.z * b.z + a.y * b.y + a.x * b.x + a.w * b.w;
}

CQuaternion CQuaternion::Slerp(float t, const CQuaternion& from, const CQuaternion& to)
{
    const float dot = Dot(from, to);
    const float cosine = std::abs(dot);
    float a = 1 - t;
    float b = t;
    // Nearly equal rotations keep the linear weights, as the sine to divide by approaches 0.
    if (1 - cosine > 1e-5f) {
        const float sine = std::sqrt(1 - cosine * cosine);
        const float angle = std::atan2(sine, cosine);
        a = std::sin(a * angle) / sine;
        b = std::sin(b * angle) / sine;
    }
    // A quaternion and its negative are the same rotation, so flipping one weight takes the
    // shorter arc.
    if (dot < 0)
        b = -b;
    return {a * from.w + b * to.w, a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z};
}

CMatrix3 CQuaternion::ToRotationMatrix() const
{
    const float xx = 2 * x * x, yy = 2 * y * y, zz = 2 * z * z;
    const float xy = 2 * x * y, xz = 2 * x * z, yz = 2 * y * z;
    const float wx = 2 * w * x, wy = 2 * w * y, wz = 2 * w * z;
    return {{{1 - (yy + zz), xy + wz, xz - wy}, {xy - wz, 1 - (xx + zz), yz + wx}, {xz + wy, yz - wx, 1 - (xx + yy)}}};
}
