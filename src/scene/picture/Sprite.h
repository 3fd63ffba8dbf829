// A picture with four values, whose meaning is for a renderer to say.
#pragma once

#include "imaging/Image.h"

class CSprite : public CObjectClass<CSprite, CObject, "CSprite"> {
public:
    CSprite() = default;
    /// The clone has pixels of its own.
    CSprite(const CSprite& other);

    void Fields(CFieldVisitor& fields);
    /// Also false when the picture was registered before.
    bool Register(ObjectStream& stream) override { return RegisterWith(stream, m_spkImage); }
    uint32_t GetMemoryUsed() const override;

    SmartPointer<CImage> m_spkImage;
    int32_t m_iParam0 = 1;
    int32_t m_iParam1 = 0;
    bool m_bFlag = false;
    int32_t m_iParam2 = 0;
};
