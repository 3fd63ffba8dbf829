#include "scene/control/SkinBoneControl.h"

#include "scene/geometry/Geometry.h"

void CSkinBoneControl::Fields(CFieldVisitor& fields)
{
    auto entry = m_kVertexMap.begin();
    for (size_t left = fields.Count(m_kVertexMap.size(), 8); left > 0; --left, ++entry) {
        uint32_t vertex = fields.IsLoading() ? 0 : entry->first;
        fields.Values(vertex);
        if (fields.IsLoading()) {
            // The bones are linked in the order of the map, which must therefore be that of the record.
            if (!fields.Require(m_kVertexMap.empty() || vertex > m_kVertexMap.rbegin()->first))
                return;
            entry = m_kVertexMap.try_emplace(m_kVertexMap.end(), vertex);
        }
        fields.List(entry->second, 72, [&](SkinInfluence& influence) {
            fields.Weak(influence.m_pkBone);
            fields.Values(influence.m_fWeight, influence.m_kBoneSpace);
        });
    }
}

bool CSkinBoneControl::IsValid() const
{
    const CGeometry* geometry = GetTarget<CGeometry>();
    return !geometry || m_kVertexMap.empty() || m_kVertexMap.rbegin()->first < geometry->m_kWorldXYZ.size();
}

void CSkinBoneControl::AddInfluence(uint32_t vertex, CSpatial* bone, float weight, const CMatrix4& boneSpace)
{
    m_kVertexMap[vertex].push_back({bone, weight, boneSpace});
}

bool CSkinBoneControl::Update(float)
{
    CGeometry* geometry = GetActiveTarget<CGeometry>();
    CMatrix4 toModel;
    if (!geometry || !IsValid() || !CMatrix4::Inverse(toModel, geometry->m_kWorldMatrix))
        return false;
    if (!geometry->m_bWorldVertices)
        geometry->TransformVerticesToWorld();

    // Kept between updates for its memory.
    thread_local CGeomArray<CVector3> t_scratch;
    t_scratch.SetQuantity(geometry->m_kWorldXYZ.size());
    for (const auto& [vertex, influences] : m_kVertexMap) {
        const CVector3 model = toModel.TransformPoint(geometry->m_kWorldXYZ[vertex]);
        for (const SkinInfluence& influence : influences) {
            if (!influence.m_pkBone)
                return false;
            const CVector3 local = influence.m_kBoneSpace.TransformPoint(model);
            t_scratch[vertex] += influence.m_pkBone->m_kWorldMatrix.TransformPoint(local) * influence.m_fWeight;
        }
    }
    geometry->m_kWorldXYZ = t_scratch;
    geometry->CountChange();
    return true;
}
