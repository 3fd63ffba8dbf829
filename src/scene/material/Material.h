// The bases of all that can be put on a surface. The library keeps these values and leaves their use to a renderer.
#pragma once

#include "imaging/object/ObjectClass.h"

class CMaterialBase : public CObjectClass<CMaterialBase, CObject, "CMaterialBase"> {
public:
    void Fields(CFieldVisitor& fields) { fields.Values(m_bTwoSided); }
    uint32_t GetMemoryUsed() const override { return CObject::GetMemoryUsed() + 4; }
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    bool m_bTwoSided = false;

protected:
    CMaterialBase() = default;
    CMaterialBase(const CMaterialBase&) = default;
};

class CMaterial : public CObjectClass<CMaterial, CMaterialBase, "CMaterial"> {
protected:
    CMaterial() = default;
    CMaterial(const CMaterial&) = default;
};
