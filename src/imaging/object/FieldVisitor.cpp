/*
 * Carries out one pass over an object's fields, where the pass decides whether a field is read,
 * written, only counted, or has its reference gathered. A Load pass notes link IDs in the
 * LinkRecord, and a later Link pass takes them out by cursor and finds the objects, so both passes
 * must visit the same references in the same order.
 */
#include "imaging/object/FieldVisitor.h"

#include <algorithm>

StreamVersion CFieldVisitor::GetVersion() const
{
    // Measure and Collect passes can be made without a stream, so only the two reading passes ask
    // it for its version.
    const bool reading = m_pass == Pass::Load || m_pass == Pass::Link;
    return reading ? m_pStream->GetVersion() : kCurrentStreamVersion;
}

bool CFieldVisitor::RequirePlausible(int64_t count)
{
    return !IsLoading() || m_pStream->ClaimElements(std::max<int64_t>(count, 0));
}

void CFieldVisitor::RawBytes(void* bytes, size_t size)
{
    if (m_pass == Pass::Load)
        m_pStream->ReadInto(bytes, size);
    else if (m_pass == Pass::Save)
        m_pStream->WriteBytes(bytes, size);
    m_uiMeasuredSize += size;
}

void CFieldVisitor::Zeros(size_t size)
{
    if (m_pass == Pass::Save)
        m_pStream->WriteBytes(Bytes(size).data(), size);
    m_uiMeasuredSize += size;
}

void CFieldVisitor::Value(bool& value)
{
    uint8_t byte = value;
    Value(byte);
    value = byte != 0;
}

void CFieldVisitor::Text(std::string& text)
{
    if (m_pass == Pass::Load)
        text = m_pStream->ReadString();
    else if (m_pass == Pass::Save)
        m_pStream->WriteString(text);
    m_uiMeasuredSize += sizeof(int32_t) + text.size();
}

size_t CFieldVisitor::Count(size_t count, size_t elementSize)
{
    auto stored = static_cast<int32_t>(count);
    Value(stored);
    // A negative count becomes 0. With 100 bytes left, a stored count of 30 at 4 bytes each needs
    // 120 and fails the load before the caller makes room for it.
    count = std::max(stored, 0);
    return !IsLoading() || Require(count * elementSize <= m_pStream->GetBytesLeft()) ? count : 0;
}

bool CFieldVisitor::Presence(bool present)
{
    uint32_t word = present;
    Value(word);
    return word != 0;
}

uint32_t CFieldVisitor::LinkId(const CObject* object)
{
    uint32_t linkId = m_pass == Pass::Save ? ObjectStream::GetLinkId(object) : 0;
    Value(linkId);
    // Zero IDs are kept as well, or the cursor would hand the next reference the wrong object.
    if (IsLoading())
        m_pLink->linkIds.push_back(linkId);
    return linkId;
}

void CFieldVisitor::OwnedLinkId(CReference& reference)
{
    if (IsCollecting())
        m_collected.push_back(&reference);
    else if (const uint32_t linkId = LinkId(reference.GetObject()); linkId && IsLoading())
        m_pLink->ownedIds.push_back(linkId);
}

CObject* CFieldVisitor::TakeLinkedObject()
{
    if (!m_pStream->Require(m_pLink->cursor < m_pLink->linkIds.size()))
        return nullptr;
    return m_pStream->FindObject(m_pLink->linkIds[m_pLink->cursor++]);
}

std::vector<CObject*> CFieldVisitor::GetCollectedObjects() const
{
    std::vector<CObject*> objects;
    for (const CReference* reference : m_collected)
        if (reference->GetObject())
            objects.push_back(reference->GetObject());
    return objects;
}

void CFieldVisitor::BroadcastToCollected(CObject* root) const
{
    for (CObject* object : GetCollectedObjects())
        object->Broadcast(root);
}

void CFieldVisitor::BroadcastToCollected(const CCopyMap& map) const
{
    for (CObject* object : GetCollectedObjects())
        object->BroadcastEx(map);
}

void CFieldVisitor::CopyCollectedTo(const CFieldVisitor& clone, CCopyMap& map) const
{
    // References pair up by position, which works because both visitors collect from objects of
    // the same class.
    for (size_t i = 0; i < std::min(m_collected.size(), clone.m_collected.size()); ++i)
        clone.m_collected[i]->Reset(map.Copy(m_collected[i]->GetObject()));
}
