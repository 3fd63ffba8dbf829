/*
 * Sizes the flat shapes by their number of defining points, hit-tests them and passes drawing to
 * the renderer. The constructor and Load both ensure at least m_iPointCount vertices, which is why
 * the hit tests and Center index them unchecked.
 */
#include "scene/geometry/Shapes.h"

#include "scene/Renderer.h"

CShape::CShape(int pointCount) : m_iPointCount(pointCount)
{
    SetVertexQuantity(pointCount);
}

void CShape::Load(ObjectStream& stream, LinkRecord& link)
{
    CGeometry::Load(stream, link);
    // A record without vertices leaves those of a new shape; one with too few is damaged.
    if (m_kXYZ.empty())
        SetVertexQuantity(m_iPointCount);
    stream.Require(m_kXYZ.GetQuantity() >= m_iPointCount);
}

CVector3 CShape::Center(const CGeomArray<CVector3>& vertices) const
{
    CVector3 sum = vertices[0];
    for (int i = 1; i < m_iPointCount; ++i)
        sum += vertices[i];
    return sum / m_iPointCount;
}

bool CLine::ContainsPoint(const CVector3& point) const
{
    constexpr float kTolerance = 5;
    const CVector3 toPoint = point - m_kWorldXYZ[0];
    const CVector3 toEnd = m_kWorldXYZ[1] - m_kWorldXYZ[0];
    const float distance = toPoint.Length();
    const float length = toEnd.Length();
    // A point on the first end, or a line without length, would make the division below one by
    // zero.
    if (distance * length <= 0)
        return false;
    // In double precision, so that a point beside an end does not round to within the line.
    const float along = toPoint.Dot(toEnd) / (double{distance} * length) * distance;
    // For a line from (0, 0) to (10, 0) and the point (3, 4), along is 3, the foot is (3, 0) and
    // the gap 4, so it hits.
    return along > 0 && along < length && (toPoint - toEnd * (along / length)).Length() < kTolerance;
}

void CLine::Draw(Renderer& renderer)
{
    renderer.DrawLine(*this);
}

bool CCircle::ContainsPoint(const CVector3& point) const
{
    return (point - m_kWorldXYZ[0]).Length() <= m_fWorldRadius;
}

void CCircle::Draw(Renderer& renderer)
{
    renderer.DrawCircle(*this);
}

bool CCircle::Update(float time)
{
    // A radius set by SetRadius reaches the hit test only here.
    m_fWorldRadius = m_fRadius;
    return CShape::Update(time);
}

bool CRectangle::ContainsPoint(const CVector3& point) const
{
    int left = 0;
    int right = 0;
    for (int i = 0; i < 4; ++i) {
        // The sign tells on which side of this edge the point lies. On an edge it is 0 and counts
        // for neither side, so no total reaches 4.
        const float turn = (m_kWorldXYZ[i] - point).Cross(m_kWorldXYZ[(i + 1) % 4] - point).z;
        left += turn > 0;
        right += turn < 0;
    }
    return left == 4 || right == 4;
}

void CRectangle::Draw(Renderer& renderer)
{
    renderer.DrawRectangle(*this);
}
