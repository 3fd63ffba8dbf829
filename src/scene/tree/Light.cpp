/*
 * Writes lights to HTML pages and derives a point light's world location. Each WriteHTML calls its
 * base first, so sections run from general to specific.
 */
#include "scene/tree/Light.h"

#include "imaging/object/HtmlPage.h"
#include "scene/ValueText.h"

void CLight::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CSpatial::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    section.Value("m_kRGB", WriteColorText(m_kRGB));
    section.Value("m_fIntensity", FloatToText(m_fIntensity));
}

bool CPointLight::Update(float time)
{
    CLight::Update(time);
    // Uses the matrix as the base update leaves it, translation included.
    m_kWorldLocation = m_kWorldMatrix.TransformPoint(m_kLocation);
    return true;
}

void CPointLight::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CLight::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    section.Value("m_kLocation", WriteVectorText(m_kLocation));
    section.Value("m_kWorldLocation", WriteVectorText(m_kWorldLocation));
}
