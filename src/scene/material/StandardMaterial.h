// The usual surface: four colours, ten numbers and twelve texture channels.
#pragma once

#include "scene/material/Material.h"
#include "scene/math/Vector.h"

#include <array>

// The values are subscripts into m_aspkTexture and the table of channel names, and also the order
// of the textures in a record. Moving an entry would therefore put stored textures into the wrong
// channel.
enum TextureChannel {
    TT_Ambient,
    TT_Diffuse,
    TT_Specular,
    TT_Shininess,
    TT_ShininessStrength,
    TT_SelfIllumination,
    TT_Opacity,
    TT_FilterColor,
    TT_Bump,
    TT_Reflection,
    TT_Refraction,
    TT_Displacement,
};

// Tied to the last entry, so a channel added behind TT_Displacement must take its place here.
constexpr size_t kTextureChannels = TT_Displacement + 1;

class CStandardMaterial : public CObjectClass<CStandardMaterial, CMaterial, "CStandardMaterial"> {
public:
    void Fields(CFieldVisitor& fields);
    // Ends the use of the record's channel count.
    void Link(ObjectStream& stream, LinkRecord& link) override;
    uint32_t GetMemoryUsed() const override;
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    CColorRGB m_kAmbient{0.2f, 0.2f, 0.2f};
    CColorRGB m_kDiffuse{0.8f, 0, 0};
    CColorRGB m_kSpecular{0.5f, 0.5f, 0.5f};
    CColorRGB m_kFilter;
    float m_fShininess = 0.5f;
    float m_fShineStrength = 1;
    float m_fSelfIllum = 0;
    float m_fOpacity = 1;
    float m_fOpfall = 0;
    float m_fWireSize = 0;
    float m_fIORefract = 0;
    float m_fDimIntens = 0;
    float m_fDimMult = 0;
    float m_fSoftThresh = 0;
    // Not taken over by the copy constructor; an empty entry is a channel without a texture.
    NotCloned<std::array<SmartPointer<CMaterialBase>, kTextureChannels>> m_aspkTexture; ///< by TextureChannel

private:
    size_t m_uiChannelCount = kTextureChannels; // that of the record between Load and Link
};
