// The bound of an object in the scene tree.
#pragma once

#include "scene/math/Vector.h"

#include <span>

struct CBoundingSphere {
    CVector3 center;
    float radius = 0;

    /// Grows to the smallest sphere around this one and the other.
    void Merge(const CBoundingSphere& other);
    /// Becomes the sphere around the points that has the middle of their box as its centre.
    void Fit(std::span<const CVector3> points);
};
