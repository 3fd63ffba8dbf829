/*
 * Streams and reports materials that own other materials. A blend has a fixed mask and pair,
 * whereas a multi-material has a list whose length must be set before its entries can be filled.
 */
#include "scene/material/CompoundMaterials.h"

#include "imaging/object/HtmlPage.h"
#include "scene/ValueText.h"

void CBlendMaterial::Fields(CFieldVisitor& fields)
{
    fields.Values(m_fBlend);
    fields.Owned(m_spkMask);
    fields.Owned(m_aspkMtl[0]);
    fields.Owned(m_aspkMtl[1]);
}

void CBlendMaterial::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CMaterial::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    section.Value("m_fBlend", FloatToText(m_fBlend));
    section.Link("m_spkMask", m_spkMask);
    section.Link("m_aspkMtl[0]", m_aspkMtl[0]);
    section.Link("m_aspkMtl[1]", m_aspkMtl[1]);
}

bool CMultiMaterial::SetSubMaterialCount(size_t count)
{
    // Drops the present materials as well, even when the count stays the same.
    m_kSubMaterials.assign(count, nullptr);
    return true;
}

void CMultiMaterial::CopyOwned(CObject& clone, CCopyMap& map)
{
    // The list is NotCloned, so the clone needs its empty slots before the base step copies the
    // owned materials.
    static_cast<CMultiMaterial&>(clone).SetSubMaterialCount(m_kSubMaterials.size());
    CObjectClass::CopyOwned(clone, map);
}

void CMultiMaterial::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CMaterial::WriteHTML(folder, page);
    CPageSection(folder, page, RTTI).Links("m_kSubMaterials", m_kSubMaterials);
}
