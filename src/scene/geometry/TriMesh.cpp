/*
 * Streams, checks, updates, copies and reports an indexed triangle mesh. Loading takes the
 * triangle count first, since the index arrays are measured against it, and IsValid then compares
 * the indices with the channels they point into. Update runs the geometry's own update before that
 * of the UVW maps. UpdateNormals rebuilds the world normals from the world vertices, and the flags
 * m_bWorldVertices and m_bNormalsDone decide which of its steps are still due.
 */
#include "scene/geometry/TriMesh.h"

#include "imaging/object/HtmlPage.h"
#include "scene/Renderer.h"
#include "scene/ValueText.h"

namespace {

void AddRangeTable(CPageSection& section, const char* caption, std::span<const AttributeRange> ranges)
{
    section.InnerTable(caption, [&] {
        for (const AttributeRange& range : ranges) {
            section.OpenRow();
            section.Header("m_iID");
            section.Cell(IntToText(range.m_iID));
            section.Header("m_iFaceStart");
            section.Cell(IntToText(range.m_iFaceStart));
            section.Header("m_iFaceCount");
            section.Cell(IntToText(range.m_iFaceCount));
            section.CloseRow();
        }
    });
}

} // namespace

CTriMesh::UVWMapList::UVWMapList(const UVWMapList& other) : vector()
{
    // Remembers the clone of each map, so that channels sharing a map still share one afterwards:
    // A, A, null, B becomes A', A', null, B'. A null channel stays in place, which keeps the
    // channel numbers.
    std::unordered_map<const CTriMeshUVWMap*, SmartPointer<CTriMeshUVWMap>> clones;
    for (const CTriMeshUVWMap* map : other) {
        if (map && !clones[map])
            clones[map] = new CTriMeshUVWMap(*map);
        push_back(clones[map]);
    }
}

void CTriMesh::Fields(CFieldVisitor& fields)
{
    // Must come first, as the lengths below derive from it. The products are taken in 64 bits,
    // since 1,000,000,000 triangles would need 3,000,000,000 indices, more than an int32_t holds.
    fields.Values(m_iTriangleQuantity);
    for (CGeomArray<int32_t>* indices : {&m_kXYZTriIndex, &m_kNormalTriIndex, &m_kColorTriIndex, &m_kVertexTriIndex})
        fields.OptionalElements(*indices, int64_t{3} * m_iTriangleQuantity);
    fields.OptionalElements(m_kTriangleMtlID, m_iTriangleQuantity);
    fields.OptionalElements(m_kSmoothFlag, m_iTriangleQuantity);
    fields.OwnedList(m_apkUVWMap);
    fields.Arrays(m_kAttributeRanges);
}

bool CTriMesh::IsValid() const
{
    // UpdateNormals uses the position and normal indices as subscripts without a test of its own,
    // so it relies on this one.
    return AreIndicesBelow(m_kXYZTriIndex, m_kXYZ.size()) && AreIndicesBelow(m_kNormalTriIndex, m_kNormal.size()) &&
           AreIndicesBelow(m_kColorTriIndex, m_kColor.size());
}

size_t CTriMesh::GetIndexedCornerCount() const
{
    const size_t triangles = std::max(m_iTriangleQuantity, 0);
    // Whole triangles only: 10 triangles with 30 position and 27 normal indices give min(10, 10,
    // 9) = 9 triangles, or 27 corners. An empty index array gives 0.
    return 3 * std::min({triangles, m_kXYZTriIndex.size() / 3, m_kNormalTriIndex.size() / 3});
}

void CTriMesh::Draw(Renderer& renderer)
{
    renderer.DrawTriMesh(*this);
}

bool CTriMesh::Update(float time)
{
    CGeometry::Update(time);
    for (CTriMeshUVWMap* map : Present(m_apkUVWMap))
        map->Update(time);
    return true;
}

bool CTriMesh::UpdateEx(const CUpdateFilter& filter, float time)
{
    CGeometry::UpdateEx(filter, time);
    for (CTriMeshUVWMap* map : Present(m_apkUVWMap))
        map->UpdateEx(filter, time);
    return true;
}

void CTriMesh::UpdateNormals()
{
    // Normals that a controller has supplied must survive, and the fill below would wipe them.
    if (m_kWorldNormal.empty() || m_bNormalsDone)
        return;
    // The face normals are taken from world positions, so a pending transform has to run first.
    if (!m_bWorldVertices)
        TransformVerticesToWorld();

    std::ranges::fill(m_kWorldNormal, CVector3::ZERO);
    // The triangles are read a batch at a time, before their normals are written. The arrays of a large mesh each
    // begin at the same place in a page, and a read just after a write to that place in another page waits for it.
    constexpr size_t kBatch = 64;
    struct Corners {
        CVector3 faceNormal;
        int32_t normal[3];
    } batch[kBatch];
    const auto vertex = [this](size_t corner) { return m_kWorldXYZ[m_kXYZTriIndex[corner]]; };
    // With 100 triangles, end is 300: the first pass takes 64 from corner 0, the second the
    // remaining 36 from corner 192.
    for (size_t start = 0, end = GetIndexedCornerCount(); start < end; start += 3 * kBatch) {
        const size_t count = std::min(kBatch, (end - start) / 3);
        for (size_t triangle = 0, first = start; triangle < count; ++triangle, first += 3) {
            // The cross product is left unnormalised: its length is twice the triangle's area,
            // which gives the weighting, and a triangle without area adds nothing.
            batch[triangle].faceNormal = (vertex(first + 1) - vertex(first)).Cross(vertex(first + 2) - vertex(first));
            std::copy_n(&m_kNormalTriIndex[first], 3, batch[triangle].normal);
        }
        for (const Corners& corners : std::span(batch, count))
            for (const int32_t normal : corners.normal)
                m_kWorldNormal[normal] += corners.faceNormal;
    }
    // Has to wait until the last batch, because a normal may collect from triangles in several
    // batches.
    for (CVector3& normal : m_kWorldNormal)
        normal = normal.Normalized();
    m_bNormalsDone = true;
}

uint32_t CTriMesh::GetMemoryUsed() const
{
    return CGeometry::GetMemoryUsed() + 128 + 4 * PtrVectorSize(m_apkUVWMap) +
           ArrayMemoryUsed(m_kTriangleMtlID, m_kSmoothFlag, m_kXYZTriIndex, m_kNormalTriIndex, m_kColorTriIndex,
                           m_kVertexTriIndex, m_kAttributeRanges);
}

void CTriMesh::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CGeometry::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    section.Value("GetTriangleQuantity()", IntToText(m_iTriangleQuantity));
    section.Array("XYZTriIndexBuffer()", m_kXYZTriIndex, IntToText);
    section.Array("NormalTriIndexBuffer()", m_kNormalTriIndex, IntToText);
    section.Array("ColorTriIndexBuffer()", m_kColorTriIndex, IntToText);
    section.Array("VertexTriIndexBuffer()", m_kVertexTriIndex, IntToText);
    section.Array("TriangleMtlID()", m_kTriangleMtlID, IntToText);
    section.Array("SmoothFlag()", m_kSmoothFlag, FormatUnsignedDecimal);
    section.Links("m_apkUVWMap[i]", m_apkUVWMap);
    const std::span ranges(m_kAttributeRanges);
    // Shows no more ranges than there are maps: 5 ranges and 2 maps give two rows here, while the
    // next table lists all 5.
    AddRangeTable(section, "m_apkUVWMap", ranges.first(std::min(ranges.size(), m_apkUVWMap.size())));
    AddRangeTable(section, "m_kAttributeRanges", ranges);
}
