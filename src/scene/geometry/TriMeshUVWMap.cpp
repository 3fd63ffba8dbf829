/*
 * Streams, checks and reports the coordinates of one UVW channel with its two index arrays. The
 * order of the calls in Fields is the order in the record, and both index arrays are checked
 * against the number of coordinates.
 */
#include "scene/geometry/TriMeshUVWMap.h"

#include "imaging/object/HtmlPage.h"
#include "scene/ValueText.h"

namespace {

/// A count of groups, a presence word and the entries. Here the count sizes the array even when no entries follow.
template <class T>
void SizedArray(CFieldVisitor& fields, CGeomArray<T>& array, int64_t entriesPerGroup = 1)
{
    // The record counts groups, not entries: 12 triangle indices are written as 4, and a 4 read
    // back sizes the array to 12.
    int32_t groups = array.size() / entriesPerGroup;
    fields.Values(groups);
    // The count is checked before it sizes anything, so a damaged record cannot ask for an absurd
    // array.
    if (fields.IsLoading() && fields.RequirePlausible(groups))
        array.SetQuantity(groups * entriesPerGroup);
    fields.OptionalElements(array, groups * entriesPerGroup);
}

} // namespace

void CTriMeshUVWMap::Fields(CFieldVisitor& fields)
{
    SizedArray(fields, m_kUVW);
    SizedArray(fields, m_kUVWTriIndex, 3);
    SizedArray(fields, m_kVertexUVWMap);
}

bool CTriMeshUVWMap::IsValid() const
{
    return AreIndicesBelow(m_kUVWTriIndex, m_kUVW.size()) && AreIndicesBelow(m_kVertexUVWMap, m_kUVW.size());
}

uint32_t CTriMeshUVWMap::GetMemoryUsed() const
{
    return CObject::GetMemoryUsed() + 52 + ArrayMemoryUsed(m_kUVW, m_kUVWTriIndex, m_kVertexUVWMap);
}

void CTriMeshUVWMap::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CObject::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    section.Array("UVWBuffer()", m_kUVW, WriteVectorText);
    section.Array("VertexUVWMap()", m_kVertexUVWMap, IntToText);
    section.Array("UVWTriIndexBuffer()", m_kUVWTriIndex, IntToText);
}
