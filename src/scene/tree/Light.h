// Lights. They draw nothing and have no bound.
#pragma once

#include "scene/tree/Spatial.h"

// Abstract: a concrete light has to supply its type number through GetLightType.
class CLight : public CObjectClass<CLight, CSpatial, "CLight"> {
public:
    virtual uint32_t GetLightType() const = 0;

    void Fields(CFieldVisitor& fields) { fields.Values(m_kRGB, m_fIntensity, m_bLightFlag); }
    // 12 bytes of colour, 4 of intensity, and 4 for the flag with its padding.
    uint32_t GetMemoryUsed() const override { return CSpatial::GetMemoryUsed() + 20; }
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    CColorRGB m_kRGB;
    float m_fIntensity = 1;
    bool m_bLightFlag = true;
};

// m_kLocation is local and stored; m_kWorldLocation is derived from it, so Fields leaves it out.
class CPointLight : public CObjectClass<CPointLight, CLight, "CPointLight"> {
public:
    static constexpr uint32_t kLightType = 2;

    uint32_t GetLightType() const override { return kLightType; }
    bool Update(float time) override;

    void Fields(CFieldVisitor& fields) { fields.Values(m_kLocation); }
    // Two vectors of 12 bytes and the extra word of 4.
    uint32_t GetMemoryUsed() const override { return CLight::GetMemoryUsed() + 28; }
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    CVector3 m_kLocation;
    CVector3 m_kWorldLocation; ///< written by Update
    uint32_t m_uiExtraWord = 0;
};
