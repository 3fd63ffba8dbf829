// One texture-coordinate channel of a triangle mesh.
#pragma once

#include "imaging/object/ObjectClass.h"
#include "scene/geometry/GeomArray.h"
#include "scene/math/Vector.h"

class CTriMeshUVWMap : public CObjectClass<CTriMeshUVWMap, CObject, "CTriMeshUVWMap"> {
public:
    /// Each replaces its array by a zeroed one, as SetQuantities does.
    bool SetUVWQuantity(int count) { return SetQuantities(count, m_kUVW); }
    bool SetTriangleQuantity(int count) { return SetQuantities(int64_t{3} * count, m_kUVWTriIndex); }
    bool SetVertexMapQuantity(int count) { return SetQuantities(count, m_kVertexUVWMap); }
    int32_t GetTriangleQuantity() const { return m_kUVWTriIndex.size() / 3; }

    CGeomArray<CVector3>& UVWBuffer() { return m_kUVW; }
    /// Indices into UVWBuffer: one for each vertex, and three for each triangle.
    CGeomArray<int32_t>& VertexUVWMap() { return m_kVertexUVWMap; }
    CGeomArray<int32_t>& UVWTriIndexBuffer() { return m_kUVWTriIndex; }

    void Fields(CFieldVisitor& fields);
    bool IsValid() const override;
    uint32_t GetMemoryUsed() const override;
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

private:
    CGeomArray<CVector3> m_kUVW;
    CGeomArray<int32_t> m_kVertexUVWMap;
    CGeomArray<int32_t> m_kUVWTriIndex;
};
