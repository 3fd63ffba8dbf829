// The control points that say where the parts of a face are in its picture.
#pragma once

#include "platform/base/Geometry.h"

#include <array>
#include <optional>
#include <span>

struct Vec2 {
    float x = 0;
    float y = 0;

    Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
};

/// Two half ellipses that meet on the line from `left` to `right`.
struct Oval {
    Vec2 left, top, right, bottom;

    Vec2 Center() const { return (left + right) * 0.5f; }
    float HalfWidth() const { return (right.x - left.x) / 2; }
    float Above() const { return Center().y - top.y; }
    float Below() const { return bottom.y - Center().y; }

    /// -1 at the left end and 1 at the right.
    float Across(float x) const { return (x - Center().x) / HalfWidth(); }
    /// The heights of the middle line and of the outline at a value of Across.
    float MiddleAt(float across) const { return Center().y + (right.y - left.y) / 2 * across; }
    float TopAt(float across) const;
    float BottomAt(float across) const;

    /// 0 in the centre and 1 on the outline.
    float Radius(Vec2 point) const;
    /// About how many pixels the point lies outside; negative inside.
    float Distance(Vec2 point) const;
    CRect Bounds() const;
};

struct EyePoints {
    std::array<Vec2, 3> brow; ///< from left to right
    Oval opening;
    Oval socket; ///< takes in the lashes, and nothing that stays when the eye closes
    Vec2 pupil;
    Vec2 irisRim;
};

struct FacePoints {
    static constexpr int kCount = 43;
    static constexpr int kFirstPupil = 31;

    /// From a model's points, in the order of docs/formats.md. Nothing unless they form a face in a picture of `size`.
    static std::optional<FacePoints> FromList(std::span<const Vec2, kCount> points, CSize size);

    Oval head; ///< with hair, ears and hat, down to the base of the neck
    Oval face; ///< down to the chin
    Vec2 nose; ///< its underside
    std::array<EyePoints, 2> eyes;
    std::array<Vec2, 5> seam; ///< where the lips meet, from left to right
    Vec2 upperLip;
    Vec2 lowerLip;
    Vec2 hairline; ///< nothing above it moves with the brows
};
