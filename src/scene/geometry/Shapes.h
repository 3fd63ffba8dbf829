// Flat shapes that can be drawn and hit-tested. Their vertices are their defining points.
#pragma once

#include "scene/geometry/Geometry.h"

class CShape : public CObjectClass<CShape, CGeometry, "CShape"> {
public:
    /// For a point in world space, by the vertices of the last Update.
    virtual bool ContainsPoint(const CVector3& point) const = 0;
    /// The mean of the defining points.
    CVector3 GetModelCenter() const { return Center(m_kXYZ); }
    CVector3 GetWorldCenter() const { return Center(m_kWorldXYZ); }

    void Load(ObjectStream& stream, LinkRecord& link) override;

protected:
    explicit CShape(int pointCount);

private:
    CVector3 Center(const CGeomArray<CVector3>& vertices) const;

    int m_iPointCount;
};

/// Two end points.
class CLine : public CObjectClass<CLine, CShape, "CLine"> {
public:
    CLine() : CObjectClass(2) {}

    /// True beside the line, strictly between its ends and nearer than 5 units.
    bool ContainsPoint(const CVector3& point) const override;
    void Draw(Renderer& renderer) override;
};

/// A centre and a radius, which is neither streamed nor scaled by the world matrix.
class CCircle : public CObjectClass<CCircle, CShape, "CCircle"> {
public:
    CCircle() : CObjectClass(1) {}

    void SetRadius(float radius) { m_fRadius = radius; }
    float GetRadius() const { return m_fRadius; }
    float GetWorldRadius() const { return m_fWorldRadius; }

    /// The rim is inside.
    bool ContainsPoint(const CVector3& point) const override;
    void Draw(Renderer& renderer) override;
    bool Update(float time) override;

private:
    float m_fRadius = 0;
    float m_fWorldRadius = 0;
};

/// Four corners, in either direction around the quad.
class CRectangle : public CObjectClass<CRectangle, CShape, "CRectangle"> {
public:
    CRectangle() : CObjectClass(4) {}

    /// Looks at x and y only; the edges are outside.
    bool ContainsPoint(const CVector3& point) const override;
    void Draw(Renderer& renderer) override;
};
