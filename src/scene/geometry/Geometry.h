// The drawable leaves of the scene tree: vertices, normals and colours, with a material.
//
// Each Update copies the model vertices into m_kWorldXYZ, lets the controllers deform them there, moves them into
// world space unless a controller has done so, and computes the normals unless a controller has done so.
#pragma once

#include "scene/geometry/GeomArray.h"
#include "scene/material/Material.h"
#include "scene/tree/Spatial.h"

class CGeometry : public CObjectClass<CGeometry, CSpatial, "CGeometry"> {
public:
    /// Each replaces its arrays by zeroed ones, as SetQuantities does.
    bool SetVertexQuantity(int count) { return SetQuantities(count, m_kXYZ, m_kWorldXYZ); }
    bool SetXYZMtlQuantity() { return SetQuantities(m_kXYZ.size(), m_kXYZMtl); }
    bool SetNormalQuantity(int count) { return SetQuantities(count, m_kNormal, m_kWorldNormal); }
    bool SetColorQuantity(int count) { return SetQuantities(count, m_kColor); }

    CGeomArray<CVector3>& XYZBuffer() { return m_kXYZ; }
    CGeomArray<int32_t>& XYZMtl() { return m_kXYZMtl; }
    CGeomArray<CVector3>& NormalBuffer() { return m_kNormal; }
    CGeomArray<CVector3>& ColorBuffer() { return m_kColor; }

    bool Update(float time) override;
    /// Stops after the controllers: no transform and no normals.
    bool UpdateEx(const CUpdateFilter& filter, float time) override;
    virtual void UpdateNormals() {}
    virtual void TransformVerticesToWorld();
    void UpdateBound() override { m_kWorldBound.Fit(m_kWorldXYZ); }
    void UpdateRenderStates(CRenderStateStack& stack) override { stack.CopyCurrentStates(m_aspkRenderState); }

    void Fields(CFieldVisitor& fields);
    bool Broadcast(CObject* root) override;
    bool BroadcastEx(const CCopyMap& map) override;
    uint32_t GetMemoryUsed() const override;
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    CGeomArray<CVector3> m_kXYZ;
    CGeomArray<CVector3> m_kWorldXYZ;
    CGeomArray<int32_t> m_kXYZMtl; ///< a material ID for each vertex
    CGeomArray<CVector3> m_kNormal;
    CGeomArray<CVector3> m_kWorldNormal;
    CGeomArray<CVector3> m_kColor;
    CGeomArray<int32_t> m_kIndex1, m_kIndex2, m_kIndex3; ///< of one length where present; only kept
    NotCloned<RenderStateSet> m_aspkRenderState;         ///< those that apply, from UpdateRenderStates
    NotCloned<SmartPointer<CMaterialBase>> m_spkMaterialBase;
    bool m_bGeometryFlag = false;
    bool m_bNormalsDone = false;   ///< m_kWorldNormal belongs to this update
    bool m_bWorldVertices = false; ///< m_kWorldXYZ is in world space already
    bool m_bNormalsWanted = true;

protected:
    CGeometry() = default;
    CGeometry(const CGeometry&) = default;

    void CopyOwned(CObject& clone, CCopyMap& map) override;
};
