/*
 * Streams textures that refer to a picture or to two further maps, with the plain values ahead of
 * the owned references.
 */
#include "scene/material/Texture.h"

#include "imaging/object/HtmlPage.h"
#include "scene/ValueText.h"

void CTextureMap::Fields(CFieldVisitor& fields)
{
    fields.Values(m_iUVWChannel);
    fields.Owned(m_spkImage);
}

void CTextureMap::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CTexture::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    section.Value("m_iUVWChannel", IntToText(m_iUVWChannel));
    // The page closes the picture's row even when it has none.
    if (m_spkImage)
        section.Link("m_spkImage", m_spkImage);
    else
        section.CloseLinkRow();
}

void CNormalBumpTex::Fields(CFieldVisitor& fields)
{
    // Both maps are streamed whatever their switches say, so one that is off keeps its place.
    fields.Values(m_abMapOn, m_afMapAmount);
    fields.Owned(m_aspkMap[0]);
    fields.Owned(m_aspkMap[1]);
}
