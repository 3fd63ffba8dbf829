/*
 * Merges two bounding spheres, or fits one to a set of points in two passes.
 */
#include "scene/math/BoundingSphere.h"

#include <algorithm>

void CBoundingSphere::Merge(const CBoundingSphere& other)
{
    const CVector3 offset = center - other.center;
    const float growth = other.radius - radius;
    // The centres are no farther apart than the radii differ, so one sphere already holds the
    // other and the larger one is kept.
    if (growth * growth >= offset.SquaredLength()) {
        if (growth >= 0)
            *this = other;
        return;
    }
    const float distance = offset.Length();
    if (distance > 1e-6f)
        center = other.center + offset * ((distance - growth) * 0.5f / distance);
    // Radii 1 and 3 with centres 4 apart give radius 4, centred 1 from the other's centre.
    radius = (radius + other.radius + distance) * 0.5f;
}

void CBoundingSphere::Fit(std::span<const CVector3> points)
{
    *this = {};
    if (points.empty())
        return;
    CVector3 low = points.front();
    CVector3 high = low;
    for (const CVector3& point : points) {
        low = ComponentMin(low, point);
        high = ComponentMax(high, point);
    }
    center = (low + high) * 0.5f;
    float farthest = 0;
    for (const CVector3& point : points)
        farthest = std::max(farthest, (point - center).SquaredLength());
    radius = std::sqrt(farthest);
}
