/*
 * Moves each vertex to the weighted sum of the places its bones would carry it to. The influences
 * live in a map by vertex, which loading and editing change, and Update reads a flat table derived
 * from it. Whatever changes the map must clear m_bDerivedCurrent, or updates go on with the old
 * table. The sums are gathered in a scratch array and reach the geometry only when all are
 * complete.
 */
#include "scene/control/SkinBoneControl.h"

#include "scene/geometry/Geometry.h"

namespace {

/// Where the positions are summed. All controllers of a thread share one, which keeps its memory between updates.
class SkinScratchArray {
public:
    static std::vector<CVector3>& EnsureCleared(size_t count)
    {
        thread_local std::vector<CVector3> t_entries;
        // Assigning within the capacity allocates nothing. The reference is shared, so its
        // contents last only until the next call on the same thread.
        t_entries.assign(count, CVector3::ZERO);
        return t_entries;
    }
};

} // namespace

CSkinBoneControl::CSkinBoneControl(const CSkinBoneControl& other)
    : CObjectClass(other), m_kVertexMap(other.m_kVertexMap)
{
    // The table and its flag are not copied, so the clone starts with the flag false and derives
    // its own.
    std::erase_if(m_kVertexMap, [](const auto& entry) { return entry.second.empty(); });
}

void CSkinBoneControl::Fields(CFieldVisitor& fields)
{
    m_bDerivedCurrent &= !fields.IsLoading();
    auto entry = m_kVertexMap.begin();
    // One loop serves both directions. When saving, `entry` walks the map; when loading, it is
    // replaced by each vertex as it is appended.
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
    // The map is sorted, so its last key is the largest and testing it covers them all.
    return !geometry || m_kVertexMap.empty() || m_kVertexMap.rbegin()->first < geometry->m_kWorldXYZ.size();
}

void CSkinBoneControl::AddInfluence(uint32_t vertex, CSpatial* bone, float weight, const CMatrix4& boneSpace)
{
    m_kVertexMap[vertex].push_back({bone, weight, boneSpace});
    m_bDerivedCurrent = false;
}

void CSkinBoneControl::Clear()
{
    m_kVertexMap.clear();
    m_bDerivedCurrent = false;
}

const std::vector<CSkinBoneControl::VertexInfluence>& CSkinBoneControl::GetVertexInfluences()
{
    if (!std::exchange(m_bDerivedCurrent, true)) {
        m_kVertexInfluence.clear();
        for (const auto& [vertex, influences] : m_kVertexMap)
            for (const SkinInfluence& influence : influences)
                m_kVertexInfluence.push_back({vertex, influence});
    }
    return m_kVertexInfluence;
}

bool CSkinBoneControl::Update(float)
{
    CGeometry* geometry = GetActiveTarget<CGeometry>();
    CMatrix4 toModel;
    if (!geometry || !IsValid() || !CMatrix4::Inverse(toModel, geometry->m_kWorldMatrix))
        return false;
    const std::vector<VertexInfluence>& table = GetVertexInfluences();
    // One missing bone stops the whole update before any vertex is touched, rather than leaving a
    // partial blend.
    if (!std::ranges::all_of(table, [](const VertexInfluence& entry) { return entry.influence.m_pkBone; }))
        return false;
    // The loop below takes world positions back to model space, so they must be in world space
    // first, whether or not an earlier step has put them there.
    if (!geometry->m_bWorldVertices)
        geometry->TransformVerticesToWorld();

    std::vector<CVector3>& sums = SkinScratchArray::EnsureCleared(geometry->m_kWorldXYZ.size());
    // Entries of one vertex are neighbours, so its model position is computed once and the inner
    // loop does the advancing. Weights are used as given: 0.25 at x = 4 and 0.75 at x = 8 give 7,
    // while weights that sum to 0.5 pull the vertex halfway to the origin.
    for (auto entry = table.begin(); entry != table.end();) {
        const uint32_t vertex = entry->vertex;
        const CVector3 model = toModel.TransformPoint(geometry->m_kWorldXYZ[vertex]);
        for (; entry != table.end() && entry->vertex == vertex; ++entry) {
            const SkinInfluence& influence = entry->influence;
            const CVector3 local = influence.m_kBoneSpace.TransformPoint(model);
            sums[vertex] += influence.m_pkBone->m_kWorldMatrix.TransformPoint(local) * influence.m_fWeight;
        }
    }
    std::ranges::copy(sums, geometry->m_kWorldXYZ.begin());
    geometry->CountChange();
    return true;
}
