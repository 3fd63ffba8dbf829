// Plays an animated image into a CImage. Each frame is drawn over what the image already holds.
#pragma once

#include "scene/control/Control.h"
#include "scene/picture/AnmImage.h"

class CAnmImageControl : public CObjectClass<CAnmImageControl, CControl, "CAnmImageControl"> {
public:
    bool Update(float time) override;

    void Fields(CFieldVisitor& fields) { fields.Owned(m_spkAnmImage); }
    /// Also false when the animated image was registered before.
    bool Register(ObjectStream& stream) override { return RegisterWith(stream, m_spkAnmImage); }
    uint32_t GetMemoryUsed() const override { return CControl::GetMemoryUsed() + 8; }

    NotCloned<SmartPointer<CAnmImage>> m_spkAnmImage;

private:
    size_t m_iLastKey = 0;
};
