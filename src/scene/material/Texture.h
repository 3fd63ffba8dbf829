// Textures, which fill the channels of a material or stand on a surface by themselves.
#pragma once

#include "imaging/Image.h"
#include "scene/material/Material.h"

#include <array>

class CTexture : public CObjectClass<CTexture, CMaterialBase, "CTexture"> {
protected:
    CTexture() = default;
    CTexture(const CTexture&) = default;
};

/// Two further kinds, which have no objects.
class CMultiTex : public CObjectClass<CMultiTex, CTexture, "CMultiTex"> {
    CMultiTex(const CMultiTex&) = delete;
};
class CBlendTex : public CObjectClass<CBlendTex, CTexture, "CBlendTex"> {
    CBlendTex(const CBlendTex&) = delete;
};

/// A picture, mapped through one UVW channel of the mesh.
class CTextureMap : public CObjectClass<CTextureMap, CTexture, "CTextureMap"> {
public:
    void Fields(CFieldVisitor& fields);
    uint32_t GetMemoryUsed() const override { return CTexture::GetMemoryUsed() + 8; }
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    int32_t m_iUVWChannel = 0;
    NotCloned<SmartPointer<CImage>> m_spkImage;
};

/// Two maps, each with a switch and an amount.
class CNormalBumpTex : public CObjectClass<CNormalBumpTex, CTexture, "CNormalBumpTex"> {
public:
    void Fields(CFieldVisitor& fields);
    uint32_t GetMemoryUsed() const override { return CTexture::GetMemoryUsed() + 20; }

    std::array<uint8_t, 2> m_abMapOn{1, 1};
    std::array<float, 2> m_afMapAmount{1, 1};
    NotCloned<std::array<SmartPointer<CObject>, 2>> m_aspkMap;
};
