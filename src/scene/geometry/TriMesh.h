// Triangle meshes. Each channel has an index array of its own, so a corner can take its position, its normal and its
// colour from different entries; corners that share a normal are smooth.
#pragma once

#include "scene/geometry/Geometry.h"
#include "scene/geometry/TriMeshUVWMap.h"

/// A run of triangles with one attribute ID.
struct AttributeRange {
    int32_t m_iID = 0;
    int32_t m_iFaceStart = 0;
    int32_t m_iFaceCount = 0;
};

class CTriMesh : public CObjectClass<CTriMesh, CGeometry, "CTriMesh"> {
public:
    /// The UVW channels, any of which may be empty. A clone has one clone of each map.
    struct UVWMapList : std::vector<SmartPointer<CTriMeshUVWMap>> {
        using vector::operator=;
        UVWMapList() = default;
        UVWMapList(const UVWMapList& other);
    };

    int32_t GetTriangleQuantity() const { return m_iTriangleQuantity; }

    /// Each is empty or has one entry for each triangle.
    CGeomArray<int32_t>& TriangleMtlID() { return m_kTriangleMtlID; }
    CGeomArray<uint32_t>& SmoothFlag() { return m_kSmoothFlag; }
    /// Each is empty or has three entries for each triangle.
    CGeomArray<int32_t>& XYZTriIndexBuffer() { return m_kXYZTriIndex; }
    CGeomArray<int32_t>& NormalTriIndexBuffer() { return m_kNormalTriIndex; }
    CGeomArray<int32_t>& ColorTriIndexBuffer() { return m_kColorTriIndex; }
    CGeomArray<int32_t>& VertexTriIndexBuffer() { return m_kVertexTriIndex; }
    /// The number of corners that have both a vertex and a normal index.
    size_t GetIndexedCornerCount() const;

    void Draw(Renderer& renderer) override;
    bool Update(float time) override;
    bool UpdateEx(const CUpdateFilter& filter, float time) override;
    /// Once in each update: every normal becomes the sum of its triangles' normals, weighted by area and normalised.
    void UpdateNormals() override;

    void Fields(CFieldVisitor& fields);
    bool IsValid() const override;
    uint32_t GetMemoryUsed() const override;
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    int32_t m_iTriangleQuantity = 0;
    UVWMapList m_apkUVWMap;
    std::vector<AttributeRange> m_kAttributeRanges;

private:
    CGeomArray<int32_t> m_kTriangleMtlID;
    CGeomArray<uint32_t> m_kSmoothFlag;
    CGeomArray<int32_t> m_kXYZTriIndex;
    CGeomArray<int32_t> m_kNormalTriIndex;
    CGeomArray<int32_t> m_kColorTriIndex;
    CGeomArray<int32_t> m_kVertexTriIndex;
};

/// Only a class record: there are no objects of it, and it is not registered.
struct CBoneMesh {
    static constexpr ClassRecord RTTI{"CBoneMesh", &CTriMesh::RTTI};
};
