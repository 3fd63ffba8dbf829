/*
 * Closes the seam between two meshes by moving paired vertices together and giving their normals
 * one shared direction. UpdateTransform clears the times noted in the shared data; each mesh's
 * Update then notes its time, computes its normals and tries to join. The first try of a frame
 * fails on the other mesh's time, and the second does the work.
 */
#include "scene/control/ConnectControl.h"

namespace {

// Side A's index count sets the number of pairs. Longer lists pass, shorter ones do not, and with
// a missing mesh only the lengths are checked.
bool IsSideValid(size_t pairs, const CTriMesh* mesh, const std::vector<uint32_t>& vertices,
                 const std::vector<SharedIndexList>& groups)
{
    if (vertices.size() < pairs || groups.size() < pairs)
        return false;
    const auto fits = [mesh](const SharedIndexList& group) {
        return AreIndicesBelow(group, mesh->m_kWorldNormal.size());
    };
    return !mesh || (AreIndicesBelow(vertices, mesh->m_kWorldXYZ.size()) && std::ranges::all_of(groups, fits));
}

} // namespace

void CConnectData::Fields(CFieldVisitor& fields)
{
    fields.Weak(m_pkMeshA);
    fields.Weak(m_pkMeshB);
    fields.Arrays(m_aiIndexA, m_aiIndexB);
    for (std::vector<SharedIndexList>* groups : {&m_akNormalGroupA, &m_akNormalGroupB})
        fields.List(*groups, 4, [&](SharedIndexList& group) { fields.Arrays(group); });
}

bool CConnectData::IsValid() const
{
    return IsSideValid(m_aiIndexA.size(), m_pkMeshA, m_aiIndexA, m_akNormalGroupA) &&
           IsSideValid(m_aiIndexA.size(), m_pkMeshB, m_aiIndexB, m_akNormalGroupB);
}

void CConnectData::SetMeshTime(const CTriMesh* mesh, float time)
{
    // Two separate tests, so that a mesh which is on both sides gets both times.
    if (mesh == m_pkMeshA)
        m_kTimes.m_fTimeA = time;
    if (mesh == m_pkMeshB)
        m_kTimes.m_fTimeB = time;
}

bool CConnectData::Update(float time)
{
    // The times are compared exactly, so both meshes must be updated with the very same value.
    if (m_kTimes.m_fTimeA != time || m_kTimes.m_fTimeB != time || !m_pkMeshA || !m_pkMeshB || !IsValid())
        return false;
    m_pkMeshA->CountChange();
    m_pkMeshB->CountChange();

    for (size_t pair = 0; pair < m_aiIndexA.size(); ++pair) {
        CVector3& a = m_pkMeshA->m_kWorldXYZ[m_aiIndexA[pair]];
        CVector3& b = m_pkMeshB->m_kWorldXYZ[m_aiIndexB[pair]];
        // Both ends get the same value, which leaves no gap: x of 0 and 2 both become 1.
        a = b = (a + b) * 0.5f;

        const auto forEachNormal = [&](const auto& action) {
            for (const uint32_t normal : m_akNormalGroupA[pair])
                action(m_pkMeshA->m_kWorldNormal[normal]);
            for (const uint32_t normal : m_akNormalGroupB[pair])
                action(m_pkMeshB->m_kWorldNormal[normal]);
        };
        CVector3 sum;
        // The sum is complete before any normal is overwritten. Writing during the first pass
        // would feed changed normals into it if an index occurs twice.
        forEachNormal([&sum](const CVector3& normal) { sum += normal; });
        forEachNormal([shared = sum.Normalized()](CVector3& normal) { normal = shared; });
    }
    return true;
}

bool CConnectData::RebindMeshesByName(CObject* root)
{
    m_pkMeshA = FindNamesake(root, m_pkMeshA.Get());
    m_pkMeshB = FindNamesake(root, m_pkMeshB.Get());
    return CObject::Broadcast(root);
}

bool CConnectData::RemapCopiedMeshes(const CCopyMap& map)
{
    m_pkMeshA = map.Remap(m_pkMeshA.Get());
    m_pkMeshB = map.Remap(m_pkMeshB.Get());
    return CObject::BroadcastEx(map);
}

bool CConnectControl::UpdateTransform(float)
{
    if (m_bActive && m_spkData)
        m_spkData->ClearMeshTimes();
    return false;
}

bool CConnectControl::Update(float time)
{
    if (CTriMesh* mesh = GetActiveTarget<CTriMesh>(); mesh && m_spkData) {
        m_spkData->SetMeshTime(mesh, time);
        // The normals must be current before the data's Update sums them.
        mesh->UpdateNormals();
        m_spkData->Update(time);
    }
    return false;
}
