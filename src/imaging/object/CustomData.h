// Extra data: elements that any object can carry in its third list.
#pragma once

#include "imaging/object/ObjectClass.h"

#include <array>

// Elements of extra data form a singly linked list that hangs from an object: each has a text key,
// two numbers and a counted pointer that keeps the next one alive. The two classes derived from it
// carry raw bytes or five texts beside the key and value.
class CCustomData : public CObjectClass<CCustomData, CObject, "CCustomData"> {
public:
    void SetKey(std::string_view key, uint32_t keyValue);
    const std::string& GetKey() const { return m_strKey; }
    uint32_t GetKeyValue() const { return m_uiKeyValue; }
    void SetValue(uint32_t value) { m_uiValue = value; }
    uint32_t GetValue() const { return m_uiValue; }
    CCustomData* GetNext() const { return m_spkNext; }

    void Fields(CFieldVisitor& fields);
    uint32_t GetMemoryUsed() const override;
    void WriteHTML(const std::string&, HtmlDocument&) override {}

protected:
    CCustomData() = default;
    CCustomData(const CCustomData&) = default;

private:
    // AttachCustomData of CObject walks the list through m_spkNext itself, since it needs the
    // empty pointer at the end to store the new element.
    friend class CObject;

    std::string m_strKey;
    uint32_t m_uiKeyValue = 0;
    uint32_t m_uiValue = 0;
    NotCloned<SmartPointer<CCustomData>> m_spkNext;
};

class CRawData : public CObjectClass<CRawData, CCustomData, "CRawData"> {
public:
    void Fields(CFieldVisitor& fields);
    uint32_t GetMemoryUsed() const override;

    Bytes m_bytes;
};

class CAuthorInfo : public CObjectClass<CAuthorInfo, CCustomData, "CAuthorInfo"> {
public:
    void Fields(CFieldVisitor& fields);
    uint32_t GetMemoryUsed() const override;

    std::array<std::string, 5> m_texts;
};
