/*
 * Writes the CObject part of a material's page, then adds its two-sided flag.
 */
#include "scene/material/Material.h"

#include "imaging/object/HtmlPage.h"
#include "scene/ValueText.h"

void CMaterialBase::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CObject::WriteHTML(folder, page);
    CPageSection(folder, page, RTTI).Value("m_bTwoSided", BoolToText(m_bTwoSided));
}
