#include "player/face/MouthPainter.h"

#include <cmath>

using enum Channel;

namespace {

// How far the cheeks follow the corners, in half widths of the mouth.
constexpr float kReach = 2.0f;

CSprite PlainTeeth()
{
    CSprite teeth({1, 40});
    for (int y = 0; y < teeth.Height(); ++y)
        *teeth.Row(y) = y < 14 || y >= 29 ? 0xFFF0EAE0 : 0;
    return teeth;
}

CSprite PlainTongue()
{
    const Oval outline{{0, 32}, {24, 1}, {48, 32}, {24, 63}};
    CSprite tongue({48, 32});
    for (int y = 0; y < tongue.Height(); ++y)
        for (int x = 0; x < tongue.Width(); ++x)
            tongue.Row(y)[x] = Blend(0xFFC8606A, 0, outline.Distance({x + 0.5f, y + 0.5f}) + 0.5f);
    return tongue;
}

float ParabolaThrough(Vec2 a, Vec2 b, Vec2 c, float x)
{
    const float first = (b.y - a.y) / (b.x - a.x);
    const float second = (c.y - b.y) / (c.x - b.x);
    return a.y + (x - a.x) * (first + (second - first) / (c.x - a.x) * (x - b.x));
}

/// How much of a lip's movement reaches `distance` from the gap: all of it within the lip, and none at `room`.
float Follow(float distance, float lip, float room)
{
    room = std::max(room, 2.0f);
    lip = std::clamp(lip, 0.0f, room * 0.6f);
    return std::clamp((room - distance) / (room - lip), 0.0f, 1.0f);
}

} // namespace

/// A pose in pixels.
struct CMouthPainter::Shape {
    float halfWidth;
    float cornerLift;
    float rise, drop; ///< of the upper and the lower lip, in the middle
    float fullness;   ///< the exponent of the gap's outline: a half for an ellipse, more for pointed corners
    float smoothing;  ///< how far the seam's own wiggles have left the lips
    float teethHeight, upperTeethTop, lowerTeethBottom;
    float tongueTop, tongueHeight;
};

struct CMouthPainter::Column {
    float shift;        ///< to where the lips of this column come from
    float seam;         ///< the height at which they meet there
    float upper, lower; ///< the edges of the gap
    float curl;         ///< how far the lips here are above their middle when closed
    float top, bottom;  ///< nothing moves beyond these
};

CMouthPainter::CMouthPainter(const AvatarModel& model)
    : m_model(model), m_points(model.points), m_teeth(model.teeth.IsEmpty() ? PlainTeeth() : model.teeth),
      m_tongue(model.tongue.IsEmpty() ? PlainTongue() : model.tongue)
{
    const auto& seam = m_points.seam;
    m_center = (seam.front() + seam.back()) * 0.5f;
    m_fHalfWidth = seam.back().x - m_center.x;
    m_fSag = std::max({seam[1].y, seam[2].y, seam[3].y}) - m_center.y;

    const int belowEyes =
        std::max(m_points.eyes[0].socket.Bounds().bottom, m_points.eyes[1].socket.Bounds().bottom) + 3;
    m_area = CRect{static_cast<int>(m_center.x - kReach * m_fHalfWidth),
                   std::max(static_cast<int>(m_points.nose.y - m_fHalfWidth / 2), belowEyes),
                   static_cast<int>(m_center.x + kReach * m_fHalfWidth) + 1, static_cast<int>(m_points.face.bottom.y)}
                 .Intersected(model.figure.Bounds());
}

void CMouthPainter::Paint(const CPose& pose, CSprite& figure) const
{
    if (pose[Open] == 0 && pose[Wide] == 0 && pose[Smile] == 0 && pose[Round] == 0) {
        figure.CopyArea(m_model.figure, m_area);
        return;
    }
    const Shape shape = ShapeOf(pose);
    for (int x = m_area.left; x < m_area.right; ++x) {
        // Three cuts through the pixel keep the steep sides of a round mouth smooth.
        const Column cuts[] = {ColumnAt(shape, x + 0.17f), ColumnAt(shape, x + 0.5f), ColumnAt(shape, x + 0.83f)};
        const float gapTop = std::min({cuts[0].upper, cuts[1].upper, cuts[2].upper}) - 1;
        const float gapBottom = std::max({cuts[0].lower, cuts[1].lower, cuts[2].lower});
        for (int y = m_area.top; y < m_area.bottom; ++y) {
            const Vec2 point{x + 0.5f, y + 0.5f};
            Texel texel = SkinAt(cuts[1], point);
            if (y > gapTop && y < gapBottom) {
                float gap = 0;
                for (const Column& cut : cuts)
                    gap += std::max(std::min<float>(cut.lower, y + 1) - std::max<float>(cut.upper, y), 0.0f);
                texel = Blend(texel, InsideAt(shape, cuts[1], point), gap / 3);
            }
            figure.Row(y)[x] = texel;
        }
    }
}

float CMouthPainter::SeamAt(float x) const
{
    const auto& seam = m_points.seam;
    const int first = x < seam[2].x ? 0 : 2;
    const float y = ParabolaThrough(seam[first], seam[first + 1], seam[first + 2], std::clamp(x, seam[0].x, seam[4].x));
    return std::clamp(y, m_points.nose.y, m_points.face.bottom.y);
}

