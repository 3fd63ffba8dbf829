/*
 * Sorts a flat list of points into a face, refuses one whose distances are too small to divide by,
 * and does the geometry of ovals. An oval is two half ellipses on a common middle line, which may
 * slant, and each half has its own height. FromList tests the face after building it, so a face
 * that it returns has passed every check here.
 */
#include "player/face/FacePoints.h"

#include <algorithm>
#include <cmath>

namespace {

// Every distance that the animator divides by is at least this.
constexpr float kLeastGap = 1;

// The height of a half circle: 0.6 gives 0.8. Beyond -1 and 1 it is 0 instead of the root of a
// negative number.
float Arc(float across)
{
    return std::sqrt(std::max(1 - across * across, 0.0f));
}

bool IsSound(const Oval& oval)
{
    return std::min({oval.HalfWidth(), oval.Above(), oval.Below()}) >= kLeastGap;
}

bool RunsRight(std::span<const Vec2> line)
{
    return std::ranges::adjacent_find(line, [](Vec2 a, Vec2 b) { return b.x - a.x < kLeastGap; }) == line.end();
}

bool IsSound(const EyePoints& eye, Vec2 hairline)
{
    return IsSound(eye.opening) && IsSound(eye.socket) && RunsRight(eye.brow) &&
           eye.irisRim.x - eye.pupil.x >= kLeastGap && eye.opening.top.y - eye.brow[1].y >= kLeastGap &&
           eye.brow[1].y - hairline.y >= kLeastGap;
}

bool IsSound(const FacePoints& points)
{
    const auto betweenNoseAndChin = [&](Vec2 point) {
        return point.y - points.nose.y >= kLeastGap && points.face.bottom.y - point.y >= kLeastGap;
    };
    return IsSound(points.head) && IsSound(points.face) && IsSound(points.eyes[0], points.hairline) &&
           IsSound(points.eyes[1], points.hairline) && RunsRight(points.seam) &&
           std::ranges::all_of(points.seam, betweenNoseAndChin) &&
           points.head.bottom.y - points.face.bottom.y >= kLeastGap;
}

} // namespace

float Oval::TopAt(float across) const
{
    return MiddleAt(across) - Above() * Arc(across);
}

float Oval::BottomAt(float across) const
{
    return MiddleAt(across) + Below() * Arc(across);
}

// 1 on the edge and less inside. The halves are measured apart: with 10 above and 5 below, a point
// 5 under the centre gives 1, and one 5 over it gives 0.5.
float Oval::Radius(Vec2 point) const
{
    const float across = Across(point.x);
    const float drop = point.y - MiddleAt(across);
    const float down = drop / (drop < 0 ? Above() : Below());
    return std::sqrt(across * across + down * down);
}

float Oval::Distance(Vec2 point) const
{
    const Vec2 ray = point - Center();
    const float radius = Radius(point);
    // Signed, and measured along the ray from the centre: 30 away at a radius of 1.5 gives 30 * (1
    // - 1 / 1.5) = 10, and inside the result is negative. Close to the centre 1 / radius would
    // grow without bound, so the half width is used.
    return radius < 0.01f ? -HalfWidth() : std::sqrt(ray.x * ray.x + ray.y * ray.y) * (1 - 1 / radius);
}

CRect Oval::Bounds() const
{
    const float slant = std::abs(right.y - left.y) / 2;
    return {static_cast<int>(left.x), static_cast<int>(top.y - slant), static_cast<int>(right.x) + 1,
            static_cast<int>(bottom.y + slant) + 1};
}

std::optional<FacePoints> FacePoints::FromList(std::span<const Vec2, kCount> p, CSize size)
{
    // A head may be cut by the picture's edge, but no point lies far outside.
    const auto isNear = [&](Vec2 point) {
        // Allows half a picture beyond each edge: for a width of 200, x may run from -100 to 300.
        return std::abs(point.x / size.cx - 0.5f) <= 1 && std::abs(point.y / size.cy - 0.5f) <= 1;
    };
    const auto oval = [&](int i) { return Oval{p[i], p[i + 1], p[i + 2], p[i + 3]}; };
    const auto eye = [&](int side) {
        const int brow = 9 + 3 * side;
        return EyePoints{{p[brow], p[brow + 1], p[brow + 2]},
                         oval(15 + 4 * side),
                         oval(23 + 4 * side),
                         p[kFirstPupil + 2 * side],
                         p[kFirstPupil + 2 * side + 1]};
    };
    const FacePoints points{oval(0), oval(4), p[8], {eye(0), eye(1)}, {p[35], p[36], p[37], p[38], p[39]},
                            p[40],   p[41],   p[42]};
    if (!std::ranges::all_of(p, isNear) || !IsSound(points))
        return std::nullopt;
    return points;
}
