/*
 * Deforms a geometry's world vertices by the weighted matrices of its bones. The influences are
 * kept per bone in m_kBoneMap, sorted by link ID, and a flat table derived from it lists them by
 * vertex for Update. That table stores positions in m_kBoneMap, so whatever inserts, erases or
 * reorders records must be followed by RebuildVertexTables before the next Update. Loading,
 * cloning and replacing bones do this themselves, while callers of AddInfluence do it once after
 * their last call.
 */
#include "scene/control/BoneSkinControl.h"

#include "imaging/object/HtmlPage.h"
#include "scene/ValueText.h"
#include "scene/geometry/Geometry.h"

namespace {

/// Orders the records by their bones' IDs, the missing bones first.
uint32_t OrderOf(const BoneSkinRecord& record)
{
    return ObjectStream::GetLinkId(record.m_pkBone);
}

} // namespace

CBoneSkinControl::CBoneSkinControl(const CBoneSkinControl& other) : CObjectClass(other), m_kBoneMap(other.m_kBoneMap)
{
    // Dropping records shifts the positions of those behind them, so the table is built anew
    // rather than copied from the source.
    std::erase_if(m_kBoneMap, [](const BoneSkinRecord& record) { return record.m_akVertexWeight.empty(); });
    RebuildVertexTables();
}

void CBoneSkinControl::Fields(CFieldVisitor& fields)
{
    fields.List(m_kBoneMap, 72, [&](BoneSkinRecord& record) {
        fields.Weak(record.m_pkBone);
        fields.Values(record.m_kOffset);
        fields.Arrays(record.m_akVertexWeight);
    });
}

void CBoneSkinControl::Link(ObjectStream& stream, LinkRecord& link)
{
    CControl::Link(stream, link);
    // The order depends on the bone pointers, so the sort follows the base's Link, and the table,
    // which stores positions, follows the sort.
    std::ranges::stable_sort(m_kBoneMap, {}, OrderOf);
    RebuildVertexTables();
}

// Without a target geometry there is nothing to check against, and the influences count as valid.
bool CBoneSkinControl::IsValid() const
{
    if (const CGeometry* geometry = GetTarget<CGeometry>())
        for (const BoneSkinRecord& record : m_kBoneMap)
            for (const auto& [vertex, weight] : record.m_akVertexWeight)
                if (vertex >= geometry->m_kXYZ.size())
                    return false;
    return true;
}

void CBoneSkinControl::AddInfluence(CNode* bone, uint32_t vertex, float weight, const CMatrix4& offset)
{
    // Not a binary search: a bone that has gone no longer tells its place.
    const uint32_t order = ObjectStream::GetLinkId(bone);
    auto record = std::ranges::find_if(m_kBoneMap, [order](const auto& listed) { return OrderOf(listed) >= order; });
    if (record == m_kBoneMap.end() || record->m_pkBone != bone)
        record = m_kBoneMap.insert(record, {bone, offset});
    record->m_akVertexWeight.push_back({vertex, weight});
}

void CBoneSkinControl::ClearBones()
{
    m_kBoneMap.clear();
    m_kVertexInfluence.clear();
}

// Flattens the records and sorts them by vertex; zero weights are left out. For example, bone 0
// with vertices 5 and 2 and bone 1 with vertex 5 give the entries (2, bone 0), (5, bone 0), (5,
// bone 1), as the stable sort keeps the bones' order within a vertex.
void CBoneSkinControl::RebuildVertexTables()
{
    m_kVertexInfluence.clear();
    for (uint32_t bone = 0; bone < m_kBoneMap.size(); ++bone)
        for (const auto& [vertex, weight] : m_kBoneMap[bone].m_akVertexWeight)
            if (weight != 0)
                m_kVertexInfluence.push_back({vertex, bone, weight});
    std::ranges::stable_sort(m_kVertexInfluence, {}, &VertexInfluence::vertex);
}

template <class Replace>
void CBoneSkinControl::ReplaceBones(Replace replace)
{
    // The old list is moved out first, because AddInfluence fills the member again in the order of
    // the new bones. Old bones that map to the same new one merge under the offset of the first,
    // and a record without influences disappears.
    for (const BoneSkinRecord& record : std::exchange(m_kBoneMap, {}))
        if (CNode* bone = replace(record.m_pkBone.Get()))
            for (const auto& [vertex, weight] : record.m_akVertexWeight)
                AddInfluence(bone, vertex, weight, record.m_kOffset);
    RebuildVertexTables();
}

bool CBoneSkinControl::RebindBonesByName(CObject* root)
{
    // Leaves before the bones are touched, so a null root costs no influences.
    if (!root)
        return false;
    ReplaceBones([root](const CNode* bone) { return FindNamesake(root, bone); });
    return CControl::Broadcast(root);
}

bool CBoneSkinControl::RemapCopiedBones(const CCopyMap& map)
{
    ReplaceBones([&map](CNode* bone) { return map.Remap(bone); });
    return CControl::BroadcastEx(map);
}

bool CBoneSkinControl::Update(float)
{
    CGeometry* geometry = GetActiveTarget<CGeometry>();
    if (!geometry || !IsValid())
        return false;
    const CMatrix4& world = geometry->m_kWorldMatrix;
    CMatrix4 toModel = CMatrix4::IDENTITY;
    // The offsets start from model space, so vertices that are already in world space are first
    // taken back by the inverse. A world matrix without an inverse ends the update before anything
    // is written.
    if (geometry->m_bWorldVertices && !CMatrix4::Inverse(toModel, world))
        return false;

    // One matrix per record, at the record's own position, as the table's bone numbers expect.
    // They are all formed before the first vertex changes, so a missing bone leaves the geometry
    // as it was.
    std::vector<CMatrix4> skinning;
    skinning.reserve(m_kBoneMap.size());
    for (const BoneSkinRecord& record : m_kBoneMap) {
        if (!record.m_pkBone)
            return false;
        skinning.push_back(toModel * record.m_kOffset * record.m_pkBone->m_kWorldMatrix);
    }

    // One cursor passes through the whole table alongside the vertices, which works only because
    // the table is sorted by vertex.
    auto influence = m_kVertexInfluence.begin();
    for (size_t v = 0; v < geometry->m_kWorldXYZ.size(); ++v) {
        CMatrix4 blend = CMatrix4::ZERO;
        float totalWeight = 0;
        for (; influence != m_kVertexInfluence.end() && influence->vertex == v; ++influence) {
            totalWeight += influence->weight;
            blend.AddScaled(skinning[influence->bone], influence->weight);
        }
        if (totalWeight < 1)
            blend.AddScaled(world, 1 - totalWeight);
        geometry->m_kWorldXYZ[v] = blend.TransformPoint(geometry->m_kWorldXYZ[v]);
    }
    geometry->m_bWorldVertices = true;
    geometry->CountChange();
    return true;
}

void CBoneSkinControl::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CControl::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    const auto addCell = [&](const char* label, const std::string& value) {
        section.Header(label);
        page.AddLine(HtmlCell(false));
        page.AddLine(value);
        page.AddLine(HtmlCell(true));
    };
    // One row per influence, grouped by bone. Zero weights appear too, since only the derived
    // table drops them.
    for (const BoneSkinRecord& record : m_kBoneMap) {
        for (const auto& [vertex, weight] : record.m_akVertexWeight) {
            section.OpenRow();
            addCell("SkinID", IntToText(vertex));
            addCell("SkinWeight", FloatToText(weight));
            section.CloseRow();
        }
    }
}