CMouthPainter::Shape CMouthPainter::ShapeOf(const CPose& pose) const
{
    const float middle = m_center.y + m_fSag;
    const float smile = pose[Smile];
    const float round = pose[Round];
    const float widest = std::min(0.58f * (m_points.face.bottom.y - middle), 1.1f * m_fHalfWidth);
    const float gap = widest * std::min(pose[Open] * m_model.mouthMotion, 1.2f);

    Shape shape;
    shape.halfWidth = m_fHalfWidth * (1 + pose[Wide] * (pose[Wide] < 0 ? 0.5f : 0.2f) + 0.14f * std::max(smile, 0.0f));
    shape.cornerLift = Lerp(smile * (0.2f * m_fHalfWidth + (smile < 0 ? m_fSag : 0)), -m_fSag, round);
    shape.rise = std::min(gap * (0.2f + 0.2f * round), 0.55f * (middle - m_points.nose.y));
    shape.drop = gap - shape.rise;
    shape.fullness = Lerp(0.56f, 0.48f, round);
    shape.smoothing = Ease(0, 0.3f, pose[Open]);

    shape.teethHeight = m_fHalfWidth * 0.66f;
    shape.upperTeethTop = middle - shape.rise - shape.teethHeight * (0.46f - 0.3f * pose[Teeth] + 0.25f * round);
    shape.lowerTeethBottom = middle + shape.drop + shape.teethHeight * (0.8f - 0.52f * pose[Teeth]);
    shape.tongueHeight = gap * (0.42f + 0.4f * pose[Tongue]) + 1;
    shape.tongueTop = middle + shape.drop + 1 - shape.tongueHeight;
    return shape;
}

CMouthPainter::Column CMouthPainter::ColumnAt(const Shape& shape, float x) const
{
    const float offset = x - m_center.x;
    const float across = std::clamp(offset / shape.halfWidth, -1.0f, 1.0f);
    const float cheek = Ease(kReach * m_fHalfWidth, shape.halfWidth, std::abs(offset));
    const float belly = 1 - across * across;
    const float gap = belly > 0 ? std::pow(belly, shape.fullness) : 0;
    const float lift = shape.cornerLift * across * across * cheek;

    Column column;
    column.shift = across * (m_fHalfWidth - shape.halfWidth) * cheek;
    column.seam = SeamAt(x + column.shift);
    const float plainSeam = Lerp(m_center.y, m_points.seam.back().y, across) + m_fSag * belly;
    column.curl = m_center.y + m_fSag - plainSeam + lift;
    column.upper = Lerp(column.seam, plainSeam, shape.smoothing / 2) - lift - shape.rise * gap;
    column.lower = std::max(Lerp(column.seam, plainSeam, shape.smoothing) - lift + shape.drop * gap, column.upper);
    // The cheeks have more room than the nose, and the outline of the jaw is left to the mesh.
    const float besideNose = Ease(0.3f, 1.0f, std::abs(offset) / m_fHalfWidth);
    column.top = std::max<float>(m_points.nose.y - besideNose * m_fHalfWidth / 2, m_area.top);
    column.bottom = m_points.face.BottomAt(m_points.face.Across(x)) - 4;
    return column;
}

Texel CMouthPainter::SkinAt(const Column& column, Vec2 point) const
{
    const bool above = point.y < (column.upper + column.lower) / 2;
    const float edge = above ? column.upper : column.lower;
    const float seam = m_points.seam[2].y;
    const float follow = above ? Follow(edge - point.y, seam - m_points.upperLip.y, edge - column.top)
                               : Follow(point.y - edge, m_points.lowerLip.y - seam, column.bottom - edge);
    return m_model.figure.Sample(point.x + column.shift * follow, point.y + (column.seam - edge) * follow);
}

Texel CMouthPainter::InsideAt(const Shape& shape, const Column& column, Vec2 point) const
{
    const float offset = point.x - m_center.x;
    const float tongueDown = (point.y - shape.tongueTop) / shape.tongueHeight;
    const float tongueAcross = offset / (0.72f * shape.halfWidth);
    Texel texel = m_model.throat;
    if (tongueDown > 0 && std::abs(tongueAcross) < 1)
        texel = Over(m_tongue.SampleRelative(0.5f + tongueAcross / 2, tongueDown), texel);

    // Teeth keep their size whatever the lips do, and bend only a little with a smile.
    const float y = point.y + 0.55f * column.curl;
    const float teethAcross = 0.5f + offset / (2.1f * m_fHalfWidth);
    const float lowerRow = 1 - (shape.lowerTeethBottom - y) / shape.teethHeight / 2;
    const float upperRow = (y - shape.upperTeethTop) / shape.teethHeight / 2;
    if (lowerRow > 0.5f)
        texel = Over(m_teeth.SampleRelative(teethAcross, lowerRow), texel);
    if (upperRow < 0.5f)
        texel = Over(m_teeth.SampleRelative(teethAcross, upperRow), texel);
    return texel;
}
