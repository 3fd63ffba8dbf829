/*
 * Keeps the model arrays untouched and rebuilds the world arrays from them on each update. The
 * flag m_bWorldVertices tells which space m_kWorldXYZ is in at the moment, and controllers that
 * write vertices, such as the morphing and skinning ones, go by it. Render states are held outside
 * the field record, so copying and broadcasting handle them separately.
 */
#include "scene/geometry/Geometry.h"

#include "imaging/object/HtmlPage.h"
#include "scene/ValueText.h"

// When loading, SetQuantity gives null both for an empty array and for one that memory cannot
// hold; the tests for emptiness at the end let the first pass and refuse the second.
void CGeometry::Fields(CFieldVisitor& fields)
{
    fields.Arrays(m_kXYZ);
    fields.OptionalElements(m_kXYZMtl, m_kXYZ.size());
    fields.OptionalArray(m_kNormal);
    fields.OptionalArray(m_kColor);
    // The three index arrays share one count, taken from the longest because some of them may be
    // empty.
    int32_t indexCount = std::max({m_kIndex1.size(), m_kIndex2.size(), m_kIndex3.size()});
    fields.Values(indexCount);
    for (CGeomArray<int32_t>* indices : {&m_kIndex1, &m_kIndex2, &m_kIndex3})
        fields.OptionalElements(*indices, indexCount);
    fields.Owned(m_spkMaterialBase);
    fields.Values(m_bGeometryFlag);

    // The stream holds the model arrays, but their world twins take as much memory again.
    if (fields.IsLoading())
        fields.Require((m_kWorldXYZ.SetQuantity(m_kXYZ.size()) || m_kXYZ.empty()) &&
                       (m_kWorldNormal.SetQuantity(m_kNormal.size()) || m_kNormal.empty()));
}

bool CGeometry::Update(float time)
{
    m_bNormalsDone = false;
    m_bWorldVertices = false;
    // Starting from the model positions keeps offsets that controllers add from piling up from one
    // update to the next.
    m_kWorldXYZ = m_kXYZ;
    CSpatial::Update(time);
    // A controller may already have moved the vertices to world space, as skinning does; a second
    // transform would apply the world matrix twice.
    if (!m_bWorldVertices)
        TransformVerticesToWorld();
    if (m_bNormalsWanted && !m_bNormalsDone)
        UpdateNormals();
    m_bNormalsDone = true;
    return true;
}

bool CGeometry::UpdateEx(const CUpdateFilter& filter, float time)
{
    m_bWorldVertices = false;
    m_kWorldXYZ = m_kXYZ;
    return CSpatial::UpdateEx(filter, time);
}

void CGeometry::TransformVerticesToWorld()
{
    // Works in place and does not look at the flag, so callers must make sure that the vertices
    // are still in model space.
    for (CVector3& vertex : m_kWorldXYZ)
        vertex = m_kWorldMatrix.TransformPoint(vertex);
    m_bWorldVertices = true;
}

// The states that apply are no part of the record, so copies and broadcasts are taken to them by hand.
void CGeometry::CopyOwned(CObject& clone, CCopyMap& map)
{
    CObjectClass::CopyOwned(clone, map);
    for (uint32_t kind = 0; kind < kRenderStateKinds; ++kind)
        static_cast<CGeometry&>(clone).m_aspkRenderState[kind] = map.Copy(m_aspkRenderState[kind].Get());
}

bool CGeometry::Broadcast(CObject* root)
{
    // Tested before the loop, so that without a root the states are left alone too.
    if (!root)
        return false;
    for (CRenderState* state : Present(m_aspkRenderState))
        state->Broadcast(root);
    return CObjectClass::Broadcast(root);
}

bool CGeometry::BroadcastEx(const CCopyMap& map)
{
    for (CRenderState* state : Present(m_aspkRenderState))
        state->BroadcastEx(map);
    return CObjectClass::BroadcastEx(map);
}

uint32_t CGeometry::GetMemoryUsed() const
{
    // The world arrays are counted beside the model arrays, as both stay allocated between
    // updates.
    return CSpatial::GetMemoryUsed() + 184 +
           ArrayMemoryUsed(m_kXYZ, m_kWorldXYZ, m_kXYZMtl, m_kNormal, m_kWorldNormal, m_kColor, m_kIndex1, m_kIndex2,
                           m_kIndex3);
}

void CGeometry::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CSpatial::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    section.Array("XYZBuffer()", m_kXYZ, WriteVectorText);
    section.Array("XYZMtl()", m_kXYZMtl, IntToText);
    section.Array("NormalBuffer()", m_kNormal, WriteVectorText);
    section.Array("ColorBuffer()", m_kColor, WriteVectorText);
    if (m_spkMaterialBase)
        section.Link("m_spkMaterialBase", m_spkMaterialBase);
}
