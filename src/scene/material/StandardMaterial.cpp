/*
 * Streams and reports a surface with its colours, numbers and texture channels. A record states
 * its own number of channels, which may differ from kTextureChannels, so m_uiChannelCount holds
 * that number from Load until Link has finished and then returns to the fixed one.
 */
#include "scene/material/StandardMaterial.h"

#include "imaging/object/HtmlPage.h"
#include "scene/ValueText.h"

namespace {

// Subscripted by TextureChannel, so the order must match the enum.
constexpr const char* kChannelNames[kTextureChannels] = {
    "TT_Ambient", "TT_Diffuse",     "TT_Specular", "TT_Shininess",  "TT_ShininessStrength", "TT_SelfIllumination",
    "TT_Opacity", "TT_FilterColor", "TT_Bump",     "TT_Reflection", "TT_Refraction",        "TT_Displacement",
};

} // namespace

void CStandardMaterial::Fields(CFieldVisitor& fields)
{
    fields.Values(m_kAmbient, m_kDiffuse, m_kSpecular, m_kFilter);
    fields.Values(m_fShininess, m_fShineStrength, m_fSelfIllum, m_fOpacity, m_fOpfall, m_fWireSize, m_fIORefract,
                  m_fDimIntens, m_fDimMult, m_fSoftThresh);
    // A record with 14 channels fills the 12 textures and passes two references to surplus; one
    // with 8 leaves the last four textures untouched.
    m_uiChannelCount = fields.Count(m_uiChannelCount, sizeof(uint32_t));
    // Takes up references beyond the known channels, which still have to be read to keep the place
    // in the record.
    WeakPointer<CObject> surplus;
    for (size_t channel = 0; channel < m_uiChannelCount; ++channel) {
        if (channel < kTextureChannels)
            fields.Owned(m_aspkTexture[channel]);
        else
            fields.Weak(surplus);
    }
}

void CStandardMaterial::Link(ObjectStream& stream, LinkRecord& link)
{
    CMaterial::Link(stream, link);
    // Only after the base Link, as the record's own count has to last until then.
    m_uiChannelCount = kTextureChannels;
}

uint32_t CStandardMaterial::GetMemoryUsed() const
{
    // Between Load and Link this follows the record's count: 14 channels add 140 + 56 = 196 to the
    // base figure.
    return CMaterial::GetMemoryUsed() + 140 + 4 * m_uiChannelCount;
}

void CStandardMaterial::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    CMaterial::WriteHTML(folder, page);
    CPageSection section(folder, page, RTTI);
    section.Value("m_kAmbient", WriteColorText(m_kAmbient));
    section.Value("m_kDiffuse", WriteColorText(m_kDiffuse));
    section.Value("m_kSpecular", WriteColorText(m_kSpecular));
    section.Value("m_kFilter", WriteColorText(m_kFilter));
    section.Value("m_fShininess", FloatToText(m_fShininess));
    section.Value("m_fShineStrength", FloatToText(m_fShineStrength));
    section.Value("m_fSelfIllum", FloatToText(m_fSelfIllum));
    section.Value("m_fOpacity", FloatToText(m_fOpacity));
    section.Value("m_fOpfall", FloatToText(m_fOpfall));
    section.Value("m_fWireSize", FloatToText(m_fWireSize));
    section.Value("m_fIORefract", FloatToText(m_fIORefract));
    section.Value("m_fDimIntens", FloatToText(m_fDimIntens));
    section.Value("m_fDimMult", FloatToText(m_fDimMult));
    section.Value("m_fSoftThresh", FloatToText(m_fSoftThresh));
    section.NextTable("m_aspkTexture");
    for (size_t channel = 0; channel < kTextureChannels; ++channel)
        section.Link(kChannelNames[channel], m_aspkTexture[channel]);
}
