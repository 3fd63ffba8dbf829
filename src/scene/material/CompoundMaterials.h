// Materials that are made of other materials.
#pragma once

#include "scene/Present.h"
#include "scene/material/Material.h"

#include <array>

/// Two materials under a blend factor and a mask.
class CBlendMaterial : public CObjectClass<CBlendMaterial, CMaterial, "CBlendMaterial"> {
public:
    void SetMask(CMaterialBase* mask) { m_spkMask = mask; }
    /// Any index but 0 means the second.
    void SetMaterial(int index, CMaterialBase* material) { m_aspkMtl[index != 0] = material; }

    void Fields(CFieldVisitor& fields);
    uint32_t GetMemoryUsed() const override { return CMaterial::GetMemoryUsed() + 16; }
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    float m_fBlend = 0;
    NotCloned<SmartPointer<CMaterialBase>> m_spkMask;
    NotCloned<std::array<SmartPointer<CMaterialBase>, 2>> m_aspkMtl;
};

/// A list of materials, any of which may be empty.
class CMultiMaterial : public CObjectClass<CMultiMaterial, CMaterial, "CMultiMaterial"> {
public:
    /// Leaves every entry empty.
    bool SetSubMaterialCount(size_t count);
    /// The index must be below the count.
    void SetSubMaterial(size_t index, CMaterialBase* material) { m_kSubMaterials[index] = material; }

    void Fields(CFieldVisitor& fields) { fields.OwnedList(m_kSubMaterials); }
    uint32_t GetMemoryUsed() const override
    {
        return CMaterial::GetMemoryUsed() + 16 + 4 * PtrVectorSize(m_kSubMaterials);
    }
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    NotCloned<std::vector<SmartPointer<CMaterialBase>>> m_kSubMaterials;

protected:
    void CopyOwned(CObject& clone, CCopyMap& map) override;
};
