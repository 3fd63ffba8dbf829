#include "imaging/object/CustomData.h"

void CCustomData::SetKey(std::string_view key, uint32_t keyValue)
{
    m_strKey = key;
    m_uiKeyValue = keyValue;
}

void CCustomData::Fields(CFieldVisitor& fields)
{
    fields.Text(m_strKey);
    fields.Values(m_uiKeyValue, m_uiValue);
    fields.Owned(m_spkNext);
}

uint32_t CCustomData::GetMemoryUsed() const
{
    return CObject::GetMemoryUsed() + 16 + TextMemoryUsed(m_strKey);
}

void CRawData::Fields(CFieldVisitor& fields)
{
    auto size = static_cast<uint32_t>(m_bytes.size());
    fields.Values(size);
    fields.OptionalElements(m_bytes, size);
}

uint32_t CRawData::GetMemoryUsed() const
{
    return CCustomData::GetMemoryUsed() + 8 + ArrayMemoryUsed(m_bytes);
}

void CAuthorInfo::Fields(CFieldVisitor& fields)
{
    for (std::string& text : m_texts)
        fields.Text(text);
}

uint32_t CAuthorInfo::GetMemoryUsed() const
{
    uint32_t size = CCustomData::GetMemoryUsed() + 20;
    for (const std::string& text : m_texts)
        size += TextMemoryUsed(text);
    return size;
}
